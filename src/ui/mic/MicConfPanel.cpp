/*
 * Builds one row per entry of kRows (a label, a horizontal slider and an edit) and wires each
 * control to that row's own slot. Every slot goes through writeLevel, which calls the row's
 * DSPDevice setter on the singleton. Neither control updates its partner directly. The shown
 * values are rebuilt from the stored microphone record by syncDisplay, which runs on the device's
 * micChanged and micLoaded signals and through the panel hooks, with signals blocked so that
 * showing a value never writes it back.
 */
#include "ui/mic/MicConfPanel.h"

#include "device/DSPDevice.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/logic/MicLevels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <array>

namespace {

// One level row: its label, its range in dB (the slider covers twice that in
// half-dB steps), the stored field, the controller's write and the panel's
// slots for the slider and the edit.
struct LevelRow
{
    const char* label;
    double limitDb;
    f32le SubMicParams::*field;
    void (DSPDevice::*write)(double);
    void (MicConfPanel::*onSlider)(int);
    void (MicConfPanel::*onEdit)(double);
};

// The order must match the Level enum, because the slots and syncDisplay index this table by
// Volume, Echo, Treble and Bass. The labels are marked under the MicConfPanel context so that tr
// in retranslate finds their translations.
const std::array<LevelRow, MicConfPanel::LevelCount> kRows = {{
    {QT_TRANSLATE_NOOP("MicConfPanel", "Mic Volume"), 12.0, &SubMicParams::micVolume,
     &DSPDevice::setMicVolume, &MicConfPanel::_onMicVolSliderChanged,
     &MicConfPanel::_onMicSpinBoxChanged},
    {QT_TRANSLATE_NOOP("MicConfPanel", "Echo Volume"), 12.0, &SubMicParams::micEcho,
     &DSPDevice::setMicEcho, &MicConfPanel::_onEchoSliderChanged,
     &MicConfPanel::_onEchoSpinBoxChanged},
    {QT_TRANSLATE_NOOP("MicConfPanel", "Terble Volume"), 10.0, &SubMicParams::micTreble,
     &DSPDevice::setMicTreble, &MicConfPanel::_onTerbleSliderChanged,
     &MicConfPanel::_onTerbleSpinBoxChanged},
    {QT_TRANSLATE_NOOP("MicConfPanel", "Bass Volume"), 10.0, &SubMicParams::micBass,
     &DSPDevice::setMicBass, &MicConfPanel::_onBassSliderChanged,
     &MicConfPanel::_onBassSpinBoxChanged},
}};

// Arrow presses move an edit by half a dB, so a row limited to 12 dB steps through -12, -11.5, ...
// 12.
constexpr double kEditStep = 0.5;

} // namespace

MicConfPanel::MicConfPanel(QWidget* parent) : QFrame(parent), m_muteButton(new QPushButton(this))
{
    auto* layout = new QVBoxLayout(this);
    for (const LevelRow& row : kRows) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(MicLevels::levelSliderValue(-row.limitDb),
                         MicLevels::levelSliderValue(row.limitDb));
        // Without tracking, the slider emits valueChanged only when released, so a drag writes one
        // level to the device instead of every position it passes.
        slider->setTracking(false);
        slider->setPageStep(1);
        auto* edit = new DoubleSpinBox(this);
        edit->setRange(-row.limitDb, row.limitDb);
        edit->setSingleStep(kEditStep);
        edit->setAlignment(Qt::AlignCenter);
        // With keyboard tracking off, a typed number is taken once editing ends, not after every
        // keystroke.
        edit->setKeyboardTracking(false);
        auto* line = new QHBoxLayout;
        line->addWidget(label);
        line->addWidget(slider);
        line->addWidget(edit);
        layout->addLayout(line);
        m_labels.append(label);
        m_sliders.append(slider);
        m_edits.append(edit);
        // The row's member-function pointers pick which of the eight slots each control reaches.
        connect(slider, &QSlider::valueChanged, this, row.onSlider);
        connect(edit, &DoubleSpinBox::valueChanged, this, row.onEdit);
    }
    m_muteButton->setCheckable(true);
    layout->addWidget(m_muteButton, 0, Qt::AlignHCenter);
    connect(m_muteButton, &QPushButton::clicked, this, &MicConfPanel::_onMuteBtnClicked);

    DSPDevice* device = DSPDevice::instance();
    connect(device, &DSPDevice::micChanged, this, &MicConfPanel::syncDisplay);
    connect(device, &DSPDevice::micLoaded, this, &MicConfPanel::syncDisplay);
    // The hooks for resizing, retranslation and display sync are created only after every control
    // exists, since each lambda walks the control lists; refreshAll is called once at the end.
    auto* hooks = new PanelHooks(this, {[this] { resizeContents(); }, [this] { retranslate(); },
                                        [this] { syncDisplay(); }});
    hooks->refreshAll();
}

