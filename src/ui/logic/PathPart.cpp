/*
 * Walks consecutive element pairs of the path as segments and copies each one that overlaps the
 * column band into a new path.
 */
#include "ui/logic/PathPart.h"

#include <algorithm>

namespace PathPart {

QPainterPath within(const QPainterPath& path, double left, double right)
{
    QPainterPath part;
    bool joined = false; // the part ends where the next segment starts
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element to = path.elementAt(i);
        const QPainterPath::Element from = path.elementAt(i - 1);
        // A segment ending at a move, or lying wholly left or right of the band, breaks the run.
        if (to.isMoveTo() || std::max(from.x, to.x) < left || std::min(from.x, to.x) > right) {
            joined = false;
            continue;
        }
        // After a break the copied run restarts at the segment's start point.
        if (!joined)
            part.moveTo(from.x, from.y);
        part.lineTo(to.x, to.y);
        joined = true;
    }
    return part;
}

} // namespace PathPart
