/*
 * True only when the control lies partly, not wholly, under the overlay.
 */
#include "ui/logic/OverlayCut.h"

bool overlayCuts(const QRect& overlay, const QRect& control)
{
    return overlay.intersects(control) && !overlay.contains(control);
}
