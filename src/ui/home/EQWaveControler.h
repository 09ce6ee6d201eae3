#pragma once

#include <QFrame>
#include <QList>

class QButtonGroup;
class QGridLayout;
class QPushButton;

// The EQ controller beside the scene slots: one EQ bypass switch per output
// channel, a switch that bypasses every channel, a reset of the edited
// channels' EQ, and the (hidden) parametric / graphic EQ type buttons.
class EQWaveControler : public QFrame
{
    Q_OBJECT
public:
    explicit EQWaveControler(QWidget* parent = nullptr);

    const QList<QPushButton*>& channelSwitches() const { return m_channelSwitches; }
    QPushButton* bypassButton() const { return m_pBypassBtn; }
    QPushButton* resetButton() const { return m_pResetBtn; }
    QPushButton* eqTypeButton(int type) const;

public slots:
    void syncDisplay();
    void doBypassBtnClicked();
    void doResetBtnClicked();
    void doEQTypeBtnClicked();
    void doDevTypeChanged();
    void rescale();

private:
    void buildForm();
    void retranslate();
    QList<QPushButton*> controlButtons() const;

    QGridLayout* top_grid = nullptr;
    QList<QPushButton*> m_channelSwitches;
    QPushButton* m_pPEQBtn = nullptr;
    QPushButton* m_pGEQBtn = nullptr;
    QPushButton* m_pBypassBtn = nullptr;
    QPushButton* m_pResetBtn = nullptr;
    QButtonGroup* m_typeGroup = nullptr;
};
