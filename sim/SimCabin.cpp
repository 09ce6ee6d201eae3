#include "SimCabin.h"

#include "model/FilterResponse.h"
#include "model/ResponseCurve.h"

#include <algorithm>
#include <cmath>

namespace SimCabin {
namespace {

constexpr double kMicrophoneLevelDb = -40.0;
constexpr double kBassRiseDb = 8.0;
constexpr double kBassRiseFullHz = 40.0;
constexpr double kBassRiseEndHz = 160.0;
constexpr double kTrebleRollOffDb = -4.0;
constexpr double kTrebleRollOffStartHz = 5000.0;
constexpr double kTrebleRollOffEndHz = 20000.0;
constexpr double kMicrophoneMoveDb = 0.3;
// The quietest and loudest level a sweep answer may carry.
constexpr double kFloorDb = -99.0;
constexpr double kCeilingDb = -1.0;

// Cabin features: a resonance, a dip and a presence peak, each moved a
// little further up for every channel.
struct Feature
{
    double freqHz;
    double stepPerChannel;
    double gainDb;
    double q;
};
constexpr Feature kFeatures[] = {
    {90.0, 1.09, 6.0, 2.5},
    {600.0, 1.12, -5.0, 1.4},
    {2500.0, 1.08, 4.0, 2.0},
};
// The features' shapes are those of peaking filters at this rate, whatever the
// model's rate: the cabin is not part of the amplifier.
constexpr double kFeatureRateHz = 192000.0;

// A channel's filters as the amplifier runs them: crossovers in the family
// their Q carries.
FilterResponse::ChannelFilters filtersOf(const ChannelParams& channel)
{
    FilterResponse::ChannelFilters filters;
    filters.eqBypassed = channel.eqBypass != 0.0f;
    for (int band = 0; band < kEqBands; ++band) {
        const FilterParams& f = channel.filters[band];
        filters.bands.append({int(f.freqHz), double(f.gainDb), double(f.q), int(f.type),
                              f.enable != 0.0f});
    }
    const auto crossoverOf = [](const FilterParams& f) {
        const float order = std::isfinite(float(f.enable)) ? std::round(float(f.enable)) : 0.0f;
        return FilterResponse::Crossover{
            double(f.freqHz), int(std::clamp(order, 0.0f, float(FilterResponse::kMaxOrder))),
            FilterResponse::familyOfQ(double(f.q))};
    };
    filters.highPass = crossoverOf(channel.filters[kEqBands]);
    filters.lowPass = crossoverOf(channel.filters[kEqBands + 1]);
    return filters;
}

} // namespace

double cabinDb(int channelIndex, double freqHz, quint32 sweepNumber)
{
    const double bass = ResponseCurve::logPosition(freqHz, kBassRiseFullHz, kBassRiseEndHz);
    double db = kBassRiseDb * (1.0 + std::cos(M_PI * bass)) / 2.0;
    db += kTrebleRollOffDb *
          ResponseCurve::logPosition(freqHz, kTrebleRollOffStartHz, kTrebleRollOffEndHz);
    FilterResponse::Chain features;
    for (const Feature& f : kFeatures)
        features.append(FilterResponse::peaking(f.freqHz * std::pow(f.stepPerChannel, channelIndex),
                                                f.gainDb, f.q, kFeatureRateHz));
    db += FilterResponse::magnitudeDbAt(features, freqHz, kFeatureRateHz);
    db += kMicrophoneMoveDb * std::sin(2.3 * std::log2(freqHz) + 1.7 * sweepNumber + channelIndex);
    return db;
}

double sweepLevelDb(const ChannelParams& channel, int channelIndex, double freqHz,
                    double sampleRateHz, quint32 sweepNumber)
{
    const FilterResponse::Chain chain = FilterResponse::chainOf(filtersOf(channel), sampleRateHz);
    const double db = kMicrophoneLevelDb + cabinDb(channelIndex, freqHz, sweepNumber) +
                      FilterResponse::magnitudeDbAt(chain, freqHz, sampleRateHz);
    return std::clamp(db, kFloorDb, kCeilingDb);
}

} // namespace SimCabin
