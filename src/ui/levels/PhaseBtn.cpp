/*
 * Shows one channel's phase in degrees and lets the user switch it between 0 and 180 with two
 * buttons. Both buttons read the model's current phase first and write only when it would change.
 * Whenever the model's chnPhaseChanged reports this channel, and on every retranslate, the number
 * label re-reads the model.
 */
#include "ui/levels/PhaseBtn.h"

#include "model/DataManager.h"
#include "model/ChannelName.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kInvertedDegrees = 180.0;
// A phase this close to zero counts as zero.
constexpr double kZeroPhase = 1e-12;

// A column of widgets between stretches, with the given top and bottom margin.
QVBoxLayout* stackedColumn(std::initializer_list<QWidget*> widgets, int margin)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, margin, 0, margin);
    column->setSpacing(0);
    column->addStretch();
    for (QWidget* widget : widgets)
        column->addWidget(widget, 0, Qt::AlignCenter);
    column->addStretch();
    return column;
}

} // namespace

PhaseBtn::PhaseBtn(int channel, QWidget* parent)
    : QFrame(parent), m_channel(channel), m_phaseNum(new QLabel(this)),
      m_phaseTitle(new QLabel(this)), m_upBtn(new QPushButton(this)),
      m_downBtn(new QPushButton(this)), m_layout(new QHBoxLayout(this))
{
    m_phaseNum->setObjectName(QStringLiteral("pPhaseNum"));
    m_phaseTitle->setObjectName(QStringLiteral("phaseTitle"));
    m_upBtn->setObjectName(QStringLiteral("upBtn"));
    m_downBtn->setObjectName(QStringLiteral("downBtn"));
    for (QLabel* label : {m_phaseNum, m_phaseTitle})
        label->setAlignment(Qt::AlignCenter);
    for (QPushButton* button : {m_upBtn, m_downBtn})
        button->setCursor(Qt::PointingHandCursor);
    m_layout->setSpacing(0);
    m_layout->addLayout(stackedColumn({m_phaseNum, m_phaseTitle}, 2));
    m_layout->addLayout(stackedColumn({m_upBtn, m_downBtn}, 5));
    connect(m_upBtn, &QPushButton::clicked, this, &PhaseBtn::_onUpBtnClicked);
    connect(m_downBtn, &QPushButton::clicked, this, &PhaseBtn::_onDownBtnClicked);
    connect(DataManager::instance(), &DataManager::chnPhaseChanged, this,
            &PhaseBtn::_onChnPhaseChanged);
    (new PanelHooks(this, {[this] { rescale(); }, [this] { retranslate(); }, {}}))->refreshAll();
}

void PhaseBtn::rescale()
{
    setFixedSize(Scale::x(59), Scale::y(42));
    m_phaseNum->setFixedSize(Scale::x(35), Scale::y(18));
    m_phaseNum->setFont(Scale::font(14, true));
    m_phaseTitle->setFixedSize(Scale::x(35), Scale::y(10));
    m_phaseTitle->setFont(Scale::font(8));
    for (QPushButton* button : {m_upBtn, m_downBtn})
        button->setFixedSize(Scale::x(15), Scale::y(15));
    m_layout->setContentsMargins(Scale::x(3), 0, Scale::x(3), 0);
}

void PhaseBtn::retranslate()
{
    m_phaseTitle->setText(tr("PHASE"));
    m_upBtn->setAccessibleName(tr("%1 phase 180°").arg(channelName(m_channel)));
    m_downBtn->setAccessibleName(tr("%1 phase 0°").arg(channelName(m_channel)));
    syncDisplay();
}

void PhaseBtn::syncDisplay()
{
    const double phase = DataManager::instance()->channelPhase(m_channel);
    // The 'g' format drops trailing zeros, so 180.0 shows as "180°" and 0.0 as "0°".
    m_phaseNum->setText(QStringLiteral("%1°").arg(phase, 0, 'g'));
}

bool PhaseBtn::phaseIsZero() const
{
    // Values such as 1e-13, left over from arithmetic, count as zero, so the down button does not
    // rewrite them and the up button still inverts them.
    return std::abs(DataManager::instance()->channelPhase(m_channel)) <= kZeroPhase;
}

void PhaseBtn::_onUpBtnClicked()
{
    // The up button only inverts a zero phase: a phase of 90 is left as it is, and 180 is not
    // written again.
    if (phaseIsZero())
        DataManager::instance()->setChannelPhase(m_channel, kInvertedDegrees);
}

void PhaseBtn::_onDownBtnClicked()
{
    // A phase already at zero is not written again, so no change signal is sent for it.
    if (!phaseIsZero())
        DataManager::instance()->setChannelPhase(m_channel, 0.0);
}

void PhaseBtn::_onChnPhaseChanged(int nChnId)
{
    // The model sends this signal for every channel, so each control ignores the others.
    if (nChnId == m_channel)
        syncDisplay();
}
