/*
 * Edits the selected channel's high-pass and low-pass crossover filters. Four exclusive mode
 * buttons decide which filters run, and two family boxes set each filter's Q to the Q of the
 * chosen family. syncDisplay reads the channel's enables and Qs back into the buttons and boxes
 * with their signals blocked, so showing a value never writes it to the model. The family list is
 * rebuilt when the device changes, and MementoManager's save requests are answered with the
 * channel's corner frequencies and the mode shown.
 */
#include "ui/home/CrossOverBox.h"

#include "device/DevManager.h"
#include "model/DataManager.h"
#include "model/MementoManager.h"
#include "model/OutputChannel.h"
#include "params/DspParamBlock.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/controls/ComboBox.h"
#include "ui/logic/CrossoverMath.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

namespace {

// The mode buttons in form order.
struct ModeButton
{
    const char* name;
    const char* text;
    CrossoverMath::Mode mode;
};
// The order here fixes both the layout order and the index used in the constructor:
// m_modeButtons[i] gets kModeButtons[i].mode as its group id.
constexpr ModeButton kModeButtons[] = {
    {"m_pHpBtn", QT_TRANSLATE_NOOP("CrossOverBox_Style20", "HP"), CrossoverMath::HighPass},
    {"m_pLpBtn", QT_TRANSLATE_NOOP("CrossOverBox_Style20", "LP"), CrossoverMath::LowPass},
    {"m_pOffBtn", QT_TRANSLATE_NOOP("CrossOverBox_Style20", "OFF"), CrossoverMath::Off},
    {"m_pBpBtn", QT_TRANSLATE_NOOP("CrossOverBox_Style20", "BP"), CrossoverMath::BandPass},
};

// Family names, indexed by family.
constexpr const char* kFamilyNames[CrossoverMath::kFamilies] = {
    QT_TRANSLATE_NOOP("CrossOverBox", "BUTTERWOTH"),
    QT_TRANSLATE_NOOP("CrossOverBox", "BESSEL"),
    QT_TRANSLATE_NOOP("CrossOverBox", "LINKWITZ"),
};

} // namespace

CrossOverBox::CrossOverBox(QWidget* parent) : QFrame(parent)
{
    buildForm();
    // Made after buildForm because it needs the buttons. A QButtonGroup is exclusive by default,
    // so checking one button unchecks the others. Using the mode as the id makes checkedId return
    // the mode directly.
    m_modeGroup = new QButtonGroup(this);
    for (int i = 0; i < m_modeButtons.size(); ++i) {
        m_modeButtons.at(i)->setCheckable(true);
        m_modeGroup->addButton(m_modeButtons.at(i), kModeButtons[i].mode);
    }
    // Filled before refreshAll, so that retranslate and syncDisplay find items in the boxes.
    fillFamilies();

    auto* hooks = new PanelHooks(this, {[this] { rescale(); }, [this] { retranslate(); },
                                        [this] { syncDisplay(); }});
    // toggled fires for both the button turned on and the one turned off; doBtnClicked ignores the
    // one turned off.
    for (QPushButton* button : m_modeButtons)
        connect(button, &QPushButton::toggled, this, &CrossOverBox::doBtnClicked);
    for (ComboBox* box : {m_pTypeSelBox1, m_pTypeSelBox2})
        connect(box, &QComboBox::currentIndexChanged, this, &CrossOverBox::doEqModeChanged);
    // The display is re-read whenever the selected EQ channel or any of its EQ parameters changes.
    hooks->syncOn(&DataManager::eqChannelChanged);
    hooks->syncOn(&DataManager::eqParamChanged);
    MementoManager* memory = MementoManager::instance();
    connect(memory, &MementoManager::saveNorMem, this, &CrossOverBox::saveNormalMem);
    connect(memory, &MementoManager::saveSubMem, this, &CrossOverBox::saveSubMem);
    // The single-family rule depends on the model, which is chosen after the
    // box is built.
    connect(DevManager::instance(), &DevManager::DspDevChanged, this,
            &CrossOverBox::doDevTypeChanged);
    hooks->refreshAll();
}

