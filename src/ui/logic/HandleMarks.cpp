/*
 * Places the marks of one handle from its centre and the scale factors, and gives the rectangle
 * that holds them all.
 */
#include "ui/logic/HandleMarks.h"

#include <algorithm>

using namespace EqDisplayMath;

namespace HandleMarks {

QRect Marks::bounds() const
{
    // Half the dot's side plus the smoothing's pixel.
    const int dot = dotSide() / 2 + 1;
    QRect all(handle - QPoint(dot, dot), handle + QPoint(dot, dot));
    if (!tag.isEmpty())
        all |= tag.adjusted(0, 0, 1, 1) | QRect(tag.center(), handle).normalized();
    const int reach = std::max(ring + ringPen, pickRing + pickPen) + 2;
    // A reach of 2 means both rings are 0, so there is nothing to add.
    if (reach > 2)
        all |= QRect(handle - QPoint(reach, reach), handle + QPoint(reach, reach));
    return all;
}

Marks of(const Plot& plot, int filter, const Filter& values, bool picked, double sx, double sy)
{
    const auto x = [sx](double nominal) { return int(nominal * sx); };
    const auto y = [sy](double nominal) { return int(nominal * sy); };
    const bool crossover = filter >= kHighPassFilter;
    const QPointF centre = handleCentre(plot, filter, values);
    Marks marks;
    marks.handle = QPoint(int(centre.x()), int(centre.y()));
    marks.dotRadius = y(4);
    if (crossover) {
        const int w = x(30);
        const int h = y(16);
        // Centred on the handle, its middle 26 sy above the 0 dB line.
        marks.tag = QRect(marks.handle.x() - w / 2, int(plot.zeroY - h / 2.0 - 26 * sy), w, h);
        marks.ring = y(10);
        marks.ringPen = int(2 * sy) + 1;
    } else if (!picked) {
        const int side = x(12);
        marks.tag = QRect(marks.handle.x() - side / 2, int(marks.handle.y() - 26 * sy), side, side);
    }
    if (picked) {
        // Only the picked handle gets the pick ring; a picked band keeps no tag.
        marks.pickRing = crossover ? y(10) : y(8);
        marks.pickPen = crossover ? y(5) : y(2);
    }
    return marks;
}

} // namespace HandleMarks
