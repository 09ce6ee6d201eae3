/*
 * Checks how EqDisplayMath places the EQ picture on a 900 x 260 panel. It covers the plot's edges
 * and scale, a crossover's roll-off, a band's bump, the summed curve with one value per plot
 * column, and handles with their hit square. It also checks drag positions mapped back to
 * frequency and gain. Levels are read back from pixel offsets through dbOf, so every expectation
 * is stated in dB. Each filter set starts flat, with every filter disabled, and a test turns on
 * only what it checks.
 */
#include "ui/logic/CrossoverMath.h"
#include "ui/logic/EqDisplayMath.h"

#include <QtTest>

#include <cmath>

using namespace EqDisplayMath;

namespace {

// The 900 x 260 panel at scale 1.
Plot examplePlot()
{
    return Plot::of(QSize(900, 260), 1.0, 1.0);
}

Filters flatFilters()
{
    // Every filter's enable is 0, so curveOf gives the flat 0 dB line until a test sets one
    // filter.
    Filters filters(kFilters);
    for (Filter& f : filters)
        f.enable = 0.0;
    return filters;
}

// Drawn level in dB of a pixel offset from the 0 dB line.
double dbOf(const Plot& plot, double offset)
{
    // Offsets grow downward, so a negative offset is a boost: at 6 px per dB, an offset of -36
    // reads as +6 dB.
    return -offset / plot.pxPerDb;
}

Filter highPass1k(int family)
{
    // The fields are taken as gain, frequency, Q and enable: a corner at -24 dB and 1 kHz, with
    // the Q of the given family and 4.0 in the enable slot.
    return {-24.0, 1000, CrossoverMath::qOfFamily(family), 4.0};
}

} // namespace

class TestEqDisplayMath : public QObject
{
    Q_OBJECT
private slots:
    void examplePlotPlaces()
    {
        const Plot p = examplePlot();
        QCOMPARE(p.left, 60);
        QCOMPARE(p.right, 856);
        QCOMPARE(p.pxPerDb, 6.0);
        QCOMPARE(p.zeroY, 112.0);
        // The plot is 796 px wide, from 60 to 856. At 85.528 px per octave, with 20 kHz on the
        // right edge, the 9.97 octaves down to 20 Hz end at x 3.6, left of the plot's left edge.
        QVERIFY(std::abs(p.pxPerOctave - 85.528) < 0.001);
        QVERIFY(std::abs(p.x20 - 3.6) < 0.05);
        QVERIFY(std::abs(p.x(20000) - p.right) < 1e-9);
        QCOMPARE(p.y(0), p.zeroY);
        QCOMPARE(p.y(kGainBottom), double(p.bottom));
    }

    void highPassLevels_data()
    {
        QTest::addColumn<double>("freq");
        QTest::addColumn<double>("dB");
        QTest::addColumn<double>("tolerance");
        // The -24 dB roll-off rises from its corner at 1 kHz to 0 dB near 1683 Hz and stays
        // exactly there above it. Below the corner it keeps falling, to about -95 dB at 594 Hz.
        QTest::newRow("zero point") << 1683.0 << 0.0 << 0.05;
        QTest::newRow("-6 dB") << 1297.0 << -6.0 << 0.1;
        QTest::newRow("corner") << 1000.0 << -24.0 << 1e-4;
        QTest::newRow("below") << 594.0 << -95.0 << 1.0;
        QTest::newRow("above the zero point") << 5000.0 << 0.0 << 0.0;
    }
    void highPassLevels()
    {
        QFETCH(double, freq);
        QFETCH(double, dB);
        QFETCH(double, tolerance);
        const Plot p = examplePlot();
        const auto r = rollOffOf(p, kHighPassFilter, highPass1k(0));
        // The result converts to bool and is checked before offsetAt is read through it.
        QVERIFY(r);
        QVERIFY2(std::abs(dbOf(p, r->offsetAt(p.x(freq))) - dB) <= tolerance,
                 qPrintable(QString::number(dbOf(p, r->offsetAt(p.x(freq))))));
    }

