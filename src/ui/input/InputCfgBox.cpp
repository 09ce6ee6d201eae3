/*
 * Implements one mixing-grid cell: a mix switch and a gain edit and slider kept showing the same
 * value. An edit or slider change is mirrored into the other with its signals blocked, remembered
 * in MementoManager while on, and emitted as volumeChanged. Toggling the switch enables or
 * disables the gain controls, restores the remembered gain or drops to the bottom, and emits
 * muteStateChanged before volumeChanged. showCell puts model state on screen without emitting
 * anything; setCell must come first so names and hints name the right input and channel.
 */
#include "ui/input/InputCfgBox.h"

#include "model/ChannelName.h"
#include "model/MementoManager.h"
#include "ui/base/Scale.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/controls/Slider.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGainStep = 0.1;
constexpr double kTickInterval = 10.0;
// Gains within 0.001 dB of the bottom count as the bottom.
constexpr double kBottomTolerance = 0.001;
// The switch stays large enough to see and hit in the smallest window.
constexpr int kMinSwitchPixels = 14;

} // namespace

InputCfgBox::InputCfgBox(QWidget* parent)
    : QFrame(parent), top_v_layout(new QVBoxLayout(this)), btn_h_layout(new QHBoxLayout),
      m_pVolSw(new QPushButton(this)), m_pVolEdit(new DoubleSpinBox(this)),
      m_pVolSlider(new Slider(this))
{
    m_pVolSw->setObjectName("Switch");
    m_pVolSw->setCheckable(true);
    m_pVolEdit->setRange(kMinGain, kMaxGain);
    m_pVolEdit->setSingleStep(kGainStep);
    // Two decimals, in steps of 0.1 dB.
    m_pVolEdit->setDecimals(2);
    m_pVolEdit->setAlignment(Qt::AlignCenter);
    m_pVolSlider->setOrientation(Qt::Horizontal);
    m_pVolSlider->setRange(kMinGain, kMaxGain);
    m_pVolSlider->setSingleStep(kGainStep);
    // Ticks every 10 dB are set up but kept hidden.
    m_pVolSlider->setTickInterval(kTickInterval);
    m_pVolSlider->setTicksVisible(false);
    m_pVolSlider->setDimWhenDisabled(false);
    m_pVolSlider->setFrameShape(QFrame::StyledPanel);
    m_pVolSlider->setFrameShadow(QFrame::Raised);

    btn_h_layout->addWidget(m_pVolSw);
    // The expanding spacer pushes the edit to the right end of the switch row.
    btn_h_layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btn_h_layout->addWidget(m_pVolEdit);
    top_v_layout->addLayout(btn_h_layout);
    // The expanding spacer pushes the slider to the bottom of the cell.
    top_v_layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    top_v_layout->addWidget(m_pVolSlider);

    connect(m_pVolSw, &QPushButton::clicked, this, &InputCfgBox::doMuteStateChanged);
    connect(m_pVolEdit, &DoubleSpinBox::valueChanged, this, &InputCfgBox::doEditValueChanged);
    connect(m_pVolSlider, &Slider::valueChanged, this, &InputCfgBox::doSliderValueChanged);
    retranslate();
    rescale();
}

void InputCfgBox::setCell(int input, int channel)
{
    m_input = input;
    m_channel = channel;
    // The accessible names, tooltips and off hint all carry the input and channel, so they are
    // rebuilt for the new cell.
    retranslate();
}

bool InputCfgBox::isOn() const
{
    return m_pVolSw->isChecked();
}

void InputCfgBox::showGain(double gainDb)
{
    // Both are blocked so showing a value emits no volumeChanged.
    const QSignalBlocker editBlocker(m_pVolEdit);
    const QSignalBlocker sliderBlocker(m_pVolSlider);
    m_pVolEdit->setValue(gainDb);
    m_pVolSlider->setValue(gainDb);
}

