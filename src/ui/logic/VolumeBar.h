#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Geometry of the painted master volume bar, free of widgets: where the bar
// and the box's other parts lie, which percent a press or a drag points at,
// where the unlit part starts and how many steps a wheel turn makes.
class VolumeBar
{
public:
    // Where a volume box puts its parts: the title across the top, the percent
    // edit and the mute switch under it at the left, and the bar in the rest
    // of the box, below the title and right of the edit, so that the bar's
    // painting never covers a text.
    struct BoxLayout;

    // Empty bar of one pixel per percent: the state before the first resize.
    VolumeBar() = default;

    // The bar filling an area, one hundredth of its width per percent.
    static VolumeBar over(const QRect& area);

    // The parts of a box of this size at the window scale factors sx and sy.
    static BoxLayout layOut(QSize box, double sx, double sy);

    // Inclusive rectangle; left > right while empty.
    QRect rect() const { return m_rect; }
    double pixelsPerPercent() const { return m_pixelsPerPercent; }

    // A press inside the bar (edges included) starts a drag; false when the
    // bar has no pixels per percent.
    bool startsDrag(QPoint press) const;
    // Percent under a press that starts a drag.
    double percentAtPress(int x) const;
    // Percent during a drag: the pointer is held within the bar's width.
    double percentAtDrag(int x) const;
    // First column of the unlit part for a value in percent.
    int unlitLeft(double percent) const;

    // Single steps of one wheel event (a notch is 120; partial notches are
    // dropped).
    static int wheelSteps(int angleDelta);

private:
    QRect m_rect{QPoint(0, 0), QPoint(-1, -1)};
    double m_pixelsPerPercent = 1.0;
};

struct VolumeBar::BoxLayout
{
    QRect title;
    QRect edit;
    QRect switchButton;
    VolumeBar bar;
};
