/*
 * Maps between the five sub-mix choices and the stored gain and switch. level() reads the fixed
 * table, indexOf() rounds a stored pair to the choice that shows it, and written() gives the pair
 * that a choice stores.
 */
#include "ui/logic/SubMixLevels.h"

#include <QtGlobal>

#include <array>

namespace SubMixLevels {

namespace {

constexpr std::array<Level, kLevelCount> kLevels = {{
    {QT_TRANSLATE_NOOP("SubMixPanel", "OFF"), 0.0f, false},
    {QT_TRANSLATE_NOOP("SubMixPanel", "30%"), 0.3f, true},
    {QT_TRANSLATE_NOOP("SubMixPanel", "50%"), 0.5f, true},
    {QT_TRANSLATE_NOOP("SubMixPanel", "80%"), 0.8f, true},
    {QT_TRANSLATE_NOOP("SubMixPanel", "100%"), 1.0f, true},
}};

// Upper bounds of the stored level shown as 30 %, 50 % and 80 %.
constexpr std::array<double, 3> kShownBelow = {0.31, 0.51, 0.81};

} // namespace

const Level& level(int index)
{
    // at() throws std::out_of_range for any index outside 0..4; a negative index wraps to a huge
    // size_t and is refused the same way.
    return kLevels.at(std::size_t(index));
}

int indexOf(double gain, bool on)
{
    if (!on)
        return 0;
    for (std::size_t i = 0; i < kShownBelow.size(); ++i) {
        // Example: a stored 0.5 is below 0.51 and gives index 2, shown as 50 %; 0.9 passes all
        // three bounds and falls through to 100 %.
        if (gain < kShownBelow[i])
            return int(i) + 1;
    }
    return kLevelCount - 1;
}

const Level& written(int index)
{
    // The range check comes before level(), so written() never reaches the exception in at().
    return index >= 1 && index < kLevelCount ? level(index) : level(0);
}

} // namespace SubMixLevels
