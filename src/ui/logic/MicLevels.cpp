/*
 * Converts stored microphone levels and EQ gains to slider positions and back, and the stored mute
 * flag to button state.
 */
#include "ui/logic/MicLevels.h"

#include <cmath>

namespace MicLevels {

namespace {

constexpr double kSlidersPerDb = 2.0;
constexpr double kEqSlidersPerDb = 10.0;
constexpr double kEqZeroBand = 0.1;

} // namespace

int levelSliderValue(double level)
{
    // Truncation goes toward zero: -3.75 dB gives -7 (-3.5 dB), not -8.
    return int(std::trunc(level * kSlidersPerDb));
}

double levelOfSlider(int value)
{
    return value / kSlidersPerDb;
}

int eqSliderValue(double gain)
{
    // -0.25 dB gives floor(-2.0) = -2.
    return int(std::floor(gain * kEqSlidersPerDb + 0.5));
}

double eqGainOfSlider(int value)
{
    return value / kEqSlidersPerDb;
}

double snappedEqGain(double gain)
{
    return gain > -kEqZeroBand && gain < kEqZeroBand ? 0.0 : gain;
}

bool muteChecked(int stored)
{
    return stored == 0;
}

bool micSoundOn(bool muteButtonChecked)
{
    return !muteButtonChecked;
}

} // namespace MicLevels
