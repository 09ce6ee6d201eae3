#pragma once

#include <QRect>

// Whether an overlay page cuts a control of the page below it: it covers part
// of the control but not all of it, so that what still shows is half a
// control. Such a control is hidden while the overlay shows. Widget-free.
bool overlayCuts(const QRect& overlay, const QRect& control);
