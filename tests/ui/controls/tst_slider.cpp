/*
 * Checks Slider and the geometry and tick logic behind it. SliderGeometry::layOut splits a widget
 * size into track, groove, tick strip and handle, and derives units per pixel. valueToPixel and
 * placeHandle then place the handle and the two page rectangles for a value, with the handle
 * centre clamped to the track. The widget clamps values to its range, steps on keys, follows a
 * drag that starts on the handle without rounding, and ignores presses elsewhere. sliderTickValues
 * decides which major and minor ticks exist, and a grab checks which ones are painted.
 */
#include "support/PointerEvents.h"
#include "ui/controls/Slider.h"
#include "ui/logic/SliderGeometry.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

using PointerEvents::move;
using PointerEvents::press;
using PointerEvents::release;

class TestSlider : public QObject
{
    Q_OBJECT
private slots:
    void rangeChangeMovesTheValueSilently_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("newMinimum");
        QTest::addColumn<double>("newMaximum");
        QTest::addColumn<double>("expected");
        // A range change clamps the value into the new range but emits no valueChanged, unlike
        // setValue.
        QTest::newRow("unchanged range") << -10.0 << -40.0 << 0.0 << -10.0;
        QTest::newRow("value above the new maximum") << -10.0 << -40.0 << -20.0 << -20.0;
        QTest::newRow("value below the new minimum") << -10.0 << -5.0 << 6.0 << -5.0;
        QTest::newRow("value inside") << -10.0 << -12.0 << 12.0 << -10.0;
    }
    void rangeChangeMovesTheValueSilently()
    {
        QFETCH(double, value);
        QFETCH(double, newMinimum);
        QFETCH(double, newMaximum);
        QFETCH(double, expected);
        Slider slider;
        slider.setRange(-40, 0);
        slider.setValue(value);
        QSignalSpy spy(&slider, &Slider::valueChanged);
        slider.setRange(newMinimum, newMaximum);
        QCOMPARE(slider.value(), expected);
        QCOMPARE(spy.count(), 0);
    }

    void setValueClampsAndEmitsOnlyOnChange()
    {
        Slider slider;
        slider.setRange(-40, 0);
        QSignalSpy spy(&slider, &Slider::valueChanged);
        slider.setValue(0); // already the value: nothing
        QCOMPARE(spy.count(), 0);
        // -50 is below the minimum, so the value clamps to -40 and one emission carries the
        // clamped value.
        slider.setValue(-50);
        QCOMPARE(slider.value(), -40.0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toDouble(), -40.0);
    }

    void keys_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("expected");
        QTest::addColumn<int>("emissions");
        // Every step key moves by the single step 0.5 once. PageUp and PageDown move no further
        // than Up and Down.
        QTest::newRow("Up") << -10.0 << int(Qt::Key_Up) << -9.5 << 1;
        QTest::newRow("PageUp") << -10.0 << int(Qt::Key_PageUp) << -9.5 << 1;
        QTest::newRow("plus") << -10.0 << int(Qt::Key_Plus) << -9.5 << 1;
        QTest::newRow("equals") << -10.0 << int(Qt::Key_Equal) << -9.5 << 1;
        QTest::newRow("Down") << -10.0 << int(Qt::Key_Down) << -10.5 << 1;
        QTest::newRow("PageDown") << -10.0 << int(Qt::Key_PageDown) << -10.5 << 1;
        QTest::newRow("minus") << -10.0 << int(Qt::Key_Minus) << -10.5 << 1;
        // Left and Right are still accepted, as the isAccepted check shows, but change nothing and
        // emit nothing.
        QTest::newRow("Left does nothing") << -10.0 << int(Qt::Key_Left) << -10.0 << 0;
        QTest::newRow("Right does nothing") << -10.0 << int(Qt::Key_Right) << -10.0 << 0;
        // At an end, a clamped step still emits once with the unchanged value.
        QTest::newRow("Up at the maximum re-emits it") << 0.0 << int(Qt::Key_Up) << 0.0 << 1;
        QTest::newRow("Down at the minimum re-emits it")
            << -40.0 << int(Qt::Key_Down) << -40.0 << 1;
    }
    void keys()
    {
        QFETCH(double, start);
        QFETCH(int, key);
        QFETCH(double, expected);
        QFETCH(int, emissions);
        Slider slider;
        slider.setRange(-40, 0);
        slider.setSingleStep(0.5);
        slider.setValue(start);
        QSignalSpy spy(&slider, &Slider::valueChanged);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // The event is marked ignored before it is sent, so isAccepted afterwards shows that the
        // slider accepted it.
        press.ignore();
        QApplication::sendEvent(&slider, &press);
        QVERIFY(press.isAccepted());
        QCOMPARE(slider.value(), expected);
        QCOMPARE(spy.count(), emissions);
        if (emissions)
            QCOMPARE(spy.last().at(0).toDouble(), expected);
    }

    void dragBeyondTheEndEmitsNothingMore_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QPoint>("beyond"); // pointer offset that overshoots the maximum
        QTest::newRow("horizontal") << Qt::Horizontal << QPoint(300, 0);
        // A vertical slider's value grows upwards, so its overshoot points to negative y.
        QTest::newRow("vertical") << Qt::Vertical << QPoint(0, -300);
    }
    void dragBeyondTheEndEmitsNothingMore()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QPoint, beyond);
        Slider slider;
        slider.setOrientation(orientation);
        slider.resize(orientation == Qt::Horizontal ? QSize(200, 30) : QSize(40, 200));
        slider.show();
        slider.setRange(-40, 0);
        slider.setValue(-20);
        QSignalSpy spy(&slider, &Slider::valueChanged);
        // The press must hit the handle, because a press elsewhere starts no drag, as
        // pressOutsideTheHandleDoesNotPage shows.
        const QPoint grip = slider.geometryOfParts().handle.center();
        press(&slider, grip);
        move(&slider, grip + beyond / 2);
        move(&slider, grip + beyond);
        QCOMPARE(slider.value(), 0.0);
        const int emitted = spy.count();
        // Half the overshoot already reaches the maximum, so only the first move emits. The second
        // stays at 0 and is silent.
        QCOMPARE(emitted, 1);
        move(&slider, grip + beyond + beyond / 10);
        release(&slider, grip + beyond);
        // Pushing further past the end and releasing emit nothing more.
        QCOMPARE(spy.count(), emitted);
    }

    void dragFollowsThePointerContinuously()
    {
        Slider slider;
        slider.setOrientation(Qt::Horizontal);
        slider.resize(202, 30); // track 198 px for 99 units: half a unit per pixel
        slider.show();
        slider.setRange(0, 99);
        slider.setSingleStep(10);
        QSignalSpy spy(&slider, &Slider::valueChanged);
        const QPoint grip = slider.geometryOfParts().handle.center();
        press(&slider, grip);
        move(&slider, grip + QPoint(7, 0));
        QCOMPARE(spy.count(), 1);
        const double moved = slider.value();
        // One more pixel adds exactly 0.5 although the single step is 10, so the drag is not
        // snapped to steps.
        move(&slider, grip + QPoint(8, 0));
        QCOMPARE(slider.value() - moved, 0.5); // no rounding to the single step
    }

    void pressOutsideTheHandleDoesNotPage()
    {
        Slider slider;
        slider.setOrientation(Qt::Horizontal);
        slider.resize(200, 30);
        slider.show();
        QSignalSpy spy(&slider, &Slider::valueChanged);
        const QRect handle = slider.geometryOfParts().handle;
        // The point is on the groove's line but, as the check shows, off the handle. The press
        // there neither pages nor starts a drag.
        const QPoint groovePoint(150, handle.center().y());
        QVERIFY(!handle.contains(groovePoint));
        press(&slider, groovePoint);
        move(&slider, groovePoint + QPoint(20, 0));
        release(&slider, groovePoint);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(slider.value(), 0.0);
    }

    void layoutAtUnitScale()
    {
        SliderGeometry h;
        // A range of 0..196 over the 196-pixel track gives one unit per pixel. Horizontally the
        // track is inset 2 pixels at each side and fills the height. The groove sits above the
        // tick strip.
        QVERIFY(h.layOut(Qt::Horizontal, QSize(200, 30), 1.0, 1.0, true, 0, 196));
        QCOMPARE(h.track, QRect(2, 0, 196, 30));
        QCOMPARE(h.unitsPerPixel, 1.0);
        QCOMPARE(h.handle.size(), QSize(13, 10));
        QCOMPARE(h.handle.top(), 1);
        QCOMPARE(h.tickStrip, QRect(2, 11, 196, 6));
        QCOMPARE(h.groove, QRect(2, 2, 196, 8));

        SliderGeometry v;
        // Vertically the track is inset 3 pixels at top and bottom, and the handle turns to 20 x
        // 14 to the right of the tick strip.
        QVERIFY(v.layOut(Qt::Vertical, QSize(40, 200), 1.0, 1.0, true, 0, 194));
        QCOMPARE(v.track, QRect(0, 3, 40, 194));
        QCOMPARE(v.tickStrip, QRect(9, 3, 6, 194)); // (40 - 2 - 6 - 14) / 2 = 9
        QCOMPARE(v.handle.size(), QSize(20, 14));
        QCOMPARE(v.handle.left(), 17);
        QCOMPARE(v.groove, QRect(22, 3, 9, 194));

        SliderGeometry hidden;
        // Hiding the ticks gives the tick strip no width and moves the handle's left edge from 17
        // to 14.
        QVERIFY(hidden.layOut(Qt::Vertical, QSize(40, 200), 1.0, 1.0, false, 0, 194));
        QCOMPARE(hidden.tickStrip.width(), 0);
        QCOMPARE(hidden.handle.left(), 14);
    }

    void handlePlacement_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("pixel");  // value to pixel
        QTest::addColumn<int>("centre"); // clamped to the track
        // Horizontal track 2..197, vertical track 3..196, one unit per pixel.
        QTest::newRow("h minimum") << Qt::Horizontal << 0.0 << 3 << 3;
        QTest::newRow("h middle") << Qt::Horizontal << 97.6 << 100 << 100;
        // valueToPixel gives 199 for 196, past the track's right edge at 197, and placeHandle
        // clamps the centre to 197. Vertically, 0 gives 197, below the track bottom at 196.
        QTest::newRow("h maximum") << Qt::Horizontal << 196.0 << 199 << 197;
        QTest::newRow("v minimum") << Qt::Vertical << 0.0 << 197 << 196;
        QTest::newRow("v middle") << Qt::Vertical << 97.0 << 100 << 100;
        QTest::newRow("v maximum") << Qt::Vertical << 194.0 << 3 << 3;
    }
    void handlePlacement()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(double, value);
        QFETCH(int, pixel);
        QFETCH(int, centre);
        const bool horizontal = orientation == Qt::Horizontal;
        SliderGeometry g;
        QVERIFY(g.layOut(orientation, horizontal ? QSize(200, 30) : QSize(40, 200), 1.0, 1.0, true,
                         0, horizontal ? 196 : 194));
        QCOMPARE(g.valueToPixel(0, value), pixel);
        g.placeHandle(0, value);
        if (horizontal) {
            // The handle is centred on the clamped pixel, with width / 2 rounded down.
            QCOMPARE(g.handle.left(), centre - g.handle.width() / 2);
            // The leading page ends one pixel before the centre. The trailing page starts at the
            // centre and stops one pixel short of the groove's end.
            QCOMPARE(g.leadingPage.right(), centre - 1);
            QCOMPARE(g.trailingPage.left(), centre);
            QCOMPARE(g.trailingPage.right(), g.groove.right() - 1);
            QCOMPARE(g.leadingPage.height(), g.groove.height());
        } else {
            QCOMPARE(g.handle.top(), centre - g.handle.height() / 2);
            // Vertically the leading page starts at the track top and ends one pixel above the
            // centre.
            QCOMPARE(g.leadingPage.top(), g.track.top());
            QCOMPARE(g.leadingPage.bottom(), centre - 1);
            QCOMPARE(g.trailingPage.top(), centre);
            QCOMPARE(g.trailingPage.bottom(), g.track.bottom() - 1);
            QCOMPARE(g.trailingPage.width(), g.groove.width());
        }
    }

    void handleStaysOnTheTrackForAnyValue()
    {
        // The fixed seed 11 makes every run check the same 2000 layouts.
        QRandomGenerator random(11);
        for (int i = 0; i < 2000; ++i) {
            const Qt::Orientation orientation = i % 2 ? Qt::Horizontal : Qt::Vertical;
            const QSize size(random.bounded(8, 400), random.bounded(8, 400));
            const double minimum = random.bounded(-100, 100);
            // Ranges reach up to 2500 units in tenths, including empty ones where the maximum
            // equals the minimum.
            const double maximum = minimum + random.bounded(0, 25000) / 10.0;
            SliderGeometry g;
            // The third argument varies from 1.0 to 2.98. Layouts that layOut refuses are skipped.
            if (!g.layOut(orientation, size, 1.0 + random.bounded(100) / 50.0, 1.0, true, minimum,
                          maximum))
                continue;
            const double value = minimum + (maximum - minimum) * random.generateDouble();
            g.placeHandle(minimum, value);
            const QPoint centre =
                g.handle.topLeft() + QPoint(g.handle.width() / 2, g.handle.height() / 2);
            if (orientation == Qt::Horizontal)
                QVERIFY(centre.x() >= g.track.left() && centre.x() <= g.track.right());
            else
                QVERIFY(centre.y() >= g.track.top() && centre.y() <= g.track.bottom());
            // Whenever the range is not empty, its two ends must land on different pixels.
            QVERIFY(g.valueToPixel(minimum, minimum) != g.valueToPixel(minimum, maximum) ||
                    maximum == minimum);
        }
    }

    void trackWithoutLengthKeepsThePreviousLayout_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QSize>("tooSmall"); // no wider than twice the inset
        // Width 4 leaves no track inside the 2-pixel insets, and height 6 leaves none inside the
        // 3-pixel insets.
        QTest::newRow("horizontal") << Qt::Horizontal << QSize(4, 30);
        QTest::newRow("vertical") << Qt::Vertical << QSize(40, 6);
    }
    void trackWithoutLengthKeepsThePreviousLayout()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QSize, tooSmall);
        Slider slider;
        slider.setOrientation(orientation);
        slider.resize(orientation == Qt::Horizontal ? QSize(200, 30) : QSize(40, 200));
        slider.show();
        slider.setValue(30);
        const SliderGeometry before = slider.geometryOfParts();
        // A resize that leaves no track length must keep every part of the previous layout instead
        // of collapsing it.
        slider.resize(tooSmall);
        const SliderGeometry& after = slider.geometryOfParts();
        QCOMPARE(after.track, before.track);
        QCOMPARE(after.handle, before.handle);
        QCOMPARE(after.groove, before.groove);
        QCOMPARE(after.unitsPerPixel, before.unitsPerPixel);
    }

    void minorTicksOnlyMoreThanTwoPixelsApart_data()
    {
        QTest::addColumn<double>("unitsPerPixel");
        QTest::addColumn<int>("minorCount");
        // Range 0..20, majors every 5, four minors: one unit apart.
        QTest::newRow("four pixels apart") << 0.25 << 16;
        QTest::newRow("just over two pixels") << 0.49 << 16;
        QTest::newRow("exactly two pixels") << 0.5 << 0;
        QTest::newRow("one pixel") << 1.0 << 0;
    }
    void minorTicksOnlyMoreThanTwoPixelsApart()
    {
        QFETCH(double, unitsPerPixel);
        QFETCH(int, minorCount);
        const SliderTicks ticks = sliderTickValues(0, 20, 5, 4, unitsPerPixel);
        // The majors are listed whatever the pixel spacing.
        QCOMPARE(ticks.major, (QList<double>{0, 5, 10, 15, 20}));
        QCOMPARE(ticks.minor.size(), minorCount);
    }

    void ticksStopAtTheMaximum()
    {
        // For -40..-27 the majors are -40, -35 and -30. The minors are -39..-36, -34..-31 and
        // -29..-27, which makes 11.
        const SliderTicks ticks = sliderTickValues(-40, -27, 5, 4, 0.1);
        QCOMPARE(ticks.major, (QList<double>{-40, -35, -30}));
        QCOMPARE(ticks.minor.last(), -27.0); // none beyond the maximum
        QCOMPARE(ticks.minor.size(), 11);
        // A major interval of 0 gives no ticks at all.
        QVERIFY(sliderTickValues(0, 10, 0, 4, 0.1).major.isEmpty()); // no endless loop
    }

    void paintsMinorTicksOnlyWhenWideEnough_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("majorRows"); // left column of the strip
        QTest::addColumn<int>("allRows");   // right column: majors and minors
        // Range 0..100 with majors every 10 and four minors (2 units apart);
        // the track is the height less 3 pixels at each end.
        QTest::newRow("minors 4 px apart") << 206 << 11 << 51;
        QTest::newRow("minors 2 px apart") << 106 << 11 << 11;
    }
    void paintsMinorTicksOnlyWhenWideEnough()
    {
        QFETCH(int, height);
        QFETCH(int, majorRows);
        QFETCH(int, allRows);
        Slider slider;
        slider.setRange(0, 100);
        slider.setTickInterval(10);
        // The groove, page and handle pixmaps are emptied so that the counted colour is expected
        // only from ticks.
        slider.setGroovePixmap(QPixmap());
        slider.setPagePixmaps(QPixmap(), QPixmap());
        slider.setHandlePixmap(QPixmap());
        slider.resize(40, height);
        const QImage image = slider.grab().toImage();
        const QRect strip = slider.geometryOfParts().tickStrip;
        const auto tickRows = [&](int x) {
            int rows = 0;
            // A row counts when its pixel in column x has the exact tick colour.
            for (int y = 0; y < image.height(); ++y)
                rows += image.pixelColor(x, y) == QColor(200, 200, 200);
            return rows;
        };
        QCOMPARE(tickRows(strip.left()), majorRows);
        QCOMPARE(tickRows(strip.right()), allRows);
    }
};

QTEST_MAIN(TestSlider)
#include "tst_slider.moc"