void CrossOverBox::buildForm()
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    top_grid = new QGridLayout(this);
    // The family boxes' column takes the spare width.
    top_grid->setColumnStretch(2, 1);

    m_pCrossOverLabel = new QLabel(this);
    m_pCrossOverLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pHpLabel = new QLabel(this);
    m_pHpLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pLpLabel = new QLabel(this);
    m_pLpLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pTypeSelBox1 = new ComboBox(this);
    m_pTypeSelBox2 = new ComboBox(this);
    // Wide enough for the longest family name in the language shown.
    for (ComboBox* box : {m_pTypeSelBox1, m_pTypeSelBox2})
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    btn_h_layout = new QHBoxLayout;
    for (const ModeButton& entry : kModeButtons) {
        auto* button = new QPushButton(this);
        button->setObjectName(entry.name);
        btn_h_layout->addWidget(button);
        m_modeButtons.append(button);
    }

    top_grid->addWidget(m_pCrossOverLabel, 0, 0);
    top_grid->addWidget(m_pHpLabel, 0, 1);
    top_grid->addWidget(m_pTypeSelBox1, 0, 2);
    top_grid->addLayout(btn_h_layout, 1, 0);
    top_grid->addWidget(m_pLpLabel, 1, 1);
    top_grid->addWidget(m_pTypeSelBox2, 1, 2);
}

void CrossOverBox::retranslate()
{
    setWindowTitle(QCoreApplication::translate("CrossOverBox_Style20", "Frame"));
    m_pCrossOverLabel->setText(QCoreApplication::translate("CrossOverBox_Style20", "Crossover"));
    m_pHpLabel->setText(QCoreApplication::translate("CrossOverBox_Style20", "HP"));
    m_pLpLabel->setText(QCoreApplication::translate("CrossOverBox_Style20", "LP"));
    for (int i = 0; i < m_modeButtons.size(); ++i)
        m_modeButtons.at(i)->setText(QCoreApplication::translate("CrossOverBox_Style20", kModeButtons[i].text));
    for (ComboBox* box : {m_pTypeSelBox1, m_pTypeSelBox2}) {
        // Only the entries present are renamed, 1 or kFamilies, and the item index is the family.
        for (int family = 0; family < box->count(); ++family)
            box->setItemText(family, tr(kFamilyNames[family]));
    }
}

QPushButton* CrossOverBox::modeButton(int mode) const
{
    return qobject_cast<QPushButton*>(m_modeGroup->button(mode));
}

ComboBox* CrossOverBox::familyBox(int index) const
{
    return index == 0 ? m_pTypeSelBox1 : m_pTypeSelBox2;
}

void CrossOverBox::fillFamilies()
{
    const unsigned model = DataManager::instance()->currentModel();
    const int count = CrossoverMath::familyCount(model);
    // The object name changes with the family count so styling can tell a one-entry box apart. Qt
    // re-applies name-based style rules only on unpolish and polish, hence the two calls below.
    const char* name = count > 1 ? "TypeSelCom" : "TypeNonSelCom";
    for (ComboBox* box : {m_pTypeSelBox1, m_pTypeSelBox2}) {
        // Without the blocker, clear and addItem would emit currentIndexChanged and write a Q to
        // the model.
        const QSignalBlocker blocker(box);
        box->clear();
        for (int family = 0; family < count; ++family)
            box->addItem(tr(kFamilyNames[family]));
        box->setObjectName(name);
        box->style()->unpolish(box);
        box->style()->polish(box);
    }
}

void CrossOverBox::doDevTypeChanged()
{
    fillFamilies();
    syncDisplay();
}

void CrossOverBox::syncDisplay()
{
    const OutputChannel* channel = DataManager::instance()->selectedChannel();
    if (!channel)
        return;
    // The enable is the slope order; any nonzero order means the filter runs.
    const bool highPass = channel->filterEnable(kHighPassFilter) != 0.0;
    const bool lowPass = channel->filterEnable(kLowPassFilter) != 0.0;
    // Blocked on every button because checking one in the exclusive group also unchecks another,
    // and either toggled signal would reach doBtnClicked and rewrite the filters.
    for (QPushButton* button : m_modeButtons)
        button->blockSignals(true);
    modeButton(CrossoverMath::modeOf(highPass, lowPass))->setChecked(true);
    for (QPushButton* button : m_modeButtons)
        button->blockSignals(false);

    for (ComboBox* box : {m_pTypeSelBox1, m_pTypeSelBox2}) {
        // The Q is read from the box's band and mapped to a family. On a single-family model,
        // where count is 1, any family is clamped to index 0.
        const int family = CrossoverMath::familyOfQ(channel->filterQ(familyBand(box)));
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(qMin(family, box->count() - 1));
    }
}

