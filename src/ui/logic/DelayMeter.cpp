/*
 * Converts delays to slider units and units to lit meter lines. It also builds the meter's line
 * heights from two fixed swells and places each line over the slider.
 */
#include "ui/logic/DelayMeter.h"

#include <array>
#include <cmath>

namespace DelayMeter {

namespace {

// Two swells of ten lines, taken in the order A B A B A.
using Swell = std::array<int, 10>;
constexpr Swell kHighSwell = {2, 6, 9, 11, 13, 13, 11, 9, 6, 2};
constexpr Swell kLowSwell = {2, 4, 6, 7, 8, 8, 7, 6, 4, 2};

} // namespace

int sliderUnits(double ms)
{
    // Adding 0.5 before floor rounds halves up, e.g. 0.125 ms gives 12.5 and then 13.
    return int(std::floor(ms * kUnitsPerMs + 0.5));
}

double delayOfUnits(int units)
{
    // Rounded through float, then widened back to double.
    return float(double(units) / kUnitsPerMs);
}

int litBars(int units)
{
    // Twenty units per line, e.g. 59 units light 2 lines.
    return units / kUnitsPerBar;
}

QList<int> barHeights(double sy)
{
    QList<int> heights;
    // 50 / 10 gives five swells: high, low, high, low, high.
    for (int swell = 0; swell < kBars / int(kHighSwell.size()); ++swell) {
        for (int m : (swell % 2 == 0 ? kHighSwell : kLowSwell))
            heights.append(int(std::floor(m * sy + 0.5)));
    }
    return heights;
}

Line line(int k, int sliderWidth, int sliderHeight, int titleHeight, int barHeight)
{
    const int x = int(double(k) * sliderWidth / kBars);
    const int top = (sliderHeight - barHeight) / 2 + (titleHeight - 1) + 6;
    return {x, top, top + barHeight};
}

} // namespace DelayMeter
