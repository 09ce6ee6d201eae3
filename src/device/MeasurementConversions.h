#pragma once

#include "base/UCharBuffer.h"

#include <QList>

#include <cmath>

constexpr int kSpectrumPoints = 64;
constexpr int kSpectrumLevels = 32;
constexpr int kSpectrumLevelsOffset = 8; // the answer's first 8 bytes are not used
constexpr int kSweepPoints = 400;
constexpr int kSweepBatchValues = 10;
constexpr double kSweepInitialDb = 50.0;
// The frequencies of the sweep points. The amplifier does not report them; the
// points are taken as spaced evenly on a logarithmic axis from 20 Hz to 20 kHz
// (point j at 20 x 1000^(j / 399) Hz). This is the one place to correct when a
// real amplifier is found to sweep differently.
constexpr double kSweepFirstHz = 20.0;
constexpr double kSweepLastHz = 20000.0;
inline double sweepPointHz(int j)
{
    return kSweepFirstHz * std::pow(kSweepLastHz / kSweepFirstHz, double(j) / (kSweepPoints - 1));
}
constexpr double kSpeedOfSoundMps = 340.0;

// The 64 display points of the microphone spectrum (percent) from the answer
// of a spectrum read: the 32 levels (0..255) go to the even points, every odd
// point lies halfway between its neighbours, the last one between the two
// before it.
QList<double> micSpectrumFromAnswer(const UCharBuffer& answer);

// One answer of a sweep poll: the index of its first point and whether any of
// its values was unusable.
struct SweepBatch
{
    qint64 first = 0;
    bool bad = false;
};

// Stores the answer's values (10 x log10 of each) as points first.. of the
// curve, as far as the curve reaches. A value with all bits set, or a level
// below -100 dB, above 0 dB or not a number makes the batch bad.
SweepBatch storeSweepBatch(const UCharBuffer& answer, QList<double>& curve);

// Result of the speaker test for one output channel.
struct SpeakerResult
{
    // The values by number, as the model facade hands them out.
    enum Value
    {
        DelayMs = 0,
        PhaseDeg = 1,
        DistanceM = 2
    };

    double delayMs = 0.0;
    double phaseDeg = 0.0;
    double distanceM = 0.0;

    // Value k; 0 for any other number.
    double value(int k) const;
};

// From the measured distance (metres) and phase value: the delay sound needs
// at 340 m/s, the phase as 180 or 0 degrees by its sign. A phase value within
// +-0.02 means no usable signal: all three are 0.
SpeakerResult speakerResultFrom(float distanceM, float phaseValue);
