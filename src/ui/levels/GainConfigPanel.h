#pragma once

#include <QFrame>
#include <QList>

class GainConfigBox;
class PanelHooks;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The strip of the home page: six boxes of two output channels each, in gain
// mode (gain and on switch) or delay mode (delay and phase), with a label
// column naming the button row. Boxes whose channels the model lacks are hidden.
class GainConfigPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kBoxes = 6;

    explicit GainConfigPanel(QWidget* parent = nullptr);

    void setMode(int mode);
    // Makes every box re-read the model.
    void syncDisplay();
    void rescale();

    const QList<GainConfigBox*>& boxes() const { return m_boxes; }

public slots:
    void doDspDevChanged();

private:
    void retranslateUi();

    QHBoxLayout* m_topLayout;
    QVBoxLayout* m_headLayout;
    QLabel* m_pPhaseLabel;
    QLabel* m_pMuteLabel;
    QList<GainConfigBox*> m_boxes;
    PanelHooks* m_hooks;
};
