#pragma once

#include <QList>

// The delay page's slider units and its bar meter, free of widgets. The
// slider counts hundredths of a millisecond; the meter is fifty vertical
// lines under the row's title, one lit per 0.2 ms.
namespace DelayMeter {

constexpr int kBars = 50;
constexpr int kUnitsPerMs = 100;
constexpr int kUnitsPerBar = 20;

// Slider position of a delay: hundredths of a millisecond, halves rounded up.
int sliderUnits(double ms);
// Delay of a slider position, rounded to single precision as it is stored.
double delayOfUnits(int units);

// Lines lit for a slider position.
int litBars(int units);

// Heights of the fifty lines at vertical scale factor sy.
QList<int> barHeights(double sy);

// One line: its column and its vertical extent (top, and top + height).
struct Line
{
    int x;
    int top;
    int bottom;
};
// Line k of a meter drawn over a slider of this size, under a title of this
// height.
Line line(int k, int sliderWidth, int sliderHeight, int titleHeight, int barHeight);

} // namespace DelayMeter
