#pragma once

#include <QFrame>
#include <QList>

class DoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;

// Microphone volume, echo, treble and bass (a slider and an edit each) and the
// Mute button. Reads and writes the device controller's microphone record.
class MicConfPanel : public QFrame
{
    Q_OBJECT
public:
    // The rows from the top: volume, echo, treble, bass.
    enum Level
    {
        Volume,
        Echo,
        Treble,
        Bass,
        LevelCount
    };

    explicit MicConfPanel(QWidget* parent = nullptr);

    QSlider* slider(int level) const { return m_sliders.value(level); }
    DoubleSpinBox* edit(int level) const { return m_edits.value(level); }
    QLabel* label(int level) const { return m_labels.value(level); }
    QPushButton* muteButton() const { return m_muteButton; }

    void resizeContents();

public slots:
    void _onMuteBtnClicked();
    void _onMicVolSliderChanged(int value);
    void _onMicSpinBoxChanged(double value);
    void _onEchoSliderChanged(int value);
    void _onEchoSpinBoxChanged(double value);
    void _onTerbleSliderChanged(int value);
    void _onTerbleSpinBoxChanged(double value);
    void _onBassSliderChanged(int value);
    void _onBassSpinBoxChanged(double value);
    void syncDisplay();

private:
    void retranslate();
    void writeLevel(int level, double value);

    QList<QLabel*> m_labels;
    QList<QSlider*> m_sliders;
    QList<DoubleSpinBox*> m_edits;
    QPushButton* m_muteButton;
};
