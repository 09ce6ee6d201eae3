#pragma once

#include "model/FilterResponse.h"

#include <QList>

// Value mappings of the crossover boxes, free of widgets.
//
// The frequency knob turns on a base-2 logarithmic scale: its value is log2 of
// the frequency. A crossover's slope order is its filter record's `enable`
// (slope = 6 x order dB per octave, 0 = off); its filter family is carried in Q.
namespace CrossoverMath {

// Slope buttons "6" .. "48", indexed by button id.
constexpr int kSlopeButtons = 8;
// Slope in dB per octave of a slope button (negative: -6 for id 0 ... -48 for id 7).
int slopeOfButton(int id);
// The button showing a stored slope order: trunc(order - 1) for an order in
// 1 .. 8 (fractions included); -1 (none) for anything else, a value that is
// not a number included.
int buttonOfOrder(double order);

// Knob range [log2 fMin, log2 fMax] and its step, one thousandth of the span.
struct KnobScale
{
    double minimum;
    double maximum;
    double singleStep;
};
KnobScale knobScale(double freqMin, double freqMax);
// Knob value showing a frequency.
double knobValueOfFrequency(double freqHz);
// Frequency of a knob value, rounded to whole Hz (halves away from zero).
int frequencyOfKnobValue(double value);

// Filter families (0 Butterworth, 1 Bessel, 2 Linkwitz) and the Q that carries
// them are the filter response's rule.
using FilterResponse::familyOfQ;
using FilterResponse::kFamilies;
using FilterResponse::qOfFamily;

// Models offering only the Butterworth family, whose crossovers start at
// 12 dB per octave.
bool isSingleFamilyModel(unsigned modelCode);
// The families offered on a model.
int familyCount(unsigned modelCode);
// Slope order a crossover is switched on with on a model.
int switchOnOrder(unsigned modelCode);

// Crossover button state: which of the two filters run.
enum Mode
{
    HighPass = 0,
    LowPass = 1,
    BandPass = 2,
    Off = 3
};
Mode modeOf(bool highPassOn, bool lowPassOn);
bool highPassOn(Mode mode);
bool lowPassOn(Mode mode);

} // namespace CrossoverMath
