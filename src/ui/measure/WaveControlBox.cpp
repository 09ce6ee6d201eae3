/*
 * Builds the chart's control column and switches it between two modes: spectrum mode shows HOLD
 * and the averaging choices, sweep mode shows EXIT and AUTO EQ. setMode() records the mode,
 * updates visibility and emits exitScan() only when the mode changes to spectrum; EXIT goes
 * through it. The averaging buttons form an exclusive group with ids 0 to kAveragingChoices-1, and
 * the first is checked at start.
 */
#include "ui/measure/WaveControlBox.h"

#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/controls/TextFit.h"
#include "ui/logic/SpectrumGeometry.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

WaveControlBox::WaveControlBox(QWidget* parent)
    : QFrame(parent), m_layout(new QVBoxLayout(this)), m_hold(new QPushButton(this)),
      m_averaging(new QButtonGroup(this)), m_exit(new QPushButton(this)),
      m_autoEq(new QPushButton(this)), m_readout(new QLabel(this))
{
    m_hold->setCheckable(true);
    m_layout->addWidget(m_hold);
    for (int id = 0; id < kAveragingChoices; ++id) {
        auto* button = new QPushButton(this);
        button->setCheckable(true);
        m_averaging->addButton(button, id);
        m_layout->addWidget(button);
    }
    m_averaging->setExclusive(true);
    averagingButton(0)->setChecked(true);
    m_layout->addWidget(m_exit);
    m_layout->addWidget(m_autoEq);
    m_readout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_readout->setWordWrap(true);
    m_layout->addWidget(m_readout, 1);
    connect(m_exit, &QPushButton::clicked, this, &WaveControlBox::doExitBtnClicked);
    connect(m_autoEq, &QPushButton::clicked, this, &WaveControlBox::autoEqClicked);

    showModeButtons();
    (new PanelHooks(this, {[this] { rescale(); }, [this] { retranslate(); }, {}}))->refreshAll();
}

QPushButton* WaveControlBox::averagingButton(int id) const
{
    return qobject_cast<QPushButton*>(m_averaging->button(id));
}

QList<QPushButton*> WaveControlBox::buttons() const
{
    // AUTO EQ is left out because its width is fitted to its text separately.
    QList<QPushButton*> list = {m_hold, m_exit};
    for (int id = 0; id < kAveragingChoices; ++id)
        list.append(averagingButton(id));
    return list;
}

void WaveControlBox::setMode(int mode)
{
    const bool changed = mode != m_mode;
    m_mode = mode;
    showModeButtons();
    // Sweep to spectrum emits exitScan(); spectrum to spectrum does not.
    if (changed && mode == SpectrumMode)
        emit exitScan();
}

void WaveControlBox::showModeButtons()
{
    const bool sweep = m_mode == SweepMode;
    m_exit->setVisible(sweep);
    m_autoEq->setVisible(sweep);
    m_hold->setVisible(!sweep);
    for (int id = 0; id < kAveragingChoices; ++id)
        averagingButton(id)->setVisible(!sweep);
}

void WaveControlBox::doExitBtnClicked()
{
    setMode(SpectrumMode);
}

int WaveControlBox::averagingId() const
{
    // checkedId() is -1 when no button is checked, so the result is clamped to 0.
    return std::max(m_averaging->checkedId(), 0);
}

bool WaveControlBox::isHeld() const
{
    return m_hold->isChecked();
}

QString WaveControlBox::readoutText(double hz, double percent)
{
    // 100 percent reads "0.00dB" and 97.5 reads "-2.50dB", after the frequency text with one
    // decimal.
    return tr("%1   %2dB").arg(frequencyText(hz, 1)).arg(percent - 100.0, 0, 'f', 2);
}

void WaveControlBox::rescale()
{
    const int side = Scale::x(6);
    m_layout->setContentsMargins(side, 0, side, 0);
    for (QPushButton* button : buttons()) {
        button->setFixedSize(Scale::x(55), Scale::y(26));
        button->setFont(Scale::font(14));
    }
    m_readout->setFixedWidth(Scale::x(70));
    m_readout->setFont(Scale::font(14, true));
    m_autoEq->setFont(Scale::font(14));
    fitAutoEqButton();
}

// The button is as wide as its text needs in the language shown.
void WaveControlBox::fitAutoEqButton()
{
    // At least 55 scaled units wide, wider when the translated text needs it; it runs after both
    // the font and the text change, since either alters the width.
    m_autoEq->setFixedSize(std::max(Scale::x(55), TextFit::buttonWidth(*m_autoEq, {m_autoEq->text()})),
                           Scale::y(26));
}

void WaveControlBox::retranslate()
{
    m_hold->setText(tr("HOLD"));
    for (int id = 0; id < kAveragingChoices; ++id)
        averagingButton(id)->setText(tr("S%1").arg(id + 1));
    m_exit->setText(tr("EXIT"));
    m_autoEq->setText(tr("AUTO EQ"));
    fitAutoEqButton();
}
