#pragma once

#include <QFrame>

class BgCComboBox;
class DoubleSpinBox;
class Slider;
class threeSwitchBtn;

// One band column of the EQ editor: on/off indicator, filter type, gain edit,
// vertical gain slider, frequency edit and Q edit. The show* setters display
// model values with the children's signals blocked; user edits come out as
// the column's signals (gain, frequency, Q) or go to the model directly
// (on/off, type).
class EQSlider : public QFrame
{
    Q_OBJECT
public:
    EQSlider(int band, QWidget* parent = nullptr);

    int band() const { return m_band; }

    void showFrequency(int freqHz);
    void showQ(double q);
    void showGain(double gainDb);
    void showType(int code);
    void showEnable(bool on);
    void setFreqQEditable(bool editable);
    void applyFont(const QFont& font);
    // Width the widest number of its gain, frequency and Q edits needs at a font.
    int numbersWidth(const QFont& font) const;

    threeSwitchBtn* enableButton() const { return m_enableBtn; }
    BgCComboBox* typeBox() const { return m_typeBox; }
    DoubleSpinBox* gainEdit() const { return m_gainEdit; }
    DoubleSpinBox* freqEdit() const { return m_freqEdit; }
    DoubleSpinBox* qEdit() const { return m_qEdit; }
    Slider* gainSlider() const { return m_gainSlider; }

signals:
    void frequencyChanged(int freqHz);
    void gainValueChanged(qreal gainDb);
    void qValueChanged(qreal q);

public slots:
    void doEnableBtnClicked();
    void doSliderValueChanged(qreal v);
    void doEditVlaueChanged();
    void doCurrIndexChanged(int index);
    void retranslate();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void showGainOnly(double gainDb);

    int m_band;
    threeSwitchBtn* m_enableBtn;
    BgCComboBox* m_typeBox;
    DoubleSpinBox* m_gainEdit;
    DoubleSpinBox* m_freqEdit;
    DoubleSpinBox* m_qEdit;
    Slider* m_gainSlider;
};