int CrossOverBox::checkedMode() const
{
    // checkedId is -1 while no button is checked; that counts as Off.
    const int mode = m_modeGroup->checkedId();
    return mode < 0 ? CrossoverMath::Off : mode;
}

void CrossOverBox::doBtnClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    // Only the newly checked button acts.
    if (!button || !button->isChecked())
        return;
    const auto mode = CrossoverMath::Mode(m_modeGroup->id(button));
    // Order 2 (12 dB per octave) on single-family models, otherwise order 1.
    const double on = CrossoverMath::switchOnOrder(DataManager::instance()->currentModel());
    DataManager* model = DataManager::instance();
    const struct
    {
        int band;
        bool on;
    } filters[] = {{kHighPassFilter, CrossoverMath::highPassOn(mode)},
                   {kLowPassFilter, CrossoverMath::lowPassOn(mode)}};
    // A running filter keeps its slope; only a filter that is off starts at
    // the gentlest slope.
    for (const auto& filter : filters) {
        // For example, LowPass switches the low-pass band on and sets the high-pass band's enable
        // to 0.
        if (filter.on)
            model->switchOnCrossover(filter.band, on);
        else
            model->setEqEnable(filter.band, 0);
    }
}

int CrossOverBox::familyBand(const QObject* box) const
{
    return box == m_pTypeSelBox1 ? kHighPassFilter : kLowPassFilter;
}

void CrossOverBox::doEqModeChanged(int index)
{
    // A negative index means the box has no current item.
    if (index < 0)
        return;
    // Every group channel gets the family's Q itself, not the selected
    // channel's change of Q, so that each ends on a Q of the family.
    DataManager::instance()->setEqQ(familyBand(sender()), CrossoverMath::qOfFamily(index));
}

void CrossOverBox::saveNormalMem(int id)
{
    remember(id, &MementoManager::storeNormal, &MementoManager::storeNormalMode);
}

void CrossOverBox::saveSubMem(int id)
{
    remember(id, &MementoManager::storeSub, &MementoManager::storeSubMode);
}

void CrossOverBox::remember(int id, StoreFrequencies storeFrequencies, StoreMode storeMode)
{
    const OutputChannel* channel = DataManager::instance()->selectedChannel();
    if (!channel)
        return;
    MementoManager* memory = MementoManager::instance();
    // Frequencies are read from the channel, but the mode from the buttons, so the record holds
    // the mode shown. Each frequency fills two of the four frequency arguments the store takes.
    const int hp = channel->filterFreq(kHighPassFilter);
    const int lp = channel->filterFreq(kLowPassFilter);
    (memory->*storeFrequencies)(id, hp, hp, lp, lp);
    (memory->*storeMode)(id, checkedMode());
}

void CrossOverBox::rescale()
{
    setFixedHeight(Scale::y(68));
    for (QPushButton* button : m_modeButtons) {
        button->setFixedSize(Scale::x(36), Scale::y(26));
        button->setFont(Scale::font(12));
    }
    for (ComboBox* box : {m_pTypeSelBox1, m_pTypeSelBox2}) {
        box->setFixedHeight(Scale::y(26));
        box->setFont(Scale::font(10));
    }
    m_pHpLabel->setFont(Scale::font(10));
    m_pLpLabel->setFont(Scale::font(10));
    m_pCrossOverLabel->setFont(Scale::font(16, true));
    // Narrow buttons and gaps leave the family boxes room for their names.
    btn_h_layout->setSpacing(Scale::x(4));
    top_grid->setContentsMargins(Scale::x(9), Scale::y(3), Scale::x(3), Scale::y(3));
}
