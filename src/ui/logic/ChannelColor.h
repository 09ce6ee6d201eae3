#pragma once

#include <QColor>

// The fixed colour of each output channel (index 0 = CH1 .. 11 = CH12), used by
// the channel switches and the EQ curves. Any other index yields an invalid colour.
QColor channelColor(int index);
