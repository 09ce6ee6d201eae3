/*
 * Converts raw amplifier answers into the values the measurement views use: a 64-point microphone
 * spectrum in percent, decibel sweep points written into a curve, and per-channel delay, phase and
 * distance from the speaker test.
 */
#include "device/MeasurementConversions.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// An answer too short to hold the word reads as 0 instead of reading past its end.
quint32 answerWord(const UCharBuffer& answer, int offset)
{
    if (answer.size() < offset + 4)
        return 0;
    return qFromLittleEndian<quint32>(answer.constData() + offset);
}

} // namespace

QList<double> micSpectrumFromAnswer(const UCharBuffer& answer)
{
    QList<double> points(kSpectrumPoints, 0.0);
    for (int k = 0; k < kSpectrumLevels; ++k) {
        // Levels start after the unused 8-byte header; a short answer leaves the missing levels at
        // 0.
        const int at = kSpectrumLevelsOffset + k;
        const int level = at < answer.size() ? answer.at(at) : 0;
        // A level of 255 becomes 100 percent, 0 stays 0.
        points[2 * k] = float(level / 255.0 * 100);
    }
    for (int i = 1; i < kSpectrumPoints - 1; i += 2)
        points[i] = (points[i - 1] + points[i + 1]) * 0.5;
    // The last point has no right neighbour, so it takes the mean of points 62 and 61.
    points[kSpectrumPoints - 1] = (points[kSpectrumPoints - 2] + points[kSpectrumPoints - 3]) * 0.5;
    return points;
}

SweepBatch storeSweepBatch(const UCharBuffer& answer, QList<double>& curve)
{
    SweepBatch batch;
    batch.first = answerWord(answer, 0);
    for (int i = 0; i < kSweepBatchValues && batch.first + i < curve.size(); ++i) {
        const quint32 raw = answerWord(answer, 8 + 4 * i);
        // The check runs before a value is stored, so a value with all bits set never reaches the
        // curve.
        if (raw == 0xFFFFFFFFu) {
            batch.bad = true;
            break;
        }
        float value;
        // The 32-bit word is reinterpreted as a float, not converted as an integer.
        std::memcpy(&value, &raw, sizeof value);
        // The three steps amount to 10 * log10(value): 0.01 gives -20 dB, 1 gives 0 dB, and 0
        // gives minus infinity, which fails the range check.
        float db = std::log10(value);
        db = db + 1.0f;
        db = db * 10.0f - 10.0f;
        curve[batch.first + i] = db;
        if (db < -100.0f || db > 0.0f || std::isnan(db)) {
            batch.bad = true;
            break;
        }
    }
    return batch;
}

SpeakerResult speakerResultFrom(float distanceM, float phaseValue)
{
    // Written as a negated greater-than so that a NaN phase, for which every comparison is false,
    // also yields the all-zero result.
    if (!(std::fabs(phaseValue) > 0.02)) // also a value that is not a number
        return {};
    // The delay is the distance in milliseconds of sound travel: 1.7 m gives 1.7 * 1000 / 340 = 5
    // ms.
    return {distanceM * 1000.0 / kSpeedOfSoundMps, phaseValue > 0 ? 180.0 : 0.0, distanceM};
}

double SpeakerResult::value(int k) const
{
    switch (k) {
    case DelayMs:
        return delayMs;
    case PhaseDeg:
        return phaseDeg;
    case DistanceM:
        return distanceM;
    default:
        return 0.0;
    }
}
