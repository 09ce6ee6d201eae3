#pragma once

#include <algorithm>
#include <vector>

// The middle value of a set of measurements (the upper one of the two middle
// values for an even count); the set must not be empty.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
