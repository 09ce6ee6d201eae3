#pragma once

#include "ui/logic/GainStripMath.h"

#include <QFrame>

#include <array>

class DoubleSpinBox;
class LinkSwitcher;
class OutputChannel;
class PanelHooks;
class QPushButton;
class Slider;

// Two adjacent output channels of the gain and delay strip: A (even index) and
// B (the next one). In gain mode it edits gain and the on switch, in delay mode
// delay and phase; combined mode shows all. When the link switcher is linked,
// an edit of one channel moves the other by the same amount. The box holds only
// the controls its mode shows: a new box has no mode and shows its link
// switcher alone until setMode() builds them.
class GainConfigBox : public QFrame
{
    Q_OBJECT
public:
    enum Mode
    {
        CombinedMode = 0,
        GainMode = 1,
        DelayMode = 2,
        NoMode = 3
    };
    enum Side
    {
        SideA = 0,
        SideB = 1
    };

    explicit GainConfigBox(QWidget* parent = nullptr);

    // Binds the pair once; unchanged pairs are left alone.
    void setChannels(OutputChannel* a, OutputChannel* b);
    OutputChannel* channel(Side side) const { return m_sides[side].channel; }
    // Builds the controls the mode shows, drops the others, lays them out and
    // re-reads the model.
    void setMode(int mode);
    int mode() const { return m_mode; }
    void rescale();

    // The controls of one channel, for the panel's keyboard order and for
    // tests; null where the mode does not show them.
    LinkSwitcher* linkSwitcher() const { return m_linkSwitcher; }
    DoubleSpinBox* gainEdit(Side side) const { return m_sides[side].gainEdit; }
    DoubleSpinBox* delayEdit(Side side) const { return m_sides[side].delayEdit; }
    Slider* slider(Side side) const { return m_sides[side].slider; }
    QPushButton* switchButton(Side side) const { return m_sides[side].switchButton; }
    QPushButton* phaseButton(Side side) const { return m_sides[side].phaseButton; }

public slots:
    void syncDisplay();
    void doBtnClicked();
    void doEditValueChanged(double value);
    void doSliderValueChanged(qreal value);
    void doGainChanged(int nChnId);
    void doDelayChanged(int nChnId);
    void doPhaseChanged(int nChnId);

private:
    struct ChannelControls
    {
        OutputChannel* channel = nullptr;
        DoubleSpinBox* gainEdit = nullptr;
        DoubleSpinBox* delayEdit = nullptr;
        Slider* slider = nullptr;
        QPushButton* switchButton = nullptr;
        QPushButton* phaseButton = nullptr;
        // The value the box shows: gain in gain and combined mode, delay in
        // delay mode. Base of the linked delta and of the no-change test.
        double shown = 0.0;

        // Those built, in their focus order; null for the others.
        std::array<QWidget*, 5> controls() const;
    };

    // Gain edit and mute switch shown; delay edit and phase switch shown.
    bool showsGain() const;
    bool showsDelay() const;
    void buildControls();
    DoubleSpinBox* makeEdit(bool delay);
    QPushButton* makeButton(const QString& objectName);
    // Controls built after the window would join its focus chain at the end;
    // this puts them right after the link switcher, channel A's before B's,
    // so that Shift+Tab walks the strip in order.
    void orderFocusChain();
    void buildLayout();
    void setSliderRange();
    // The side whose control sent the signal, -1 for none.
    int sideOf(const QObject* control) const;
    int sideOfChannel(int nChnId) const;
    // The value edit that carries the mode's value of a side.
    DoubleSpinBox* valueEdit(int side) const;
    double modelValue(int side) const;
    void editValue(int side, double value);
    void applyValues(GainStripMath::PairValues values);
    void write(int side, double value);
    void refreshPhaseTexts();
    void refreshNames();

    std::array<ChannelControls, 2> m_sides;
    LinkSwitcher* m_linkSwitcher;
    PanelHooks* m_hooks;
    int m_mode = NoMode;
};