    // The steeper family constant puts the zero point farther from the corner:
    // P / 25 > P / 30 > P / 38.
    void familyZeroPoints()
    {
        const Plot p = examplePlot();
        QList<double> zeroPoints;
        // Families are taken in the order 1, 0, 2, so the distance from the corner to the zero
        // point must grow through the list.
        for (int family : {1, 0, 2}) {
            const auto r = rollOffOf(p, kHighPassFilter, highPass1k(family));
            // The roll-off's last column minus the corner's x is its width in pixels from the
            // corner to the zero point.
            zeroPoints.append(r->lastColumn() - p.x(1000));
        }
        QVERIFY(zeroPoints[0] < zeroPoints[1]);
        QVERIFY(zeroPoints[1] < zeroPoints[2]);
        QCOMPARE(widthDivisor(CrossoverMath::qOfFamily(2)), 25);
    }

    void lowPassMirrorsHighPass()
    {
        const Plot p = examplePlot();
        // The low-pass mirrors the high-pass: -24 dB at its 1 kHz corner and nothing at 500 Hz,
        // below it.
        const auto r = rollOffOf(p, kLowPassFilter, {-24.0, 1000, CrossoverMath::qOfFamily(0), 4.0});
        QVERIFY(std::abs(dbOf(p, r->offsetAt(p.x(1000))) + 24.0) < 1e-4);
        QCOMPARE(r->offsetAt(p.x(500)), 0.0);
    }

    void bandBump_data()
    {
        QTest::addColumn<double>("freq");
        QTest::addColumn<double>("dB");
        // A +6 dB band at 1 kHz with Q 1 falls back to exactly 0 dB one octave away on either
        // side, at 500 and 2000 Hz, and stays at 0 beyond.
        QTest::newRow("lower edge") << 500.0 << 0.0;
        QTest::newRow("centre") << 1000.0 << 6.0;
        QTest::newRow("upper edge") << 2000.0 << 0.0;
        QTest::newRow("outside") << 4000.0 << 0.0;
    }
    void bandBump()
    {
        QFETCH(double, freq);
        QFETCH(double, dB);
        const Plot p = examplePlot();
        const auto b = bumpOf(p, {6.0, 1000, 1.0, 1.0}, 0.7, 9.0);
        QVERIFY(b);
        QVERIFY(std::abs(dbOf(p, b->offsetAt(p.x(freq))) - dB) < 1e-6);
    }

    void curveAddsBandsAndCrossovers()
    {
        const Plot p = examplePlot();
        Filters filters = flatFilters();
        // Only band 15 is active. The curve has one value per column from left to right inclusive,
        // which is 797 values here.
        filters[15] = {6.0, 1000, 1.0, 1.0};
        const QVector<double> ys = curveOf(p, filters, 0.7, 9.0);
        QCOMPARE(ys.size(), p.right - p.left + 1);
        // Turns the 1 kHz position into an index into ys by rounding to a column and subtracting
        // the plot's left edge.
        const int centre = int(std::lround(p.x(1000))) - p.left;
        QVERIFY(std::abs(dbOf(p, ys[centre] - p.zeroY) - 6.0) < 0.01);
        // The bump is 0 dB more than an octave from 1 kHz, so both ends of the curve lie on the 0
        // dB line.
        QCOMPARE(ys.first(), p.zeroY);
        QCOMPARE(ys.last(), p.zeroY);
    }

    // A band that is off adds nothing but keeps its handle at its stored place.
    void bandOffHasHandleButNoBump()
    {
        const Plot p = examplePlot();
        Filters filters = flatFilters();
        filters[15] = {6.0, 1000, 1.0, 0.0};
        for (double y : curveOf(p, filters, 0.7, 9.0))
            QCOMPARE(y, p.zeroY);
        QVERIFY(hasHandle(15, filters[15]));
        QCOMPARE(handleCentre(p, 15, filters[15]), QPointF(p.x(1000), p.y(6.0)));
    }

    void crossoverOffHasNoHandle()
    {
        const Plot p = examplePlot();
        Filter crossover = highPass1k(0);
        QVERIFY(hasHandle(kHighPassFilter, crossover));
        // A crossover's handle sits on the 0 dB line at its corner frequency, not at its -24 dB
        // gain.
        QCOMPARE(handleCentre(p, kHighPassFilter, crossover), QPointF(p.x(1000), p.zeroY));
        crossover.enable = 0.0;
        // Unlike a band, a crossover with enable 0 loses its handle.
        QVERIFY(!hasHandle(kHighPassFilter, crossover));
        Filters filters = flatFilters();
        filters[kHighPassFilter] = crossover;
        for (double y : curveOf(p, filters, 0.7, 9.0))
            QCOMPARE(y, p.zeroY);
    }

