#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Geometry of the painted master volume bar, free of widgets: where the bar
// lies in its box, which percent a press or a drag points at, where the unlit
// part starts and how many steps a wheel turn makes.
class VolumeBar
{
public:
    // Empty bar of one pixel per percent: the state before the first resize.
    VolumeBar() = default;

    // The bar of a box of this size at horizontal scale factor sx: it starts
    // 29 sx from the left, is 122 sx wide and spans the whole height.
    static VolumeBar forBox(QSize box, double sx);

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
