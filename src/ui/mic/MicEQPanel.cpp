/*
 * Builds a header column and five band columns, each holding a fixed frequency label, a vertical
 * gain slider, a gain edit and a Q edit. Within a band, the gain slider and gain edit keep each
 * other in line inside the panel's slots, with signals blocked, and both write the gain to the
 * device; the Q edit writes directly. bandOf finds which band sent a signal from the sender's
 * index in the matching list. The device's micEQChanged refreshes one band through syncFilter, and
 * micLoaded refreshes all of them through syncDisplay.
 */
#include "ui/mic/MicEQPanel.h"

#include "device/DSPDevice.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/logic/MicLevels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <array>

namespace {

// One label per band, in band order; retranslate translates them under the MicEQPanel context.
constexpr std::array<const char*, MicEQPanel::kBands> kFrequencies = {
    QT_TRANSLATE_NOOP("MicEQPanel", "70Hz"),   QT_TRANSLATE_NOOP("MicEQPanel", "100Hz"),
    QT_TRANSLATE_NOOP("MicEQPanel", "600Hz"),  QT_TRANSLATE_NOOP("MicEQPanel", "1000Hz"),
    QT_TRANSLATE_NOOP("MicEQPanel", "8000Hz"),
};
constexpr std::array<const char*, 3> kHeaders = {
    QT_TRANSLATE_NOOP("MicEQPanel", "FREQ"),
    QT_TRANSLATE_NOOP("MicEQPanel", "GAIN"),
    QT_TRANSLATE_NOOP("MicEQPanel", "QS"),
};

constexpr double kGainLimitDb = 12.0;
constexpr double kGainStep = 0.1;
constexpr double kQMin = 0.7;
constexpr double kQMax = 9.0;
// The Q each edit shows until syncFilter sets the stored value.
constexpr double kQInitial = 3.0;

// A vertical layout with zero margins, used for the panel, the header column and each band column.
QVBoxLayout* column()
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

MicEQPanel::MicEQPanel(QWidget* parent) : QWidget(parent), m_title(new QLabel(this))
{
    auto* layout = column();
    setLayout(layout);
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);

    QVBoxLayout* headerColumn = column();
    for (std::size_t i = 0; i < kHeaders.size(); ++i) {
        auto* header = new QLabel(this);
        header->setAlignment(Qt::AlignCenter);
        m_headers.append(header);
        // A stretch before GAIN leaves FREQ at the top and pushes GAIN and QS to the bottom, level
        // with the band columns' gain and Q edits.
        if (i == 1)
            headerColumn->addStretch(1);
        headerColumn->addWidget(header, 0, Qt::AlignHCenter);
    }
    row->addLayout(headerColumn);

    for (int band = 0; band < kBands; ++band) {
        auto* frequency = new QLabel(this);
        frequency->setAlignment(Qt::AlignCenter);
        auto* slider = new QSlider(Qt::Vertical, this);
        slider->setRange(MicLevels::eqSliderValue(-kGainLimitDb),
                         MicLevels::eqSliderValue(kGainLimitDb));
        // With tracking off, the slider reports only when released, so one drag sends one gain.
        slider->setTracking(false);
        slider->setPageStep(1);
        auto* gain = new DoubleSpinBox(this);
        gain->setRange(-kGainLimitDb, kGainLimitDb);
        gain->setSingleStep(kGainStep);
        // Two decimals, so that an entry closer to 0 than a step reaches the
        // panel and is taken back to 0.
        gain->setDecimals(2);
        gain->setAlignment(Qt::AlignCenter);
        auto* q = new DoubleSpinBox(this);
        q->setRange(kQMin, kQMax);
        q->setValue(kQInitial);
        q->setAlignment(Qt::AlignCenter);

        // Frequency at the top and the edits at the bottom, level with the
        // header column's FREQ, GAIN and QS.
        QVBoxLayout* bandColumn = column();
        bandColumn->addWidget(frequency, 0, Qt::AlignHCenter);
        bandColumn->addStretch(1);
        for (QWidget* item : std::initializer_list<QWidget*>{slider, gain, q})
            bandColumn->addWidget(item, 0, Qt::AlignHCenter);
        row->addLayout(bandColumn);
        m_freqLabels.append(frequency);
        m_gainSliders.append(slider);
        m_gainEdits.append(gain);
        m_qEdits.append(q);
        connect(gain, &DoubleSpinBox::valueChanged, this, &MicEQPanel::_onGainSpinBoxChanged);
        connect(slider, &QSlider::valueChanged, this, &MicEQPanel::_onGainSliderChanged);
        connect(q, &DoubleSpinBox::valueChanged, this, &MicEQPanel::_onQsSpinBoxChanged);
    }

