#pragma once

#include "model/FilterResponse.h"

#include <QString>
#include <QVector>

// Fits peaking EQ bands to a measured frequency response so that the response
// with them follows a target curve, the way room-measurement programs do it:
// take the channel's present EQ bands out of the measurement (the raw
// response), smooth it, bring the target to the raw response's level, then
// place bands one at a time where the remaining error is largest and refine
// all bands together with a damped least-squares search. Free of widgets.
namespace AutoEqFit {

struct Band
{
    double freqHz = 1000.0;
    double gainDb = 0.0;
    double q = 1.0;
};

struct Limits
{
    double minGainDb = -12.0; // deepest cut
    double maxGainDb = 6.0;   // highest boost
    double minQ = 0.7;
    double maxQ = 9.0;
};

struct Request
{
    // The measurement's frequencies (log-spaced) and the filters' sample rate.
    FilterResponse::Grid grid;
    // Level at every grid point; points that are not finite were not measured.
    QVector<double> measuredDb;
    // The channel's filters while it was measured: its EQ bands are taken out.
    FilterResponse::ChannelFilters present;
    // Target at every grid point; only its shape counts, its level is free.
    QVector<double> targetDb;
    double fromHz = 40.0;
    double toHz = 16000.0;
    int bandBudget = 8;
    Limits limits;
};

struct Result
{
    // Why nothing could be fitted (translated); empty when the fit worked.
    QString refusal;
    // The bands, frequencies rounded to whole hertz as the amplifier keeps them.
    QVector<Band> bands;
    // Per grid point: the target at the level of the measurement without its
    // EQ bands (smoothed); that measurement with the fitted bands.
    QVector<double> targetDb;
    QVector<double> predictedDb;
    // Root mean square deviation from the target over the range, in dB: of the
    // channel as measured (smoothed), and with the fitted bands in place of its
    // present ones. Narrow dips that are left alone do not count.
    double rmsBeforeDb = 0.0;
    double rmsAfterDb = 0.0;

    bool ok() const { return refusal.isEmpty(); }
};

Result fit(const Request& request);

// The target moved to the level of the measurement (smoothed as the fit
// smooths it) that fits it best over the range (least squares).
QVector<double> alignedTarget(const FilterResponse::Grid& grid, const QVector<double>& measuredDb,
                              const QVector<double>& targetDb, double fromHz, double toHz);
// Root mean square deviation of a measurement, smoothed as the fit smooths it,
// from the target at the measurement's level (least squares), over the range;
// NaN when the range holds no measured point.
double deviationDb(const FilterResponse::Grid& grid, const QVector<double>& measuredDb,
                   const QVector<double>& targetDb, double fromHz, double toHz);

// A boost narrower than this many octaves at half its gain is not used, and a
// dip this narrow is left alone: boosting a room's null wastes power and does
// not fill it.
constexpr double kNarrowestBoostOctaves = 1.0 / 3.0;
// Smoothing window of the raw response, in octaves.
constexpr double kSmoothingOctaves = 1.0 / 6.0;

// Mean of the finite values within +-octaves/2 of every point (NaN where there
// are none).
QVector<double> smoothed(const FilterResponse::Grid& grid, const QVector<double>& db,
                         double octaves);
// The Q of a peaking band whose half-gain edges lie the given octaves apart.
double qForOctaves(double octaves);

} // namespace AutoEqFit
