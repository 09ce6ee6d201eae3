#pragma once

#include <QFrame>
#include <QList>

class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Controls beside the spectrum chart: HOLD and the averaging choices S1..S6 in
// spectrum mode, EXIT and AUTO EQ in sweep mode, and the readout of the
// hovered band.
class WaveControlBox : public QFrame
{
    Q_OBJECT
public:
    enum Mode
    {
        SpectrumMode = 0,
        SweepMode = 1
    };
    static constexpr int kAveragingChoices = 6;

    explicit WaveControlBox(QWidget* parent = nullptr);

    int mode() const { return m_mode; }
    // Stores the mode and shows its buttons; going back to spectrum mode emits
    // exitScan().
    void setMode(int mode);
    // Id 0..5 of the checked averaging choice.
    int averagingId() const;
    bool isHeld() const;
    QLabel* readoutLabel() const { return m_readout; }
    QPushButton* holdButton() const { return m_hold; }
    QPushButton* exitButton() const { return m_exit; }
    QPushButton* autoEqButton() const { return m_autoEq; }
    QPushButton* averagingButton(int id) const;

    // "%1   %2dB": the frequency and the level (percent less 100) of a band.
    static QString readoutText(double hz, double percent);

signals:
    void exitScan();
    void autoEqClicked();

public slots:
    void doExitBtnClicked();

private:
    void showModeButtons();
    void rescale();
    void retranslate();
    void fitAutoEqButton();
    QList<QPushButton*> buttons() const;

    QVBoxLayout* m_layout;
    QPushButton* m_hold;
    QButtonGroup* m_averaging;
    QPushButton* m_exit;
    QPushButton* m_autoEq;
    QLabel* m_readout;
    int m_mode = SpectrumMode;
};
