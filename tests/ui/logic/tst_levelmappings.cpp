/*
 * Checks the value rules of the gain strip, the master volume bar and the delay page as plain
 * function calls. It covers linked gain edits, range clamping and which output boxes show. It also
 * covers the dB-to-percent volume mapping, the volume bar's layout and pointer handling, delay
 * slider units, meter drawing, and delay groups. Delay groups read and write through a Storage of
 * two callbacks; MapStorage backs them with a QMap, so the checks can seed stored groups and
 * inspect what gets written.
 */
#include "model/DataManager.h"
#include "ui/logic/DelayGroups.h"
#include "ui/logic/DelayMeter.h"
#include "ui/logic/GainStripMath.h"
#include "ui/logic/VolumeBar.h"

#include <QMap>
#include <QtTest>

using GainStripMath::Edited;
using GainStripMath::PairValues;

Q_DECLARE_METATYPE(PairValues)
Q_DECLARE_METATYPE(Edited)

namespace {

// Delay groups kept in a map instead of the settings.
struct MapStorage
{
    // A channel with no entry reads as -1 through the getter below.
    QMap<int, int> stored;

    // Both callbacks capture this, so the MapStorage must outlive any DelayGroups built from them;
    // each check keeps both in one scope.
    DelayGroups::Storage storage()
    {
        return {[this](int channel) { return stored.value(channel, -1); },
                [this](int channel, int group) { stored[channel] = group; }};
    }
};

} // namespace

// The value rules of the gain strip, the master volume bar and the delay page,
// without widgets.
class TestLevelMappings : public QObject
{
    Q_OBJECT
private slots:
    void linkedEdit_data()
    {
        QTest::addColumn<PairValues>("shown");
        QTest::addColumn<Edited>("edited");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<PairValues>("result");
        // The partner moves by the edited side's change from its shown value. A going from -10 to
        // -12 is -2, so B goes from -6 to -8; B going from -6 to -3 is +3, so A goes from -10 to
        // -7. Neither side is clamped: B reaches -43 in the row past the end.
        QTest::newRow("linked A -10 -> -12 moves B -6 -> -8")
            << PairValues{-10, -6} << Edited::A << -12.0 << true << PairValues{-12, -8};
        QTest::newRow("linked B moves A") << PairValues{-10, -6} << Edited::B << -3.0 << true
                                          << PairValues{-7, -3};
        QTest::newRow("unlinked A keeps B") << PairValues{-10, -6} << Edited::A << -12.0 << false
                                            << PairValues{-12, -6};
        QTest::newRow("linked past the end") << PairValues{-30, -38} << Edited::A << -35.0 << true
                                             << PairValues{-35, -43};
        QTest::newRow("unchanged value") << PairValues{-10, -6} << Edited::A << -10.0 << true
                                         << PairValues{-10, -6};
        // A stored +0.5 dB shows as 0 dB: the delta runs from what is shown.
        QTest::newRow("from the shown value")
            << PairValues{0, 0} << Edited::A << -2.0 << true << PairValues{-2, -2};
    }
    void linkedEdit()
    {
        QFETCH(PairValues, shown);
        QFETCH(Edited, edited);
        QFETCH(double, value);
        QFETCH(bool, linked);
        QFETCH(PairValues, result);
        QCOMPARE(GainStripMath::linkedEdit(shown, edited, value, linked), result);
    }

