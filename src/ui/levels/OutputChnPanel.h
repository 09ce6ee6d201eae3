#pragma once

#include <QFrame>

class DelayGroup;
class DelayGroups;
class DelaySlider;
class DelaySpinBox;
class OutputChnBtn;
class PhaseBtn;

// One row of the delay page: the channel tag, the delay slider and edit and
// the phase on a row plate, then the channel's delay group buttons.
class OutputChnPanel : public QFrame
{
    Q_OBJECT
public:
    OutputChnPanel(int channel, DelayGroups* groups, QWidget* parent = nullptr);

    int channel() const { return m_channel; }
    DelaySlider* delaySlider() const { return m_slider; }
    DelaySpinBox* delaySpinBox() const { return m_spinBox; }
    PhaseBtn* phaseBtn() const { return m_phase; }
    DelayGroup* delayGroup() const { return m_group; }

    void syncDisplay();

private:
    int m_channel;
    OutputChnBtn* m_tag;
    DelaySlider* m_slider;
    DelaySpinBox* m_spinBox;
    PhaseBtn* m_phase;
    DelayGroup* m_group;
};
