/*
 * Checks the pure layout and averaging helpers behind the measurement page, using worked numbers
 * on fixed widget sizes. SpectrumAxes::forSize is the common starting point: the bars, sweep x
 * positions, sweep curve and label boxes are all computed from the axes it returns, so one 800 x
 * 300 chart at scale 1 runs through most cases. SpectrumAverager keeps a moving window of spectra
 * whose length follows the averaging id. ScanBoxLayout, SpeakerMap and StateBoxLayout split
 * smaller boxes into areas. Each _data function feeds rows to the test of the same name.
 */
#include "ui/logic/SpeakerMapGeometry.h"
#include "ui/logic/SpectrumGeometry.h"

#include <QtTest>

#include <cmath>
#include <limits>

// Chart axes, bars, sweep curve, labels, averaging and the speaker map,
// checked with worked numbers at scale 1.
class TestMeasureGeometry : public QObject
{
    Q_OBJECT
private slots:
    void axesFrequencyMapping_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("x");
        // 800 x 300 chart: plot 50..790, offset 300, 1040 px over log2(20000).
        QTest::newRow("20 Hz") << 20.0 << 64;
        // 9.966 × 72.79 - 250 ≈ 475.4, which truncates to 475.
        QTest::newRow("1 kHz") << 1000.0 << 475;
        // log2(20000) × pxPerOctave is exactly 1040, and 1040 + 50 - 300 lands on the right edge,
        // 790.
        QTest::newRow("20 kHz on the right edge") << 20000.0 << 790;
    }
    void axesFrequencyMapping()
    {
        QFETCH(double, hz);
        QFETCH(int, x);
        const SpectrumAxes axes = SpectrumAxes::forSize(QSize(800, 300), 1.0, 1.0);
        QCOMPARE(axes.x(hz), x);
        // frequencyAt gets the unrounded position, so it must invert x() to within a millionth of
        // the frequency; the truncated pixel could be off by up to one pixel's worth of frequency.
        QVERIFY(std::abs(axes.frequencyAt(std::log2(hz) * axes.pxPerOctave + axes.left -
                                          axes.offset) -
                         hz) < 1e-6 * hz);
    }

    void axesLevelMapping_data()
    {
        QTest::addColumn<double>("dB");
        QTest::addColumn<double>("y");
        // Plot 5..280: 276 px for 101 dB steps.
        QTest::newRow("-100 dB on the bottom") << -100.0 << 280.0;
        // -50 dB is 50 steps up, about 143.4.
        QTest::newRow("-50 dB") << -50.0 << 280.0 - 50 * 276.0 / 101;
        // 0 dB lands near 6.73 rather than on the plot top 5, because the 276 px are divided by
        // 101 steps, not 100.
        QTest::newRow("0 dB") << 0.0 << 280.0 - 100 * 276.0 / 101;
    }
    void axesLevelMapping()
    {
        QFETCH(double, dB);
        QFETCH(double, y);
        const SpectrumAxes axes = SpectrumAxes::forSize(QSize(800, 300), 1.0, 1.0);
        QCOMPARE(axes.left, 50);
        QCOMPARE(axes.right, 790);
        QCOMPARE(axes.top, 5);
        QCOMPARE(axes.bottom, 280);
        // y() returns a double, so the exact fractional values are compared rather than whole
        // pixels.
        QCOMPARE(axes.y(dB), y);
    }

    void gridTables()
    {
        // Only table sizes and ends are pinned: 26 grid frequencies from 20 to 9000 Hz, 11 dB
        // lines and 13 labelled frequencies.
        QCOMPARE(gridFrequencies().size(), 26);
        QCOMPARE(gridFrequencies().first(), 20);
        QCOMPARE(gridFrequencies().last(), 9000);
        QCOMPARE(dbGridValues().size(), 11);
        QCOMPARE(labelledFrequencies().size(), 13);
    }

    void barsAndHitTest_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("band");
        // Bars 741/64 = 11.578 px apart, each one pixel narrower.
        QTest::newRow("first bar") << QPointF(55, 100) << 0;
        // Bar 1 starts at 50 + 11.578 = 61.58, so x 62 hits it.
        QTest::newRow("second bar") << QPointF(62, 100) << 1;
        // Bar 63 starts at 50 + 63 × 11.578 ≈ 779.4 and ends at 790.
        QTest::newRow("last bar") << QPointF(785, 270) << 63;
        // Points left of x 50 or below the plot bottom 280 belong to no bar and give -1.
        QTest::newRow("left of the plot") << QPointF(40, 100) << -1;
        QTest::newRow("below the plot") << QPointF(100, 295) << -1;
    }
    void barsAndHitTest()
    {
        QFETCH(QPointF, point);
        QFETCH(int, band);
        const QList<QRectF> bars = spectrumBars(SpectrumAxes::forSize(QSize(800, 300), 1, 1));
        QCOMPARE(bars.size(), 64);
        // The 741 px width is 790 - 50 + 1, the plot's inclusive span, and each bar takes the full
        // plot height of 276.
        QCOMPARE(bars.first(), QRectF(50, 5, 741.0 / 64 - 1, 276));
        QCOMPARE(barAt(bars, point), band);
    }

    void barShapeFollowsLevel_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QRectF>("shape");
        const QRectF slot(50, 5, 10.5, 276);
        // Empty part trunc((100 - p) x 2.76); inset by pad 3 at both sides.
        QTest::newRow("full") << 100.0 << QRectF(53, 5, 4.5, 279);
        // 60 × 2.76 = 165.6 truncates to 165, giving a top of 170 and a height of 3 + 276 - 165 =
        // 114.
        QTest::newRow("40 %") << 40.0 << QRectF(53, 5 + 165, 4.5, 3 + 276 - 165);
        // 10 × 2.76 = 27.6 truncates to 27.
        QTest::newRow("90 %") << 90.0 << QRectF(53, 5 + 27, 4.5, 3 + 276 - 27);
    }
    void barShapeFollowsLevel()
    {
        QFETCH(double, percent);
        QFETCH(QRectF, shape);
        QCOMPARE(barShape(QRectF(50, 5, 10.5, 276), percent, 3), shape);
    }

    void sweepPositions()
    {
        const QList<int> xs = sweepXs(SpectrumAxes::forSize(QSize(800, 300), 1, 1));
        // The positions are xs[i] = trunc(i × 741/400 + 50 + 741/800): 400 steps of 1.8525 px
        // across the plot, each set half a step in.
        QCOMPARE(xs.size(), 400);
        QCOMPARE(xs.first(), 50);   // trunc(741/800 + 50)
        QCOMPARE(xs.at(200), 421);  // trunc(1.8525 x 200 + 50.92625)
        // 399 × 1.8525 + 50.926 ≈ 790.07 truncates to the plot's right edge.
        QCOMPARE(xs.last(), 790);
    }

    void sweepCurveOnGridScale_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("lastIndex");
        QTest::addColumn<int>("measured");
        QTest::addColumn<int>("points");
        // All four values lie within the grid's -100..0 dB range.
        const QList<double> measured = {-10.0, -50.0, -100.0, 0.0};
        // The point count is the run of values from index 0 up to lastIndex inclusive and below
        // `measured`, cut short at the first value that cannot be drawn.
        QTest::newRow("all shown") << measured << 3 << 4 << 4;
        // lastIndex is inclusive, so indices 0 and 1 give two points.
        QTest::newRow("shown up to index 1") << measured << 1 << 4 << 2;
        // measured 2 caps the curve at two points even though lastIndex is 3.
        QTest::newRow("unmeasured beyond the filled count") << measured << 3 << 2 << 2;
        QTest::newRow("nothing measured") << measured << 0 << 0 << 0;
        // 50 dB ends the curve after one point, and the -20 that follows does not resume it.
        QTest::newRow("start value is not measured")
            << QList<double>{-10.0, 50.0, -20.0} << 2 << 3 << 1;
        // A NaN ends the curve the same way.
        QTest::newRow("not a number")
            << QList<double>{-10.0, std::numeric_limits<double>::quiet_NaN()} << 1 << 2 << 1;
    }
    void sweepCurveOnGridScale()
    {
        QFETCH(QList<double>, values);
        QFETCH(int, lastIndex);
        QFETCH(int, measured);
        QFETCH(int, points);
        const SpectrumAxes axes = SpectrumAxes::forSize(QSize(800, 300), 1, 1);
        const QList<int> xs = sweepXs(axes);
        const QPolygonF curve = sweepCurve(axes, xs, values, lastIndex, measured);
        QCOMPARE(curve.size(), points);
        for (int j = 0; j < curve.size(); ++j) {
            // Point j takes the x of sweep slot j.
            QCOMPARE(curve.at(j).x(), double(xs.at(j)));
            // The very mapping of the grid lines, not one of its own.
            QCOMPARE(curve.at(j).y(), axes.y(values.at(j)));
        }
    }

    void frequencyTexts_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // With no decimals, whole values print bare, and from 1000 Hz up the unit switches to kHz,
        // so 1000 gives "1kHz".
        QTest::newRow("20 Hz") << 20.0 << 0 << "20Hz";
        QTest::newRow("500 Hz") << 500.0 << 0 << "500Hz";
        QTest::newRow("1 kHz") << 1000.0 << 0 << "1kHz";
        QTest::newRow("20 kHz") << 20000.0 << 0 << "20kHz";
        QTest::newRow("readout below 1 kHz") << 523.44 << 1 << "523.4Hz";
        // 1234.5 Hz is 1.2345 kHz, shown with one decimal as "1.2kHz".
        QTest::newRow("readout in kHz") << 1234.5 << 1 << "1.2kHz";
    }
    void frequencyTexts()
    {
        QFETCH(double, hz);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(frequencyText(hz, decimals), text);
    }

    void labelBoxes_data()
    {
        QTest::addColumn<int>("hz");
        QTest::addColumn<QRect>("box");
        // Text height 12: boxes 40 wide and 13 + 12 high under the plot.
        QTest::newRow("20 Hz centred") << 20 << QRect(44, 280, 40, 25);
        // x(1000) is 475, so the centred box starts at 455.
        QTest::newRow("1 kHz centred") << 1000 << QRect(455, 280, 40, 25);
        // Centred on 790 the box would reach 809, so it is moved left until right() equals 790,
        // which gives 751 + 40 - 1.
        QTest::newRow("20 kHz kept inside the plot") << 20000 << QRect(751, 280, 40, 25);
    }
    void labelBoxes()
    {
        QFETCH(int, hz);
        QFETCH(QRect, box);
        const SpectrumAxes axes = SpectrumAxes::forSize(QSize(800, 300), 1, 1);
        const QRect label = frequencyLabelBox(axes, hz, 1, 1, 12);
        QCOMPARE(label, box);
        QVERIFY(label.right() <= axes.right);
        // The dB label is centred on its grid line: y(-100) is 280, so the top is 274 for a text
        // height of 12, at the left edge 0.
        QCOMPARE(dbLabelBox(axes, -100, 1, 12), QRect(0, 274, 40, 12));
        QCOMPARE(dbText(-100), QStringLiteral("-100dB"));
        QCOMPARE(dbText(0), QStringLiteral("0dB"));
    }

    void averagingWindows_data()
    {
        QTest::addColumn<int>("averagingId");
        QTest::addColumn<int>("window");
        // Ids 0 and 1 share a window of two; from id 1 on, each id adds two more.
        QTest::newRow("S1") << 0 << 2;
        QTest::newRow("S2") << 1 << 2;
        QTest::newRow("S3") << 2 << 4;
        QTest::newRow("S4") << 3 << 6;
        QTest::newRow("S5") << 4 << 8;
        QTest::newRow("S6") << 5 << 10;
    }
    void averagingWindows()
    {
        QFETCH(int, averagingId);
        QFETCH(int, window);
        QCOMPARE(SpectrumAverager::windowLength(averagingId), window);
        // Spectra 1, 2, .. 12 (every point the same): the mean of the last
        // `window` of them.
        SpectrumAverager averager;
        QList<double> mean;
        for (int n = 1; n <= 12; ++n)
            mean = averager.add(QList<double>(64, n), averagingId);
        // After twelve adds the store is capped at the window, since no window is longer than 12.
        QCOMPARE(averager.size(), window);
        QCOMPARE(mean.size(), 64);
        // The mean of the last w values ending at 12 is 12 - (w - 1)/2; with w = 4, (9 + 10 + 11 +
        // 12)/4 = 10.5.
        QCOMPARE(mean.first(), 12.0 - (window - 1) / 2.0);
    }

    void averagingWindowShrinksAndGrows()
    {
        SpectrumAverager averager;
        // Ten equal spectra fill the ten-deep window of id 5.
        for (int n = 0; n < 10; ++n)
            averager.add(QList<double>(64, 10.0), 5);
        QCOMPARE(averager.size(), 10);
        // Switching to id 0 in the same add trims the store to two, keeping the newest: (10 +
        // 40)/2 = 25 at every point, here point 7.
        const QList<double> mean = averager.add(QList<double>(64, 40.0), 0);
        QCOMPARE(averager.size(), 2);
        QCOMPARE(mean.at(7), 25.0);
    }

    void scanBoxAreas()
    {
        const ScanBoxLayout areas = ScanBoxLayout::forSize(QSize(120, 30), 1, 1);
        // The 120 x 30 box has margins of 3 at the sides and 2 at top and bottom, with 6 px gaps:
        // the number spans 3..27, the button 34..102 and the dot 109..116.
        QCOMPARE(areas.number, QRect(3, 2, 25, 26));
        QCOMPARE(areas.button, QRect(34, 2, 69, 26));
        QCOMPARE(areas.dot, QRect(109, 2, 8, 26));
    }

    void usableDistances_data()
    {
        QTest::addColumn<double>("metres");
        QTest::addColumn<bool>("usable");
        QTest::newRow("3.4 m") << 3.4 << true;
        // Zero counts as usable, and so does 15 m, beyond the map's 10 m reach; only negative,
        // non-finite and 1.0e6 m are refused.
        QTest::newRow("no signal") << 0.0 << true;
        QTest::newRow("beyond the map") << 15.0 << true;
        QTest::newRow("negative") << -0.5 << false;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("absurdly far") << 1.0e6 << false;
    }
    void usableDistances()
    {
        QFETCH(double, metres);
        QFETCH(bool, usable);
        QCOMPARE(usableDistance(metres).has_value(), usable);
    }

    void speakerPlacement_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<double>("metres");
        QTest::addColumn<QRect>("rect");
        // 400 x 200 box: margins 10, pad 171..228, rows 30 high, 14.5 px per
        // metre, speakers 16 x 16.
        QTest::newRow("CH1 at 10 m on the left margin") << 0 << 10.0 << QRect(10, 18, 16, 16);
        // Odd channels sit right of the pad: 0 m starts at 229 and 10 m at 229 + 145 = 374, ending
        // at 389 inside the right margin.
        QTest::newRow("CH2 at 10 m on the right margin") << 1 << 10.0 << QRect(374, 18, 16, 16);
        QTest::newRow("CH1 at 0 m against the pad") << 0 << 0.0 << QRect(155, 18, 16, 16);
        QTest::newRow("CH2 at 0 m against the pad") << 1 << 0.0 << QRect(229, 18, 16, 16);
        // Channel 11 is in row 11/2 = 5, with top 18 + 5 × 30 = 168; 229 + 3.4 × 14.5 = 278.3
        // gives 278.
        QTest::newRow("CH12 at 3.4 m") << 11 << 3.4 << QRect(278, 168, 16, 16);
        // 25 m is clamped to the 10 m reach on the left margin; row 1 starts at 48.
        QTest::newRow("CH3 beyond the map stays on it") << 2 << 25.0 << QRect(10, 48, 16, 16);
        // Distances that usableDistance refuses are drawn as 0 m, against the pad.
        QTest::newRow("CH4 not a number against the pad")
            << 3 << std::numeric_limits<double>::quiet_NaN() << QRect(229, 48, 16, 16);
        QTest::newRow("CH5 negative against the pad") << 4 << -3.0 << QRect(155, 78, 16, 16);
        QTest::newRow("CH6 absurd against the pad") << 5 << 1.0e9 << QRect(229, 78, 16, 16);
    }
    void speakerPlacement()
    {
        QFETCH(int, channel);
        QFETCH(double, metres);
        QFETCH(QRect, rect);
        const SpeakerMap map = SpeakerMap::forSize(QSize(400, 200), 1, 1);
        QCOMPARE(map.pad, QRect(171, 0, 58, 200));
        QCOMPARE(map.rowHeight, 30);
        QCOMPARE(map.columnWidth, 17);
        // 14.5 is (155 - 10) / 10: the span from the margin to the 0 m position, spread over the
        // 10 m reach.
        QCOMPARE(map.pxPerMetre(), 14.5);
        const QRect placed = map.speakerRect(channel, metres);
        QCOMPARE(placed, rect);
        QVERIFY(placed.left() >= map.left && placed.right() <= map.right);
    }

    void stateBoxAreasMirror_data()
    {
        QTest::addColumn<bool>("leftColumn");
        QTest::addColumn<QRect>("delayArea");
        QTest::addColumn<QRect>("polarity");
        // 300 x 40: A 48, B 66, C 135, D 24 wide, gaps 5, margins 6.
        QTest::newRow("left column A B C D") << true << QRect(59, 6, 42, 28) << QRect(270, 6, 24, 28);
        // The right column is reversed: D at 6, C at 35, B at 175 and A at 246.
        QTest::newRow("right column D C B A") << false << QRect(175, 6, 42, 28) << QRect(6, 6, 24, 28);
    }
    void stateBoxAreasMirror()
    {
        QFETCH(bool, leftColumn);
        QFETCH(QRect, delayArea);
        QFETCH(QRect, polarity);
        const StateBoxLayout layout = StateBoxLayout::forSize(QSize(300, 40), 1, 1, leftColumn);
        QCOMPARE(layout.delay, delayArea);
        QCOMPARE(layout.polarity, polarity);
        // The unit starts 4 px after the delay's last pixel, so on the left column it is 100 + 1 +
        // 4 = 105.
        QCOMPARE(layout.delayUnit.left(), layout.delay.right() + 1 + 4);
        QCOMPARE(layout.tag.size(), QSize(23, 13));
        QCOMPARE(layout.tag.top(), 3 + 4);
        QCOMPARE(layout.distance.width(), 42);
    }
    void stateBoxAreasAreMirrorImages()
    {
        const QSize size(300, 40);
        const StateBoxLayout left = StateBoxLayout::forSize(size, 1, 1, true);
        const StateBoxLayout right = StateBoxLayout::forSize(size, 1, 1, false);
        // Areas: A starts at the tag, B at the delay, C at the distance; each
        // right-column area sits where its left-column twin's mirror image is.
        const auto mirrored = [&](int x, int width) { return size.width() - x - width; };
        QCOMPARE(right.polarity.left(), mirrored(left.polarity.left(), left.polarity.width()));
        QCOMPARE(right.delay.left(), mirrored(left.delay.left(), 66));
        QCOMPARE(right.distance.left(), mirrored(left.distance.left(), 135));
        // A is 48 wide: 300 - 6 - 48 = 246.
        QCOMPARE(right.tag.left(), mirrored(left.tag.left(), 48));
    }
};

// Runs the slots without creating a QApplication, since these helpers need none.
QTEST_APPLESS_MAIN(TestMeasureGeometry)
#include "tst_measuregeometry.moc"
