/*
 * Builds the EQ bypass and reset panel in a grid and mirrors each channel's bypass state from
 * DataManager. PanelHooks drives rescale, retranslate and syncDisplay and runs the sync again on
 * eqChannelChanged and eqParamChanged. Switches exist for kMaxOutputChannels, but only the first
 * outputCount are shown, read or written, and a device change re-checks which those are. Display
 * syncs block the switches' signals, and the model is written only from click slots.
 */
#include "ui/home/EQWaveControler.h"

#include "base/UserPrompt.h"
#include "device/DevManager.h"
#include "model/DataManager.h"
#include "params/DspParamBlock.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/logic/EqMath.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Columns of the grid right of the channel switches.
constexpr int kTypeColumn = kMaxOutputChannels / 2;
// Bypass and reset sit in the column right after the type buttons; with 8 channels that gives type
// column 4 and action column 5.
constexpr int kActionColumn = kTypeColumn + 1;

} // namespace

EQWaveControler::EQWaveControler(QWidget* parent) : QFrame(parent)
{
    // Must run first: every loop and connection below uses the buttons it creates.
    buildForm();
    for (QPushButton* button : controlButtons())
        button->setObjectName("CtrlButton");
    for (QPushButton* button : {m_pBypassBtn, m_pPEQBtn, m_pGEQBtn})
        button->setCheckable(true);
    m_typeGroup = new QButtonGroup(this);
    // Group ids double as DataManager EQ type values, since the stored type is looked up with
    // button(eqType()).
    m_typeGroup->addButton(m_pPEQBtn, 0);
    m_typeGroup->addButton(m_pGEQBtn, 1);
    // A stored type with no button leaves both type buttons unchecked.
    if (QAbstractButton* current = m_typeGroup->button(DataManager::instance()->eqType()))
        current->setChecked(true);
    // Each channel switch shares doBypassBtnClicked with the bypass-all button, which tells them
    // apart by sender().
    for (QPushButton* button : m_channelSwitches) {
        button->setCheckable(true);
        button->setObjectName("bypassBtn");
        connect(button, &QPushButton::clicked, this, &EQWaveControler::doBypassBtnClicked);
    }

    // The three callbacks are rescale, retranslate and syncDisplay; the syncOn calls below run the
    // sync again whenever the model announces those changes.
    auto* hooks = new PanelHooks(this, {[this] { rescale(); }, [this] { retranslate(); },
                                        [this] { syncDisplay(); }});
    hooks->syncOn(&DataManager::eqChannelChanged);
    hooks->syncOn(&DataManager::eqParamChanged);
    connect(m_pResetBtn, &QPushButton::clicked, this, &EQWaveControler::doResetBtnClicked);
    connect(m_pBypassBtn, &QPushButton::clicked, this, &EQWaveControler::doBypassBtnClicked);
    connect(m_typeGroup, &QButtonGroup::idClicked, this, &EQWaveControler::doEQTypeBtnClicked);
    connect(DevManager::instance(), &DevManager::DspDevChanged, this,
            &EQWaveControler::doDevTypeChanged);
    // The EQ type is chosen only through the stored setting.
    m_pPEQBtn->hide();
    m_pGEQBtn->hide();
    // Sets switch visibility for the current device before the hooks first refresh the panel.
    doDevTypeChanged();
    hooks->refreshAll();
}

void EQWaveControler::buildForm()
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    top_grid = new QGridLayout(this);
    // Each switch goes to the grid cell EqMath::channelSwitchCell gives for its channel.
    for (int channel = 0; channel < kMaxOutputChannels; ++channel) {
        auto* button = new QPushButton(this);
        const QPoint cell = EqMath::channelSwitchCell(channel);
        top_grid->addWidget(button, cell.y(), cell.x());
        m_channelSwitches.append(button);
    }
    m_pPEQBtn = new QPushButton(this);
    m_pGEQBtn = new QPushButton(this);
    m_pBypassBtn = new QPushButton(this);
    m_pResetBtn = new QPushButton(this);
    top_grid->addWidget(m_pPEQBtn, 0, kTypeColumn);
    top_grid->addWidget(m_pGEQBtn, 1, kTypeColumn);
    top_grid->addWidget(m_pBypassBtn, 0, kActionColumn);
    top_grid->addWidget(m_pResetBtn, 1, kActionColumn);
}

void EQWaveControler::retranslate()
{
    setWindowTitle(tr("Frame"));
    for (int channel = 0; channel < m_channelSwitches.size(); ++channel)
        m_channelSwitches.at(channel)->setText(tr("CH%1").arg(channel + 1));
    m_pPEQBtn->setText(tr("PEQ"));
    m_pGEQBtn->setText(tr("GEQ"));
    m_pBypassBtn->setText(tr("Bypass"));
    m_pResetBtn->setText(tr("Reset"));
}

