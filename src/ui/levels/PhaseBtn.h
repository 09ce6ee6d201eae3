/*
 * Declares a frame for one channel's phase, 0° or 180°, with a number label, a title, an up and a
 * down button, and slots for the two clicks and for a phase change that carries a channel id.
 */
#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The phase of one channel (0° or 180°) with a button up to 180° and one down
// to 0°.
class PhaseBtn : public QFrame
{
    Q_OBJECT
public:
    PhaseBtn(int channel, QWidget* parent = nullptr);

    int channel() const { return m_channel; }
    QLabel* phaseLabel() const { return m_phaseNum; }
    QPushButton* upButton() const { return m_upBtn; }
    QPushButton* downButton() const { return m_downBtn; }
    void syncDisplay();

public slots:
    void _onUpBtnClicked();
    void _onDownBtnClicked();
    void _onChnPhaseChanged(int nChnId);

private:
    void rescale();
    void retranslate();
    bool phaseIsZero() const;

    // Channel index given at construction and returned by channel().
    int m_channel;
    QLabel* m_phaseNum;
    QLabel* m_phaseTitle;
    QPushButton* m_upBtn;
    QPushButton* m_downBtn;
    QHBoxLayout* m_layout;
};
