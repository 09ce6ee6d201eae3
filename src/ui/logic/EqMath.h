#pragma once

#include <QList>
#include <QRect>

// Value mappings and placements of the EQ band editor and the EQ controller,
// free of widgets.
namespace EqMath {

// Band filter types in the order of the type box, with their stored codes.
struct BandType
{
    const char* text; // translated in context EQSlider
    int code;
};
const QList<BandType>& bandTypes();
// Type box index of a stored code; -1 for a code the box does not know.
int typeIndexOfCode(int code);
// Stored code of a type box index; -1 outside the list.
int codeOfTypeIndex(int index);
// The type box is highlighted for every type but the first (peaking).
bool isTypeHighlighted(int index);

// On/off indicator state: 2 (red) when the band is off, 0 (white) when it is
// on and its shown gain lies strictly between -0.1 and 0.1 dB, 1 (green) else.
enum Indicator
{
    Flat = 0,
    Active = 1,
    Off = 2
};
Indicator indicatorOf(bool on, double shownGain);

// Places of the children of one band column of the given size; d = trunc(16 sy)
// is the row height and f = trunc(3 sy) the gap.
struct ColumnLayout
{
    QRect indicator;
    QRect typeBox;
    QRect gainEdit;
    QRect slider;
    QRect freqEdit;
    QRect qEdit;
};
ColumnLayout columnLayout(int width, int height, double sy);

// Gap between the band columns when `columns` columns and their gaps share
// `room` pixels: the nominal gap where every column keeps the width its widest
// number needs (`columnNeed`), narrower where the room is short, and never
// below one pixel, so that the columns get all the room there is.
int columnSpacing(int room, int columns, int columnNeed, int nominal);

// Places of the dB ruler's texts for a widget of the given size, font height h
// and scale sy: the row captions and one label per dB value.
struct RulerLabel
{
    QRect rect;
    int dB;
};
struct RulerLayout
{
    QRect type;
    QRect dB;
    QRect freq;
    QRect q;
    QList<RulerLabel> labels;
};
RulerLayout rulerLayout(int width, int height, int fontHeight, double sy, int minimum,
                        int maximum, int step);

// Bypass switch shown for all channels: checked when every channel is
// bypassed, unchecked when none is, unchanged (-1) for a mixture.
int bypassAllState(const QList<bool>& bypassed);

// Cell of channel switch j in the controller's grid: odd channels in row 0,
// even ones in row 1, two channels per column.
QPoint channelSwitchCell(int channel);

} // namespace EqMath