void MicConfPanel::retranslate()
{
    for (int level = 0; level < LevelCount; ++level) {
        m_labels.at(level)->setText(tr(kRows.at(level).label));
        m_edits.at(level)->setSuffix(tr("dB"));
    }
    m_muteButton->setText(tr("Mute"));
}

void MicConfPanel::resizeContents()
{
    const QFont font = Scale::font(12);
    for (int level = 0; level < LevelCount; ++level) {
        m_labels.at(level)->setFixedSize(Scale::x(120), Scale::y(25));
        m_sliders.at(level)->setFixedSize(Scale::x(350), Scale::y(25));
        m_edits.at(level)->setFixedSize(Scale::x(60), Scale::y(25));
        m_labels.at(level)->setFont(font);
        m_sliders.at(level)->setFont(font);
        m_edits.at(level)->setFont(font);
    }
    m_muteButton->setFixedSize(Scale::x(60), Scale::y(25));
    m_muteButton->setFont(font);
}

void MicConfPanel::syncDisplay()
{
    const SubMicParams& stored = DSPDevice::instance()->params().subMic();
    for (int level = 0; level < LevelCount; ++level) {
        // The row's member pointer picks the f32le field of the stored record, which is read here
        // as a double.
        const double value = stored.*(kRows.at(level).field);
        // The blockers keep setValue from reaching the row's slots, which would write the shown
        // value straight back to the device.
        const QSignalBlocker sliderBlocker(m_sliders.at(level));
        const QSignalBlocker editBlocker(m_edits.at(level));
        m_sliders.at(level)->setValue(MicLevels::levelSliderValue(value));
        m_edits.at(level)->setValue(value);
    }
    const QSignalBlocker blocker(m_muteButton);
    // The stored micMute value goes through MicLevels::muteChecked, while a click goes the other
    // way through micSoundOn.
    m_muteButton->setChecked(MicLevels::muteChecked(stored.micMute));
}

// level must be 0..LevelCount-1, since std::array::at throws for any other index; the row's setter
// is then called on the device singleton.
void MicConfPanel::writeLevel(int level, double value)
{
    (DSPDevice::instance()->*(kRows.at(level).write))(value);
}

void MicConfPanel::_onMuteBtnClicked()
{
    DSPDevice::instance()->setMicMute(MicLevels::micSoundOn(m_muteButton->isChecked()));
}

void MicConfPanel::_onMicVolSliderChanged(int value)
{
    // levelOfSlider turns the slider's integer position into dB; the edit shows the new level only
    // once syncDisplay runs.
    writeLevel(Volume, MicLevels::levelOfSlider(value));
}

void MicConfPanel::_onMicSpinBoxChanged(double value)
{
    writeLevel(Volume, value);
}

void MicConfPanel::_onEchoSliderChanged(int value)
{
    writeLevel(Echo, MicLevels::levelOfSlider(value));
}

void MicConfPanel::_onEchoSpinBoxChanged(double value)
{
    writeLevel(Echo, value);
}

void MicConfPanel::_onTerbleSliderChanged(int value)
{
    writeLevel(Treble, MicLevels::levelOfSlider(value));
}

void MicConfPanel::_onTerbleSpinBoxChanged(double value)
{
    writeLevel(Treble, value);
}

void MicConfPanel::_onBassSliderChanged(int value)
{
    writeLevel(Bass, MicLevels::levelOfSlider(value));
}

void MicConfPanel::_onBassSpinBoxChanged(double value)
{
    writeLevel(Bass, value);
}
