/*
 * Applies the strip's value rules without widgets.
 */
#include "ui/logic/GainStripMath.h"

#include <algorithm>

namespace GainStripMath {

PairValues linkedEdit(PairValues shown, Edited edited, double x, bool linked)
{
    const bool editedA = edited == Edited::A;
    const double delta = x - (editedA ? shown.a : shown.b);
    // Example: shown {2, 5}, A set to 4 while linked moves B by 2, giving {4, 7}.
    const double partner = (editedA ? shown.b : shown.a) + (linked ? delta : 0.0);
    return editedA ? PairValues{x, partner} : PairValues{partner, x};
}

double clampToWholeRange(double value, double minimum, double maximum)
{
    return std::clamp(value, double(int(minimum)), double(int(maximum)));
}

bool boxShown(int box, int outputCount)
{
    // Box 3 needs channel 4 to be below outputCount.
    return box >= 1 && 2 * box - 2 < outputCount;
}

} // namespace GainStripMath