    // Values from the amplifier, scene files or unused channels that would
    // take the logarithm of a value that is not positive, or are not numbers,
    // still give a finite curve over the plot's columns.
    void badValuesGiveFiniteCurve_data()
    {
        QTest::addColumn<double>("gain");
        QTest::addColumn<int>("freq");
        QTest::addColumn<double>("q");
        // Each row puts one bad value in every filter at once: a Q of 0 or below, a frequency of 0
        // or below, not a number, infinite, or beyond 20 kHz.
        const double nan = std::nan("");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("Q 0.5") << 6.0 << 1000 << 0.5;
        QTest::newRow("Q 0") << 6.0 << 1000 << 0.0;
        QTest::newRow("Q negative") << 6.0 << 1000 << -3.0;
        QTest::newRow("frequency 0") << 6.0 << 0 << 1.0;
        QTest::newRow("frequency negative") << 6.0 << -500 << 1.0;
        QTest::newRow("frequency huge") << 6.0 << 2000000000 << 1.0;
        QTest::newRow("Q not a number") << 6.0 << 1000 << nan;
        QTest::newRow("gain infinite") << inf << 1000 << 1.0;
    }
    void badValuesGiveFiniteCurve()
    {
        QFETCH(double, gain);
        QFETCH(int, freq);
        QFETCH(double, q);
        const Plot p = examplePlot();
        Filters filters = flatFilters();
        for (int band = 0; band < kFilters; ++band)
            filters[band] = {gain, freq, q, band < kHighPassFilter ? 1.0 : 4.0};
        const QVector<double> ys = curveOf(p, filters, 0.7, 9.0);
        QCOMPARE(ys.size(), p.right - p.left + 1);
        for (double y : ys)
            QVERIFY(std::isfinite(y));
        const QPointF centre = handleCentre(p, 0, filters[0]);
        QVERIFY(std::isfinite(centre.x()) && std::isfinite(centre.y()));
    }

    void hitSquare_data()
    {
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<bool>("hit");
        // At scale 1 the hit square reaches 5 px on each side, edges included: (105, 45) hits,
        // while 105.5 across or 55.5 down misses.
        QTest::newRow("centre") << QPointF(100, 50) << true;
        QTest::newRow("corner") << QPointF(105, 45) << true;
        QTest::newRow("right of it") << QPointF(105.5, 50) << false;
        QTest::newRow("below it") << QPointF(100, 55.5) << false;
    }
    void hitSquare()
    {
        QFETCH(QPointF, press);
        QFETCH(bool, hit);
        QCOMPARE(hitsHandle(QPointF(100, 50), press, 1.0), hit);
    }

    void dragTargets_data()
    {
        QTest::addColumn<double>("px");
        QTest::addColumn<double>("py");
        QTest::addColumn<int>("freq");
        QTest::addColumn<double>("gain");
        const Plot p = examplePlot();
        QTest::newRow("1 kHz, 0 dB") << p.x(1000) << p.zeroY << 1000 << 0.0;
        QTest::newRow("2 kHz, +3 dB") << p.x(2000) << p.y(3) << 2000 << 3.0;
        // Positions outside the plot are held to the limits passed in: up and left give 20 Hz and
        // +12 dB, down and right give 20 kHz and -18 dB.
        QTest::newRow("left and above the plot") << -200.0 << -300.0 << 20 << 12.0;
        QTest::newRow("right and below the plot") << 5000.0 << 900.0 << 20000 << -18.0;
    }
    void dragTargets()
    {
        QFETCH(double, px);
        QFETCH(double, py);
        QFETCH(int, freq);
        QFETCH(double, gain);
        const Plot p = examplePlot();
        // Truncation: allow the pixel mapping to land a hair below a whole Hz.
        QVERIFY(std::abs(dragFrequency(p, px, 20, 20000) - freq) <= 1);
        QVERIFY(std::abs(dragGain(p, py, -18, 12) - gain) < 1e-9);
    }
};

QTEST_MAIN(TestEqDisplayMath)
#include "tst_eqdisplaymath.moc"