    DSPDevice* device = DSPDevice::instance();
    connect(device, &DSPDevice::micEQChanged, this, &MicEQPanel::syncFilter);
    connect(device, &DSPDevice::micLoaded, this, &MicEQPanel::syncDisplay);
    // The hooks are created after all controls exist, because each hook walks the band lists.
    auto* hooks = new PanelHooks(this, {[this] { resizeContents(); }, [this] { retranslate(); },
                                        [this] { syncDisplay(); }});
    hooks->refreshAll();
}

void MicEQPanel::retranslate()
{
    m_title->setText(tr("MIC EQ"));
    for (int i = 0; i < m_headers.size(); ++i)
        m_headers.at(i)->setText(tr(kHeaders.at(std::size_t(i))));
    for (int band = 0; band < kBands; ++band)
        m_freqLabels.at(band)->setText(tr(kFrequencies.at(std::size_t(band))));
}

void MicEQPanel::resizeContents()
{
    const QFont font = Scale::font(12);
    m_title->setFixedSize(Scale::x(500), Scale::y(35));
    for (QLabel* header : m_headers) {
        header->setFixedSize(Scale::x(70), Scale::y(25));
        header->setFont(font);
    }
    for (int band = 0; band < kBands; ++band) {
        m_freqLabels.at(band)->setFixedSize(Scale::x(42), Scale::y(25));
        m_freqLabels.at(band)->setFont(font);
        m_gainSliders.at(band)->setFixedSize(Scale::x(42), Scale::y(120));
        for (DoubleSpinBox* edit : {m_gainEdits.at(band), m_qEdits.at(band)}) {
            edit->setFixedSize(Scale::x(42), Scale::y(25));
            edit->setFont(font);
        }
    }
}

template <typename Control> int MicEQPanel::bandOf(const QList<Control*>& controls) const
{
    // sender() is null when a slot is called directly, and qobject_cast gives null for a control
    // of another type; neither is in the list, so indexOf returns -1.
    return int(controls.indexOf(qobject_cast<Control*>(sender())));
}

void MicEQPanel::syncFilter(int filter)
{
    // filter arrives from micEQChanged, so an index outside 0..kBands-1 is ignored rather than
    // passed to QList::at.
    if (filter < 0 || filter >= kBands)
        return;
    const DspParamStore& stored = DSPDevice::instance()->params();
    const double gain = stored.micEqGain(filter);
    // All three controls are blocked, so that showing the stored band does not run the slots and
    // write it back.
    const QSignalBlocker sliderBlocker(m_gainSliders.at(filter));
    const QSignalBlocker gainBlocker(m_gainEdits.at(filter));
    const QSignalBlocker qBlocker(m_qEdits.at(filter));
    m_gainSliders.at(filter)->setValue(MicLevels::eqSliderValue(gain));
    m_gainEdits.at(filter)->setValue(gain);
    m_qEdits.at(filter)->setValue(stored.micEqQ(filter));
}

void MicEQPanel::syncDisplay()
{
    for (int band = 0; band < kBands; ++band)
        syncFilter(band);
}

void MicEQPanel::_onGainSpinBoxChanged(double value)
{
    const int band = bandOf(m_gainEdits);
    if (band < 0)
        return;
    // snappedEqGain may change the typed gain; when it does, the edit is corrected with its own
    // signals blocked, so this slot is not entered again.
    const double gain = MicLevels::snappedEqGain(value);
    if (gain != value) {
        const QSignalBlocker blocker(m_gainEdits.at(band));
        m_gainEdits.at(band)->setValue(gain);
    }
    {
        // The slider follows silently; otherwise _onGainSliderChanged would send the gain a second
        // time.
        const QSignalBlocker blocker(m_gainSliders.at(band));
        m_gainSliders.at(band)->setValue(MicLevels::eqSliderValue(gain));
    }
    DSPDevice::instance()->setMicEqGain(band, gain);
}

void MicEQPanel::_onGainSliderChanged(int value)
{
    const int band = bandOf(m_gainSliders);
    if (band < 0)
        return;
    // The gain is converted once and used for both the edit and the device, so they show and store
    // the same value.
    const double gain = MicLevels::eqGainOfSlider(value);
    {
        const QSignalBlocker blocker(m_gainEdits.at(band));
        m_gainEdits.at(band)->setValue(gain);
    }
    DSPDevice::instance()->setMicEqGain(band, gain);
}

void MicEQPanel::_onQsSpinBoxChanged(double value)
{
    const int band = bandOf(m_qEdits);
    // Q is written as typed, with no snapping and no partner control to update.
    if (band >= 0)
        DSPDevice::instance()->setMicEqQ(band, value);
}
