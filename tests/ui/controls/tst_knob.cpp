/*
 * Checks Knob and its geometry helpers. The knob's 270-degree scale runs clockwise from the lower
 * left to the lower right, with a dead zone at the bottom. A press sets the value at the pointer.
 * Drag moves emit valueChanged with a flag that marks only some values as sent, and the release
 * sends any value still held back. dragStarted and dragFinished bracket the drag. Widget tests
 * drive a shown 101 x 101 knob with synthetic pointer events.
 */
#include "support/PointerEvents.h"
#include "ui/controls/Knob.h"
#include "ui/logic/KnobGeometry.h"

#include <QSignalSpy>
#include <QtTest>

using PointerEvents::move;
using PointerEvents::press;
using PointerEvents::release;

namespace {

// A shown 101 x 101 knob: centre (50, 50).
struct KnobFixture
{
    Knob knob;
    KnobFixture(double minimum, double maximum, double step = 1.0)
    {
        knob.resize(101, 101);
        knob.setRange(minimum, maximum);
        knob.setSingleStep(step);
        knob.show();
    }
    // Pointer position at a screen angle (counter-clockwise from the right).
    static QPoint at(double screenDegrees, double distance = 40)
    {
        const double r = qDegreesToRadians(screenDegrees);
        // Screen y grows downwards, so the sine term is subtracted: at(90) is (50, 10), straight
        // above the centre.
        return QPoint(50 + qRound(distance * std::cos(r)), 50 - qRound(distance * std::sin(r)));
    }
};

} // namespace