void InputCfgBox::showCell(double gainDb, bool on)
{
    showGain(gainDb);
    const QSignalBlocker blocker(m_pVolSw);
    m_pVolSw->setChecked(on);
    showEnabled(on);
}

void InputCfgBox::showEnabled(bool on)
{
    m_pVolEdit->setEnabled(on);
    m_pVolSlider->setEnabled(on);
    // A disabled gain says how to enable it.
    const QString hint = on ? QString() : offHint();
    m_pVolEdit->setToolTip(hint);
    m_pVolSlider->setToolTip(hint);
}

QString InputCfgBox::offHint() const
{
    // Input numbers are shown one-based: input 0 reads as "Input 1".
    return tr("Input %1 is not mixed into %2: switch it on with the button at the top left "
              "to set its gain")
        .arg(m_input + 1)
        .arg(channelName(m_channel));
}

void InputCfgBox::rememberEdit(double gainDb)
{
    // For example -39.9 dB is remembered while -40.0005 dB (0.0005 from the bottom) is not, and
    // nothing is remembered while the cell is off.
    if (std::abs(gainDb - kMinGain) >= kBottomTolerance && isOn())
        MementoManager::instance()->rememberMixGain(m_channel, m_input, float(gainDb));
}

void InputCfgBox::doEditValueChanged(double value)
{
    {
        // Blocked so the slider's own valueChanged does not re-enter doSliderValueChanged and emit
        // a second volumeChanged.
        const QSignalBlocker blocker(m_pVolSlider);
        m_pVolSlider->setValue(value);
    }
    rememberEdit(value);
    emit volumeChanged(value);
}

void InputCfgBox::doSliderValueChanged(qreal value)
{
    {
        // Blocked so the edit's own valueChanged does not re-enter doEditValueChanged.
        const QSignalBlocker blocker(m_pVolEdit);
        m_pVolEdit->setValue(value);
    }
    rememberEdit(value);
    emit volumeChanged(value);
}

void InputCfgBox::doMuteStateChanged()
{
    const bool on = isOn();
    // Switching on restores the last remembered gain; switching off writes -40 dB.
    const double gain =
        on ? double(MementoManager::instance()->rememberedMixGain(m_channel, m_input)) : kMinGain;
    showEnabled(on);
    showGain(gain);
    // The switch state is announced before the gain, so a listener sees the new on state first.
    emit muteStateChanged();
    emit volumeChanged(gain);
}

void InputCfgBox::rescale()
{
    m_pVolEdit->setFont(Scale::font(9));
    // Smaller windows would shrink the switch below 14 px; for example Scale::x(15) giving 10 is
    // raised to 14.
    m_pVolSw->setFixedSize(std::max(kMinSwitchPixels, Scale::x(15)),
                           std::max(kMinSwitchPixels, Scale::y(14)));
    m_pVolEdit->setFixedSize(Scale::x(36), Scale::y(14));
    m_pVolSlider->setFixedHeight(Scale::y(16));
    btn_h_layout->setSpacing(Scale::x(2));
    btn_h_layout->setContentsMargins(Scale::x(1), 0, Scale::x(1), 0);
    top_v_layout->setSpacing(Scale::y(3));
    top_v_layout->setContentsMargins(Scale::x(3), Scale::y(3), Scale::x(3), Scale::y(3));
}

void InputCfgBox::retranslate()
{
    setWindowTitle(tr("Frame"));
    const QString cell = tr("Input %1 to %2").arg(m_input + 1).arg(channelName(m_channel));
    m_pVolSw->setAccessibleName(tr("%1 mix switch").arg(cell));
    m_pVolSw->setToolTip(tr("Mix input %1 into %2").arg(m_input + 1).arg(channelName(m_channel)));
    m_pVolEdit->setAccessibleName(tr("%1 gain").arg(cell));
    m_pVolSlider->setAccessibleName(tr("%1 gain slider").arg(cell));
    // Refreshes the off hint so it uses the current language and cell.
    showEnabled(isOn());
}
