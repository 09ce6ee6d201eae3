// Time of one automatic EQ fit: 400 sweep points, a cabin-like response made of
// ten features, ten bands to a flat target. Prints the median of 20 fits.
#include "BenchStats.h"

#include "model/AutoEqFit.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

// Builds the fit request once, times AutoEqFit::fit on it twenty times, and prints the deviation
// figures from the last run's result.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const double rate = 48000.0;
    AutoEqFit::Request request;
    request.grid = FilterResponse::Grid(20.0, 20000.0, 400, rate);
    FilterResponse::Chain room;
    // Each row gives centre frequency in Hz, gain in dB and Q, in the order
    // FilterResponse::peaking takes them.
    const double features[][3] = {{55, 6, 1.0},   {95, -5, 2.5},   {180, 4, 1.5}, {350, -6, 2.0},
                                  {700, 3, 3.0},  {1300, -4, 1.2}, {2500, 5, 2.2}, {4200, -3, 4.0},
                                  {7500, 4, 1.8}, {12000, -5, 1.0}};
    for (const auto& f : features)
        room.append(FilterResponse::peaking(f[0], f[1], f[2], rate));
    request.measuredDb = request.grid.magnitudeDb(room);
    // The flat target is zero dB at each of the 400 grid points, the same count as the grid.
    request.targetDb = QVector<double>(400, 0.0);
    request.bandBudget = 10;

    std::vector<double> ms;
    AutoEqFit::Result result;
    for (int run = 0; run < 20; ++run) {
        QElapsedTimer timer;
        timer.start();
        result = AutoEqFit::fit(request);
        // Dividing nanoseconds by 1e6 keeps fractions of a millisecond, e.g. 2,350,000 ns gives
        // 2.35 ms.
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    // With twenty times, median takes index 10 of the sorted values.
    std::printf("fit of 400 points, 10 bands: median %.1f ms (min %.1f, max %.1f); "
                "deviation %.2f -> %.2f dB RMS with %d bands\n",
                median(ms), *std::min_element(ms.begin(), ms.end()),
                *std::max_element(ms.begin(), ms.end()), result.rmsBeforeDb, result.rmsAfterDb,
                int(result.bands.size()));
    return 0;
}
