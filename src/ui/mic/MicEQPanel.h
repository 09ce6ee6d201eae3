#pragma once

#include <QList>
#include <QWidget>

class DoubleSpinBox;
class QLabel;
class QSlider;

// The five-band microphone equaliser: per band a fixed frequency, a gain
// slider with its edit and a Q edit. Reads and writes the device controller's
// microphone EQ records.
class MicEQPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBands = 5;

    explicit MicEQPanel(QWidget* parent = nullptr);

    QSlider* gainSlider(int band) const { return m_gainSliders.value(band); }
    DoubleSpinBox* gainEdit(int band) const { return m_gainEdits.value(band); }
    DoubleSpinBox* qEdit(int band) const { return m_qEdits.value(band); }
    QLabel* frequencyLabel(int band) const { return m_freqLabels.value(band); }

    void resizeContents();

public slots:
    void syncFilter(int filter);
    void syncDisplay();
    void _onGainSpinBoxChanged(double value);
    void _onGainSliderChanged(int value);
    void _onQsSpinBoxChanged(double value);

private:
    void retranslate();
    // The band of the control that sent the signal, -1 when none.
    template <typename Control> int bandOf(const QList<Control*>& controls) const;

    QLabel* m_title;
    QList<QLabel*> m_headers; // FREQ, GAIN, QS
    QList<QLabel*> m_freqLabels;
    QList<QSlider*> m_gainSliders;
    QList<DoubleSpinBox*> m_gainEdits;
    QList<DoubleSpinBox*> m_qEdits;
};
