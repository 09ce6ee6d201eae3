#pragma once

#include <QFrame>

class DoubleSpinBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class Slider;

// One cell of the mixing grid: whether input `input` feeds output channel
// `channel` (the switch) and with which gain (edit and slider, -40..0 dB). A
// cell switched on again takes the gain it last had while on from the mix-gain
// memory. While off, edit and slider are disabled and their tooltip says how to
// switch the cell on.
class InputCfgBox : public QFrame
{
    Q_OBJECT
public:
    static constexpr double kMinGain = -40.0;
    static constexpr double kMaxGain = 0.0;

    explicit InputCfgBox(QWidget* parent = nullptr);

    void setCell(int input, int channel);
    int input() const { return m_input; }
    int channel() const { return m_channel; }

    // Shows a stored gain and switch with the signals blocked; edit and slider
    // are usable exactly while the cell is on.
    void showCell(double gainDb, bool on);
    bool isOn() const;

    // Sizes and fonts from the window scale factors.
    void rescale();
    void retranslate();

    QPushButton* volumeSwitch() const { return m_pVolSw; }
    DoubleSpinBox* volumeEdit() const { return m_pVolEdit; }
    Slider* volumeSlider() const { return m_pVolSlider; }

signals:
    void muteStateChanged();
    void volumeChanged(qreal value);

public slots:
    void doMuteStateChanged();
    void doEditValueChanged(double value);
    void doSliderValueChanged(qreal value);

private:
    void showGain(double gainDb);
    // Edit and slider are usable exactly while the cell is on.
    void showEnabled(bool on);
    QString offHint() const;
    // A gain edited while on is remembered unless it is the bottom (-40 dB),
    // which is also what an off cell writes.
    void rememberEdit(double gainDb);

    QVBoxLayout* top_v_layout;
    QHBoxLayout* btn_h_layout;
    QPushButton* m_pVolSw;
    DoubleSpinBox* m_pVolEdit;
    Slider* m_pVolSlider;
    int m_input = -1;
    int m_channel = -1;
};
