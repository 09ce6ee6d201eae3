#pragma once

#include "model/EqFilterText.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QVector>

// A frequency response as "frequency dB" pairs: the text that measurement
// programs export and import, one pair per line,
//
//   * measured by plim, CH3
//   20.0 -12.5
//   25.1, -10.2
//
// with the two numbers separated by spaces, tabs or a comma, a decimal point,
// and comments after "*" or "#". Used for target curves and for exported
// measurements. Free of widgets.
class ResponseCurve
{
    Q_DECLARE_TR_FUNCTIONS(ResponseCurve)

public:
    struct Point
    {
        double freqHz;
        double db;
    };
    using Problem = EqFilterText::Problem;

    struct Content
    {
        QList<Point> points; // ascending in frequency
        QList<Problem> problems;

        bool isUsable() const { return problems.isEmpty(); }
    };

    static Content parse(const QString& text);
    // One pair per point after a comment line naming what was measured.
    static QString write(const QString& comment, const QList<Point>& points);

    // The curve's level at a frequency: straight lines between the points on a
    // logarithmic frequency axis, the end levels beyond the ends.
    static double levelAt(const QList<Point>& points, double freqHz);

    // Where a frequency lies between two others on a logarithmic axis: 0 at
    // `fromHz`, 1 at `toHz`, held to 0..1 beyond them.
    static double logPosition(double freqHz, double fromHz, double toHz);

    // Built-in targets.
    enum class Target
    {
        Flat,
        // +6 dB below 60 Hz easing to 0 dB at 200 Hz, flat to 1 kHz, then
        // falling evenly in log frequency to -6 dB at 20 kHz.
        Car
    };
    static double targetAt(Target target, double freqHz);
};
