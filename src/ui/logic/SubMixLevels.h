#pragma once

#include <QtGlobal>

// The four levels (and off) at which the sub source is mixed in. Widget-free.
namespace SubMixLevels {

struct Level
{
    const char* text; // translated in the sub-mix panel's context
    float gain;       // written level, 0..1
    bool on;          // written switch
};

constexpr int kLevelCount = 5;
// Index 0 is "OFF"; 1..4 are 30 %, 50 %, 80 % and 100 %.
const Level& level(int index);

// The list index that shows a stored level and switch: 0 while the switch is
// off, otherwise the first level whose upper bound (0.31, 0.51, 0.81) the
// stored level stays below, else 100 %.
int indexOf(double gain, bool on);

// What choosing an index writes; an index outside 1..4 writes level 0, off.
const Level& written(int index);

} // namespace SubMixLevels