QList<QPushButton*> EQWaveControler::controlButtons() const
{
    return {m_pBypassBtn, m_pResetBtn, m_pPEQBtn, m_pGEQBtn};
}

QPushButton* EQWaveControler::eqTypeButton(int type) const
{
    return qobject_cast<QPushButton*>(m_typeGroup->button(type));
}

void EQWaveControler::syncDisplay()
{
    // Only the channels of the current model exist; the switches of the
    // others are hidden and say nothing.
    const DataManager* model = DataManager::instance();
    // Clamped to both the model's output count and the number of switches, so a count above
    // kMaxOutputChannels cannot index past the list.
    const int count = qMin(model->outputCount(), int(m_channelSwitches.size()));
    // Holds only the shown channels, so hidden ones never affect the bypass-all state.
    QList<bool> bypassed;
    for (int channel = 0; channel < count; ++channel) {
        bypassed.append(model->eqBypass(channel));
        const QSignalBlocker blocker(m_channelSwitches.at(channel));
        m_channelSwitches.at(channel)->setChecked(bypassed.last());
    }
    // A negative result leaves the bypass-all switch as it is; 1 checks it and any other
    // non-negative value unchecks it.
    const int all = EqMath::bypassAllState(bypassed);
    if (all >= 0) {
        const QSignalBlocker blocker(m_pBypassBtn);
        m_pBypassBtn->setChecked(all == 1);
    }
}

void EQWaveControler::doBypassBtnClicked()
{
    DataManager* model = DataManager::instance();
    // Bypass-all sets each shown switch silently and writes each channel to the model; channels at
    // or above outputCount stay untouched.
    if (sender() == m_pBypassBtn) {
        const bool on = m_pBypassBtn->isChecked();
        const int count = qMin(model->outputCount(), int(m_channelSwitches.size()));
        for (int channel = 0; channel < count; ++channel) {
            {
                const QSignalBlocker blocker(m_channelSwitches.at(channel));
                m_channelSwitches.at(channel)->setChecked(on);
            }
            model->setEqBypass(channel, on);
        }
        return;
    }
    // indexOf gives -1 for a sender that is not a channel switch, and then nothing is written.
    const int channel = m_channelSwitches.indexOf(qobject_cast<QPushButton*>(sender()));
    if (channel >= 0)
        model->setEqBypass(channel, m_channelSwitches.at(channel)->isChecked());
}

void EQWaveControler::doResetBtnClicked()
{
    // Reset rewrites every band of every linked channel: ask first. The
    // question waits with events flowing; the box may be gone afterwards.
    QPointer<EQWaveControler> self(this);
    // Disabled while the question is open, so a second click cannot open a second question.
    m_pResetBtn->setEnabled(false);
    const bool confirmed =
        askQuestion(tr("Reset all EQ bands of the edited channels to their defaults?"));
    // The QPointer is null if the panel was destroyed while the question waited, and then no
    // member may be touched.
    if (!self)
        return;
    // Re-enabled whether or not the reset was confirmed.
    m_pResetBtn->setEnabled(true);
    if (confirmed)
        DataManager::instance()->resetEq();
}

void EQWaveControler::doEQTypeBtnClicked()
{
    // Writes the id of the checked type button, 0 for PEQ and 1 for GEQ as added to the group.
    DataManager::instance()->setEqType(m_typeGroup->checkedId());
}

void EQWaveControler::doDevTypeChanged()
{
    const int outputs = DataManager::instance()->outputCount();
    // Switch i is shown only while i is below outputCount; with 4 outputs, switches 0 to 3 are
    // shown.
    for (int channel = 0; channel < m_channelSwitches.size(); ++channel)
        m_channelSwitches.at(channel)->setVisible(channel < outputs);
    syncDisplay();
}

void EQWaveControler::rescale()
{
    // Channel switches get a 10-point scaled font and control buttons a 12-point one, with fixed
    // scaled sizes.
    const QFont switchFont = Scale::font(10);
    for (QPushButton* button : m_channelSwitches) {
        button->setFont(switchFont);
        button->setMinimumHeight(Scale::y(25));
    }
    const QFont controlFont = Scale::font(12);
    for (QPushButton* button : controlButtons()) {
        button->setFixedSize(Scale::x(60), Scale::y(22));
        button->setFont(controlFont);
    }
    top_grid->setHorizontalSpacing(Scale::x(3));
    top_grid->setVerticalSpacing(Scale::x(3));
    top_grid->setContentsMargins(Scale::x(5), Scale::y(3), Scale::x(5), Scale::y(3));
}
