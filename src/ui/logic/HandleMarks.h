#pragma once

#include "ui/logic/EqDisplayMath.h"

#include <QPoint>
#include <QRect>

// Where the response display draws a handle's marks, free of widgets: the tag
// box above the handle (with the band's number, or HPF / LPF on the 0 dB
// line's level for a crossover), the line from the tag to the handle, the dot,
// a crossover's ring and the picked handle's ring. The painter draws them
// here, and a changed handle renews the pixels within bounds() only.
namespace HandleMarks {

struct Marks
{
    QPoint handle;
    QRect tag;    // empty for the picked band, which shows its values instead
    int ring = 0; // radius of a crossover's ring, 0 for a band
    int ringPen = 0;
    int pickRing = 0; // radius of the picked handle's ring, 0 when not picked
    int pickPen = 0;
    int dotRadius = 0;

    // The dot's image: a square of this side centred on the handle.
    int dotSide() const { return 2 * dotRadius + 3; }
    // Every pixel the marks touch (the picked handle's texts and own shape
    // aside): the tag, the line, the dot and the rings with their pens and
    // the smoothing's pixel.
    QRect bounds() const;
};

// sx, sy: the window's scale factors.
Marks of(const EqDisplayMath::Plot& plot, int filter, const EqDisplayMath::Filter& values,
         bool picked, double sx, double sy);

} // namespace HandleMarks
