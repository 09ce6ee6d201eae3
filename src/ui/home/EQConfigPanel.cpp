/*
 * Lays out a dB ruler followed by one EQSlider per band in a single row and routes each slider's
 * gain, frequency and Q edits to DataManager by band. The band is found from the signal's sender.
 * syncDisplay copies the selected channel's filter values into every slider and runs again when
 * the EQ channel or parameters change. The EQ type decides whether frequency and Q can be edited.
 * Column spacing is recomputed on rescale, retranslation, resize and show so that the number texts
 * fit.
 */
#include "ui/home/EQConfigPanel.h"

#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "params/DspParamBlock.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/home/EQSlider.h"
#include "ui/home/EQdBRule.h"
#include "ui/logic/EqMath.h"

#include <QHBoxLayout>

#include <cmath>

namespace {

constexpr double kRuleFontSize = 10;
constexpr double kColumnFontSize = 9;
constexpr double kNominalColumnGap = 4;

} // namespace

EQConfigPanel::EQConfigPanel(QWidget* parent)
    : QFrame(parent), m_layout(new QHBoxLayout(this)), m_rule(new EQdBRule(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_rule);
    for (int band = 0; band < kEqBands; ++band) {
        auto* slider = new EQSlider(band, this);
        // The table frequencies show until the first sync replaces them with the channel's values.
        slider->showFrequency(kEqBandFrequencies[band]);
        connect(slider, &EQSlider::gainValueChanged, this, &EQConfigPanel::doGainValueChanged);
        connect(slider, &EQSlider::frequencyChanged, this, &EQConfigPanel::doFrequencyChanged);
        connect(slider, &EQSlider::qValueChanged, this, &EQConfigPanel::doQValueChanged);
        m_layout->addWidget(slider);
        m_sliders.append(slider);
    }

    auto* hooks = new PanelHooks(this, {[this] { rescale(); },
                                        [this] {
                                            for (EQSlider* slider : m_sliders)
                                                slider->retranslate();
                                            // Translated texts can change widths, so the spacing
                                            // is fitted again.
                                            fitColumns();
                                        },
                                        [this] { syncDisplay(); }});
    hooks->syncOn(&DataManager::eqChannelChanged);
    hooks->syncOn(&DataManager::eqParamChanged);
    connect(DataManager::instance(), &DataManager::eqTypeChanged, this,
            &EQConfigPanel::doEQTypeChanged);
    hooks->refreshAll();
    // The connection only catches later changes; this call applies the current EQ type once.
    doEQTypeChanged();
}

void EQConfigPanel::syncDisplay()
{
    const OutputChannel* channel = DataManager::instance()->selectedChannel();
    if (!channel)
        return;
    for (EQSlider* slider : m_sliders) {
        const int band = slider->band();
        // The stored frequency is truncated to whole Hz for display.
        slider->showFrequency(int(channel->filterFreq(band)));
        slider->showQ(channel->filterQ(band));
        slider->showGain(channel->filterGain(band));
        slider->showType(channel->filterType(band));
        slider->showEnable(channel->filterEnable(band) != 0.0);
    }
}

void EQConfigPanel::doEQTypeChanged()
{
    // Frequency and Q are editable only for a parametric EQ; other EQ types keep them fixed.
    const bool parametric = DataManager::instance()->eqType() == kParametricEq;
    for (EQSlider* slider : m_sliders)
        slider->setFreqQEditable(parametric);
}

int EQConfigPanel::senderBand() const
{
    const auto* slider = qobject_cast<const EQSlider*>(sender());
    // -1 when the caller is not an EQSlider.
    return slider ? slider->band() : -1;
}

void EQConfigPanel::doGainValueChanged(qreal gainDb)
{
    DataManager::instance()->changeEqGain(senderBand(), gainDb);
}

void EQConfigPanel::doFrequencyChanged(int freqHz)
{
    DataManager::instance()->setEqFrequency(senderBand(), freqHz, true);
}

void EQConfigPanel::doQValueChanged(qreal q)
{
    DataManager::instance()->changeEqQ(senderBand(), q);
}

void EQConfigPanel::rescale()
{
    m_rule->setFont(Scale::font(kRuleFontSize));
    const QFont columnFont = Scale::font(kColumnFontSize);
    for (EQSlider* slider : m_sliders)
        slider->applyFont(columnFont);
    fitColumns();
}

void EQConfigPanel::fitColumns()
{
    // The ruler is fitted to its texts first, so the room left for the columns accounts for it.
    m_rule->setFixedWidth(m_rule->neededWidth());
    if (m_sliders.isEmpty())
        return;
    // Every column uses the same font, so the first slider's numbers width stands for all of them.
    const int need = m_sliders.first()->numbersWidth(Scale::font(kColumnFontSize));
    // For example, an 800-pixel contents width with a 40-pixel ruler leaves 760 pixels for all the
    // columns and their gaps.
    const int room = contentsRect().width() - m_rule->neededWidth();
    m_layout->setSpacing(
        EqMath::columnSpacing(room, m_sliders.size(), need, Scale::x(kNominalColumnGap)));
}

void EQConfigPanel::resizeEvent(QResizeEvent* event)
{
    // Runs after the base handler, when contentsRect already has the new width.
    QFrame::resizeEvent(event);
    fitColumns();
}

void EQConfigPanel::showEvent(QShowEvent* event)
{
    // Fonts and spacing are set before the panel first paints, when its real width is known.
    rescale();
    QFrame::showEvent(event);
}