    void clampToWholeRange_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("result");
        QTest::newRow("below -40") << -43.0 << -40.0 << 0.0 << -40.0;
        QTest::newRow("above 0") << 0.5 << -40.0 << 0.0 << 0.0;
        QTest::newRow("inside") << -12.3 << -40.0 << 0.0 << -12.3;
        // Only the bounds are truncated to whole numbers, 9.99 to 9, so 10 clamps to 9, while a
        // value inside the range, -12.3, keeps its fraction.
        QTest::newRow("bounds truncated") << 10.0 << 0.0 << 9.99 << 9.0;
        QTest::newRow("delay below 0") << -0.5 << 0.0 << 10.0 << 0.0;
    }
    void clampToWholeRange()
    {
        QFETCH(double, value);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, result);
        QCOMPARE(GainStripMath::clampToWholeRange(value, minimum, maximum), result);
    }

    void boxShown_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("shownBoxes");
        QTest::newRow("2 outputs") << 2 << 1;
        QTest::newRow("6 outputs") << 6 << 3;
        QTest::newRow("8 outputs") << 8 << 4;
        QTest::newRow("10 outputs") << 10 << 5;
        QTest::newRow("12 outputs") << 12 << 6;
        QTest::newRow("none") << 0 << 0;
    }
    void boxShown()
    {
        QFETCH(int, outputs);
        QFETCH(int, shownBoxes);
        // Box n, from 1 to 6, shows when n is at most half the output count: 6 outputs show boxes
        // 1 to 3, and 0 outputs show none.
        for (int box = 1; box <= 6; ++box)
            QCOMPARE(GainStripMath::boxShown(box, outputs), box <= shownBoxes);
    }

    void volumePercentOfDb_data()
    {
        QTest::addColumn<double>("dB");
        QTest::addColumn<int>("percent");
        // The rows fit a line of 0.46 dB per percent from -40 dB. -17 dB is 23 / 0.46 = 50. 0 dB
        // is 40 / 0.46 = 86.96, shown as 87. -41 dB gives -2.17, shown as -2, so the result is not
        // clamped at 0.
        QTest::newRow("-40 dB") << -40.0 << 0;
        QTest::newRow("+6 dB") << 6.0 << 100;
        QTest::newRow("-17 dB") << -17.0 << 50;
        QTest::newRow("0 dB") << 0.0 << 87;
        QTest::newRow("below the scale") << -41.0 << -2;
    }
    void volumePercentOfDb()
    {
        QFETCH(double, dB);
        QFETCH(int, percent);
        QCOMPARE(DataManager::volumePercent(dB), percent);
    }

    void volumeDbOfPercent_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<double>("dB");
        QTest::newRow("0 %") << 0 << -40.0;
        QTest::newRow("50 %") << 50 << -17.0;
        QTest::newRow("100 %") << 100 << 6.0;
    }
    void volumeDbOfPercent()
    {
        QFETCH(int, percent);
        QFETCH(double, dB);
        QVERIFY(qAbs(DataManager::volumeDb(percent) - dB) < 1e-9);
        // Converting each percent to dB and back must give the same whole percent.
        QCOMPARE(DataManager::volumePercent(DataManager::volumeDb(percent)), percent);
    }

    void volumeBarGeometry()
    {
        const VolumeBar empty;
        QVERIFY(empty.rect().isEmpty());
        // A default bar has no area and one pixel per percent.
        QCOMPARE(empty.pixelsPerPercent(), 1.0);

        // sx = 1.5, sy = 1: margins of 9, the title 18 high, the edit 60 wide.
        const VolumeBar::BoxLayout layout = VolumeBar::layOut(QSize(200, 53), 1.5, 1.0);
        QCOMPARE(layout.title, QRect(9, 0, 191, 18));
        QCOMPARE(layout.edit, QRect(9, 18, 60, 18));
        QCOMPARE(layout.switchButton, QRect(9, 38, 24, 16));
        // The bar starts 6 to the right of x 69, the edit's left plus its width, and ends one
        // pixel and a margin short of the 200 width, at 190. That spans 116 columns, giving 1.16
        // pixels per percent.
        QCOMPARE(layout.bar.rect(), QRect(QPoint(69 + 6, 18), QPoint(200 - 1 - 9, 52)));
        QCOMPARE(layout.bar.pixelsPerPercent(), 1.16);
    }

    // At every window size, the bar lies inside its box, beside and below the
    // texts (title and percent) and the switch, never under them, and keeps
    // a usable width.
    void volumeBarCoversNoText_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("boxWidthShare"); // of the least width
        // The window's scale factors are its client size over 1169 x 750.
        const QSize windows[] = {{1160, 640}, {1198, 750}, {1920, 1080}, {3840, 2160},
                                 {1160, 1080}, {2560, 640}};
        for (const QSize& window : windows) {
            // Six window sizes times two box widths make twelve rows.
            for (double share : {1.0, 1.6})
                QTest::addRow("%dx%d, box x%.1f", window.width(), window.height(), share)
                    << window << share;
        }
    }
    void volumeBarCoversNoText()
    {
        QFETCH(QSize, window);
        QFETCH(double, boxWidthShare);
        const double sx = window.width() / 1169.0;
        const double sy = window.height() / 750.0;
        // The least box size the volume box asks for, wider where the page has room.
        const QSize box(int(int(158 * sx) * boxWidthShare),
                        int(18 * sy) + int(18 * sy) + int(2 * sy) + int(16 * sy) + 2);
        const VolumeBar::BoxLayout layout = VolumeBar::layOut(box, sx, sy);
        const QRect bar = layout.bar.rect();
        const QRect inside(QPoint(0, 0), box);
        // On failure, QVERIFY2 prints the position and size of the part that falls outside.
        for (const QRect& part : {layout.title, layout.edit, layout.switchButton, bar}) {
            QVERIFY2(inside.contains(part), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                           .arg(part.x()).arg(part.y())
                                                           .arg(part.width()).arg(part.height())));
        }
        QVERIFY(!bar.intersects(layout.title));
        QVERIFY(!bar.intersects(layout.edit));
        QVERIFY(!bar.intersects(layout.switchButton));
        QVERIFY(!layout.title.intersects(layout.edit));
        QVERIFY(!layout.edit.intersects(layout.switchButton));
        // The bar's least width and height scale with the window: 90 and 18 pixels at scale 1.
        QVERIFY2(bar.width() >= int(90 * sx), qPrintable(QString::number(bar.width())));
        QVERIFY(bar.height() >= int(18 * sy));
    }

    void volumeBarPointer_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("startsDrag");
        QTest::addColumn<double>("pressPercent");
        QTest::addColumn<double>("dragPercent");
        // sx = sy = 1: the bar spans columns 50 .. 151, 1.02 pixels per percent.
        QTest::newRow("left edge") << 50 << true << 0.0 << 0.0;
        QTest::newRow("middle") << 101 << true << 50.0 << 50.0;
        QTest::newRow("right edge") << 151 << true << 101 / 1.02 << 101 / 1.02;
        QTest::newRow("left of the bar") << 10 << false << 0.0 << 0.0;
        // Presses count only on the bar, so x 10 and 190 start no drag. A drag reads any x,
        // clamped to 0 and 100 percent. The right edge at 151 reads 101 / 1.02, about 99.02, not
        // 100.
        QTest::newRow("past the right edge") << 190 << false << 0.0 << 100.0;
    }
    void volumeBarPointer()
    {
        QFETCH(int, x);
        QFETCH(bool, startsDrag);
        QFETCH(double, pressPercent);
        QFETCH(double, dragPercent);
        const VolumeBar bar = VolumeBar::layOut(QSize(158, 56), 1.0, 1.0).bar;
        QCOMPARE(bar.startsDrag(QPoint(x, 30)), startsDrag);
        if (startsDrag)
            QCOMPARE(bar.percentAtPress(x), pressPercent);
        QCOMPARE(bar.percentAtDrag(x), dragPercent);
        // Nothing above the bar, where the title is, starts a drag.
        QVERIFY(!bar.startsDrag(QPoint(x, 10)));
    }

    void volumeBarUnlitPart()
    {
        const VolumeBar bar = VolumeBar::layOut(QSize(158, 56), 1.0, 1.0).bar;
        // The unlit part starts at the bar's left plus the percent times 1.02: 50 percent gives
        // 101, and 100 percent gives 152, one past the bar's last column, 151.
        QCOMPARE(bar.unlitLeft(0), 50);
        QCOMPARE(bar.unlitLeft(50), 50 + 51);
        QCOMPARE(bar.unlitLeft(100), 50 + 102);
    }

    void wheelSteps_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("steps");
        // A notch is 120, and steps are the delta divided by 120 and truncated toward zero, so 119
        // gives 0 and 300 gives 2.
        QTest::newRow("one notch") << 120 << 1;
        QTest::newRow("one notch down") << -120 << -1;
        QTest::newRow("part of a notch") << 119 << 0;
        QTest::newRow("two and a half") << 300 << 2;
    }
    void wheelSteps()
    {
        QFETCH(int, delta);
        QFETCH(int, steps);
        QCOMPARE(VolumeBar::wheelSteps(delta), steps);
    }

    void delayUnits_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<int>("units");
        // Units are hundredths of a millisecond with halves rounded up, so 0.125 gives 13. The way
        // back divides by 100 at float precision, which the expected value copies.
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("1.5") << 1.5 << 150;
        QTest::newRow("half up") << 0.125 << 13;
        QTest::newRow("10") << 10.0 << 1000;
    }
    void delayUnits()
    {
        QFETCH(double, ms);
        QFETCH(int, units);
        QCOMPARE(DelayMeter::sliderUnits(ms), units);
        QCOMPARE(DelayMeter::delayOfUnits(units), double(float(units / 100.0)));
    }

    void litBars_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("lit");
        // Each bar stands for 20 units, truncated: 19 lights none and 1000 lights 50.
        QTest::newRow("19 lights none") << 19 << 0;
        QTest::newRow("20 lights one") << 20 << 1;
        QTest::newRow("1000 lights all") << 1000 << 50;
        QTest::newRow("0") << 0 << 0;
    }
    void litBars()
    {
        QFETCH(int, units);
        QFETCH(int, lit);
        QCOMPARE(DelayMeter::litBars(units), lit);
    }

    void barHeights()
    {
        const QList<int> heights = DelayMeter::barHeights(1.0);
        QCOMPARE(heights.size(), DelayMeter::kBars);
        // The heights run as alternating arches of ten, high then low, and five arches are
        // compared, so kBars must be at least 50 for these compares to pass.
        const QList<int> high = {2, 6, 9, 11, 13, 13, 11, 9, 6, 2};
        const QList<int> low = {2, 4, 6, 7, 8, 8, 7, 6, 4, 2};
        QCOMPARE(heights.mid(0, 10), high);
        QCOMPARE(heights.mid(10, 10), low);
        QCOMPARE(heights.mid(20, 10), high);
        QCOMPARE(heights.mid(30, 10), low);
        QCOMPARE(heights.mid(40, 10), high);
        QCOMPARE(DelayMeter::barHeights(1.5).at(4), 20); // round(13 * 1.5) = 19.5 -> 20
    }

    void meterLines()
    {
        // Slider 236 x 10 under a 10 pixel title: line 0 of height 2 at
        // (10 - 2) / 2 + 9 + 6.
        const DelayMeter::Line first = DelayMeter::line(0, 236, 10, 10, 2);
        QCOMPARE(first.x, 0);
        QCOMPARE(first.top, 19);
        QCOMPARE(first.bottom, 21);
        // The last line's x of 231 fits 49 × 236 / 50 = 231.28 truncated. Its top is (10 - 13) / 2
        // + 15 = -1 + 15 = 14, because integer division truncates toward zero.
        const DelayMeter::Line last = DelayMeter::line(49, 236, 10, 10, 13);
        QCOMPARE(last.x, 231);
        QCOMPARE(last.top, (10 - 13) / 2 + 15);
    }

    void groupsReadAndSanitized()
    {
        MapStorage map;
        // Of twelve channels, the stored groups 1, 3 and 0 are kept, while 4 and -7 read as -1. So
        // do channels with no entry and channel numbers outside 0 to 11.
        map.stored = {{0, 1}, {1, 3}, {2, 4}, {3, -7}, {4, 0}};
        const DelayGroups groups(12, map.storage());
        const QList<int> expected = {1, 3, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1};
        for (int channel = 0; channel < 12; ++channel)
            QCOMPARE(groups.groupOf(channel), expected.at(channel));
        QCOMPARE(groups.groupOf(12), -1);
        QCOMPARE(groups.groupOf(-1), -1);
    }

    void groupClicks()
    {
        MapStorage map;
        DelayGroups groups(12, map.storage());
        // click takes the channel, the button index and its checked state, returns the resulting
        // group and stores it at once.
        QCOMPARE(groups.click(3, 0, true), 0);
        QCOMPARE(map.stored.value(3), 0);
        // The third button while the first is checked: only the third stays.
        QCOMPARE(groups.click(3, 2, true), 2);
        QCOMPARE(map.stored.value(3), 2);
        // The checked button again: no group, -1 stored.
        QCOMPARE(groups.click(3, 2, false), -1);
        QCOMPARE(map.stored.value(3), -1);
    }

    void groupPartners()
    {
        MapStorage map;
        map.stored = {{0, 1}, {2, 1}, {5, 1}, {7, 2}};
        const DelayGroups groups(12, map.storage());
        // Partners are the other channels of the same group, in ascending order; a channel alone
        // in its group, like 7, or with no group, like 3, has none.
        QCOMPARE(groups.partnersOf(2), QList<int>({0, 5}));
        QCOMPARE(groups.partnersOf(0), QList<int>({2, 5}));
        QCOMPARE(groups.partnersOf(7), QList<int>());
        QCOMPARE(groups.partnersOf(3), QList<int>());
    }
};

QTEST_GUILESS_MAIN(TestLevelMappings)
#include "tst_levelmappings.moc"
