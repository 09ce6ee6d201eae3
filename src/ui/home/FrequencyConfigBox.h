#pragma once

#include <QFrame>
#include <QList>

class DoubleSpinBox;
class Knob;
class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Edits one crossover filter of the EQ group: the corner frequency through a
// knob on a logarithmic scale and an edit, the slope through eight buttons.
// Kind 0 is the low-pass, kind 1 the high-pass; the box shows nothing
// specific until the home page sets its kind.
class FrequencyConfigBox : public QFrame
{
    Q_OBJECT
public:
    enum Kind
    {
        LowPass = 0,
        HighPass = 1,
        NoKind = 2
    };

    explicit FrequencyConfigBox(QWidget* parent = nullptr);

    void setKind(int kind);
    int kind() const { return m_kind; }
    // The filter edited: 31 high-pass, 32 low-pass.
    int band() const;

    Knob* knob() const { return m_pSlopeKnob; }
    DoubleSpinBox* freqEdit() const { return m_pFreqEdit; }
    const QList<QPushButton*>& slopeButtons() const { return m_slopeButtons; }

public slots:
    void syncDisplay();
    void doSpeakerTypeChanged();
    void doEditValueChanged();
    void doKnobValueChanged(qreal v, bool isSend);
    void doBtnClicked();
    void rescale();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void retranslate();
    void applyEditRange();
    void uncheckSlopes();
    // True when a group channel that a frequency write reaches holds another frequency.
    bool groupDiffersFrom(int freq) const;

    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* top_h_layout = nullptr;
    QHBoxLayout* freq_h_layout = nullptr;
    QGridLayout* slope_grid = nullptr;
    QLabel* m_pFreqLabel = nullptr;
    Knob* m_pSlopeKnob = nullptr;
    DoubleSpinBox* m_pFreqEdit = nullptr;
    QLabel* HzText = nullptr;
    QFrame* m_pBtnPad = nullptr;
    QLabel* m_pSlopeLabel = nullptr;
    QLabel* DBOctText = nullptr;
    QList<QPushButton*> m_slopeButtons;
    QButtonGroup* m_slopeGroup = nullptr;
    int m_kind = NoKind;
    // The knob moved the model's frequency without sending it yet.
    bool m_knobUnsent = false;
};
