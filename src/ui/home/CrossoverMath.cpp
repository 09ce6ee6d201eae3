/*
 * Implements the crossover value mappings as stateless functions. They cover slope buttons and the
 * stored order, the log2 frequency knob, the per-model family and switch-on rules, and which
 * filters each mode runs.
 */
#include "ui/home/CrossoverMath.h"

#include "device/ModelTable.h"
#include "ui/controls/KnobGeometry.h"

#include <algorithm>
#include <cmath>

namespace CrossoverMath {

namespace {

constexpr int kKnobSteps = 1000;

} // namespace

int slopeOfButton(int id)
{
    // Id 0 gives -6 and id 7 gives -48.
    return -6 * (id + 1);
}

int buttonOfOrder(double order)
{
    // Written as a negated range test so that NaN, for which every comparison is false, also
    // returns -1; order 2.7 gives button 1 and order 9.0 gives -1.
    if (!(order >= 1.0 && order < kSlopeButtons + 1.0))
        return -1;
    return int(order - 1.0);
}

KnobScale knobScale(double freqMin, double freqMax)
{
    // log2 computed as a ratio of natural logs. For example, 20 Hz to 20000 Hz gives a range of
    // about 4.32 to 14.29, with a step of about 0.00997.
    const double minimum = std::log(freqMin) / std::log(2.0);
    const double maximum = std::log(freqMax) / std::log(2.0);
    return {minimum, maximum, (maximum - minimum) / kKnobSteps};
}

double knobValueOfFrequency(double freqHz)
{
    // Garbled stored frequencies (0, negative) show at the bottom of the scale.
    return std::log(std::max(freqHz, 1.0)) / std::log(2.0);
}

int frequencyOfKnobValue(double value)
{
    // For example, value 10 gives 1024 Hz and value 10.5 gives 1448 Hz after rounding 1448.15.
    return int(legacyRound(std::pow(2.0, value)));
}

bool isSingleFamilyModel(unsigned modelCode)
{
    return ModelTable::has(modelCode, ModelTable::SingleCrossoverFamily);
}

int familyCount(unsigned modelCode)
{
    return isSingleFamilyModel(modelCode) ? 1 : kFamilies;
}

int switchOnOrder(unsigned modelCode)
{
    return isSingleFamilyModel(modelCode) ? 2 : 1;
}

Mode modeOf(bool highPass, bool lowPass)
{
    // Both running is tested first, so band-pass wins over the single-filter modes.
    if (highPass && lowPass)
        return BandPass;
    if (highPass)
        return HighPass;
    return lowPass ? LowPass : Off;
}

bool highPassOn(Mode mode)
{
    return mode == HighPass || mode == BandPass;
}

bool lowPassOn(Mode mode)
{
    return mode == LowPass || mode == BandPass;
}

} // namespace CrossoverMath