class TestKnob : public QObject
{
    Q_OBJECT
private slots:
    void legacyRounding_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("rounded");
        // Halves round towards plus infinity: 2.5 gives 3 but -2.5 gives -2 and -0.5 gives 0,
        // which matches floor(x + 0.5) for every row.
        QTest::newRow("positive half") << 2.5 << 3.0;
        QTest::newRow("positive below half") << 2.49 << 2.0;
        QTest::newRow("negative half goes up") << -2.5 << -2.0;
        QTest::newRow("negative past half") << -2.51 << -3.0;
        QTest::newRow("minus one half") << -0.5 << 0.0;
        QTest::newRow("negative whole") << -3.0 << -3.0;
    }
    void legacyRounding()
    {
        QFETCH(double, x);
        QFETCH(double, rounded);
        QCOMPARE(legacyRound(x), rounded);
    }

    void pointerAngle_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy"); // upwards
        QTest::addColumn<double>("knobAngle");
        // The knob angle grows clockwise from 0 at the lower left: left 45, top 135, right 225,
        // lower right 270.
        QTest::newRow("top") << 0 << 10 << 135.0;
        QTest::newRow("right") << 10 << 0 << 225.0;
        QTest::newRow("left") << -10 << 0 << 45.0;
        QTest::newRow("lower left end") << -10 << -10 << 0.0;
        QTest::newRow("lower right end") << 10 << -10 << 270.0;
        // Straight down lies in the dead zone and counts as the minimum. One pixel to either side
        // picks the nearer end.
        QTest::newRow("straight down folds to the minimum") << 0 << -10 << 0.0;
        QTest::newRow("left of the bottom folds to the minimum") << -1 << -10 << 0.0;
        QTest::newRow("right of the bottom folds to the maximum") << 1 << -10 << 270.0;
    }
    void pointerAngle()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(double, knobAngle);
        // The degree factor is a shade below 180/pi: compare to a micro-degree.
        QVERIFY(qAbs(knobAngleFromScreen(knobScreenAngle(dx, dy)) - knobAngle) < 1e-6);
    }

    void everyPointerGivesAnAngleOnTheScale()
    {
        // Sweeps every offset in a 121 x 121 square around the centre. Only the centre itself has
        // no direction and is skipped.
        for (int dx = -60; dx <= 60; ++dx) {
            for (int dy = -60; dy <= 60; ++dy) {
                if (dx == 0 && dy == 0)
                    continue;
                const double angle = knobAngleFromScreen(knobScreenAngle(dx, dy));
                // The upper bound allows the same micro-degree tolerance as pointerAngle.
                QVERIFY2(angle >= 0.0 && angle <= 270.0 + 1e-6,
                         qPrintable(QString("%1,%2 -> %3").arg(dx).arg(dy).arg(angle)));
            }
        }
    }

    void clickAtTheTopCentre()
    {
        KnobFixture f(20, 20000);
        QSignalSpy spy(&f.knob, &Knob::valueChanged);
        press(&f.knob, QPoint(50, 5));
        // (50, 5) is straight above the centre, knob angle 135, which is half of 270: 20 + 0.5 *
        // (20000 - 20) = 10010.
        QCOMPARE(f.knob.value(), 10010.0);
        QCOMPARE(spy.count(), 1);
        // The press emits once, and the second argument marks that value as sent.
        QCOMPARE(spy.at(0).at(1).toBool(), true);
    }

    void negativeValuesRoundTheLegacyWay()
    {
        // Left of the top, -12..12 in steps of 0.5: the exact value -0.25 is
        // half a step below zero and rounds up to 0, not down to -0.5.
        QCOMPARE(knobValueAt(132.1875, -12, 12, 0.5), 0.0);
        // With a step of 0.25, the same -0.25 is exactly -1 step and stays.
        QCOMPARE(knobValueAt(132.1875, -12, 12, 0.25), -0.25);
    }

    void everyFourthMoveIsSent()
    {
        KnobFixture f(0, 270);
        QSignalSpy spy(&f.knob, &Knob::valueChanged);
        press(&f.knob, KnobFixture::at(180)); // knob angle 45
        // Screen angles 170 down to 120 are knob angles 55 to 105, ten units per move.
        for (int i = 1; i <= 6; ++i)
            move(&f.knob, KnobFixture::at(180 - 10 * i));
        release(&f.knob, KnobFixture::at(180 - 65));
        QList<bool> sends;
        for (const QList<QVariant>& emission : spy)
            sends.append(emission.at(1).toBool());
        // Eight emissions: the press, six moves and the release. Counting moves from 0, moves 0
        // and 4 are sent and moves 1 to 3 and 5 are held. The release sends the held 105.
        QCOMPARE(sends, (QList<bool>{true, true, false, false, false, true, false, true}));
        QCOMPARE(f.knob.value(), 105.0); // the last move's value, sent by the release
    }

    // Letting go just past straight down keeps the value of the last move
    // instead of flipping to the other end across the dead zone.
    void releaseAcrossTheDeadZoneKeepsTheValue_data()
    {
        QTest::addColumn<double>("pressAt"); // screen angles
        QTest::addColumn<double>("lastMoveAt");
        QTest::addColumn<double>("releaseAt");
        QTest::addColumn<double>("expected");
        // Screen 317 is knob 268, near the top end. The release at 268 lies just left of straight
        // down, where the angle alone would fold to the minimum.
        QTest::newRow("top end, let go left of the bottom") << 335.0 << 317.0 << 268.0 << 268.0;
        // Screen 223 is knob 2, near the low end. The release at 272 lies just right of straight
        // down, where the angle alone would fold to the maximum.
        QTest::newRow("low end, let go right of the bottom") << 205.0 << 223.0 << 272.0 << 2.0;
    }
    void releaseAcrossTheDeadZoneKeepsTheValue()
    {
        QFETCH(double, pressAt);
        QFETCH(double, lastMoveAt);
        QFETCH(double, releaseAt);
        QFETCH(double, expected);
        KnobFixture f(0, 270);
        QSignalSpy spy(&f.knob, &Knob::valueChanged);
        press(&f.knob, KnobFixture::at(pressAt));
        move(&f.knob, KnobFixture::at(lastMoveAt)); // move 0: sent at once
        move(&f.knob, KnobFixture::at(lastMoveAt)); // no change
        const double moved = f.knob.value();
        QVERIFY(qAbs(moved - expected) <= 2); // pixel rounding of the pointer
        release(&f.knob, KnobFixture::at(releaseAt));
        QCOMPARE(f.knob.value(), moved);
        for (const QList<QVariant>& emission : spy)
            QVERIFY(qAbs(emission.at(0).toDouble() - expected) < 20);
        QCOMPARE(spy.last().at(0).toDouble(), moved);
    }

    // A release where the last unsent move left the knob sends that value.
    void releaseSendsLastUnsentValue()
    {
        KnobFixture f(0, 270);
        QSignalSpy spy(&f.knob, &Knob::valueChanged);
        press(&f.knob, KnobFixture::at(180));
        move(&f.knob, KnobFixture::at(170)); // move 0: sent
        move(&f.knob, KnobFixture::at(160)); // move 1: not sent
        release(&f.knob, KnobFixture::at(160));
        // The press, move 0 and the release are sent and move 1 is held: four emissions. The last
        // one carries the held value with the sent flag.
        QCOMPARE(spy.count(), 4);
        QCOMPARE(spy.last().at(0).toDouble(), f.knob.value());
        QCOMPARE(spy.last().at(1).toBool(), true);

        // Nothing is owed after a sent value: a release in place is silent.
        press(&f.knob, KnobFixture::at(160));
        release(&f.knob, KnobFixture::at(160));
        QCOMPARE(spy.count(), 4);
    }

    // The drag marks enclose every value of the drag, the press's first and
    // the release's owed one included.
    void dragMarksEncloseItsValues()
    {
        KnobFixture f(0, 270);
        QStringList order;
        QObject::connect(&f.knob, &Knob::dragStarted, [&] { order.append("start"); });
        QObject::connect(&f.knob, &Knob::valueChanged,
                         [&](qreal, bool isSend) { order.append(isSend ? "sent" : "held"); });
        QObject::connect(&f.knob, &Knob::dragFinished, [&] { order.append("finish"); });
        press(&f.knob, KnobFixture::at(180));
        move(&f.knob, KnobFixture::at(170)); // move 0: sent
        move(&f.knob, KnobFixture::at(160)); // move 1: not sent
        release(&f.knob, KnobFixture::at(160));
        // The press's value follows dragStarted, and the release's owed value comes before
        // dragFinished.
        QCOMPARE(order, (QStringList{"start", "sent", "sent", "held", "sent", "finish"}));
    }

    void dragAcrossTheBottomIsIgnored()
    {
        KnobFixture f(0, 100);
        press(&f.knob, KnobFixture::at(225)); // lower-left end
        QCOMPARE(f.knob.value(), 0.0);
        QSignalSpy spy(&f.knob, &Knob::valueChanged);
        // Screen angles 235 to 315 cross straight down, at 270, from the lower-left end towards
        // the lower-right. None of these moves may change the value or emit.
        for (double alpha = 235; alpha <= 315; alpha += 10)
            move(&f.knob, KnobFixture::at(alpha));
        QCOMPARE(f.knob.value(), 0.0);
        QCOMPARE(spy.count(), 0);

        // Round the top in small moves reaches the other end.
        for (double alpha = 215; alpha >= -45; alpha -= 10)
            move(&f.knob, KnobFixture::at(alpha));
        // From 215 over the top, at 90, down to -45 at the lower right, each move turns ten
        // degrees, and the last one reaches the maximum 100.
        QCOMPARE(f.knob.value(), 100.0);
    }

    void setRangeSignalsOnlyANormalisedChange_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("newMaximum"); // after normalisation
        QTest::addColumn<bool>("emitted");
        // Start: range 0..100, value 50.
        QTest::newRow("value inside") << 10.0 << 90.0 << 50.0 << 90.0 << false;
        QTest::newRow("value above") << 0.0 << 40.0 << 40.0 << 40.0 << true;
        QTest::newRow("value below") << 60.0 << 100.0 << 60.0 << 100.0 << true;
        // A minimum above the maximum raises the maximum to the minimum, giving 50..50 with value
        // 50. The test expects one sent emission here although the value keeps its number.
        QTest::newRow("minimum above maximum") << 50.0 << 20.0 << 50.0 << 50.0 << true;
    }
    void setRangeSignalsOnlyANormalisedChange()
    {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, value);
        QFETCH(double, newMaximum);
        QFETCH(bool, emitted);
        Knob knob;
        knob.setRange(0, 100);
        knob.setValue(50);
        QSignalSpy spy(&knob, &Knob::valueChanged);
        knob.setRange(minimum, maximum);
        QCOMPARE(knob.value(), value);
        QCOMPARE(knob.maximum(), newMaximum);
        QCOMPARE(spy.count(), emitted ? 1 : 0);
        if (emitted)
            QCOMPARE(spy.at(0).at(1).toBool(), true);
    }

    void equalBoundsPaintOnlyTheDisc_data()
    {
        QTest::addColumn<double>("maximum");
        QTest::addColumn<bool>("arcs");
        QTest::newRow("equal bounds") << 0.0 << false;
        QTest::newRow("with a range") << 100.0 << true;
    }
    void equalBoundsPaintOnlyTheDisc()
    {
        QFETCH(double, maximum);
        QFETCH(bool, arcs);
        KnobFixture f(0, maximum);
        // maximum / 2 gives a mid-range value, or 0 when the bounds are equal.
        f.knob.setValue(maximum / 2);
        const QImage image = f.knob.grab().toImage();
        int trackPixels = 0;
        int valuePixels = 0;
        int discPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Each counter tallies pixels of one exact colour. With equal bounds, only the
                // disc colour may appear.
                trackPixels += c == QColor(133, 133, 133);
                valuePixels += c == QColor(142, 36, 234);
                discPixels += c == QColor(185, 186, 190);
            }
        }
        QVERIFY(discPixels > 0);
        QCOMPARE(trackPixels > 0, arcs);
        QCOMPARE(valuePixels > 0, arcs);
    }
};

QTEST_MAIN(TestKnob)
#include "tst_knob.moc"
