/*
 * Checks DirtyArea, which gathers column spans, rectangles and widened path segments over a
 * picture and returns them as one bounding rectangle per strip of columns. Each data row stores a
 * function that feeds a fresh area its additions. The test then compares the strip rectangles and
 * the emptiness flag. For every strip it also checks that the strip is the bounds of its columns'
 * runs, and that region() over it is exactly the union of those runs.
 */
#include "ui/logic/DirtyArea.h"

#include <QPainterPath>
#include <QRegion>
#include <QtTest>

#include <functional>

// Lets a std::function travel through QTest's data table, which stores each column value as a
// QVariant.
Q_DECLARE_METATYPE(std::function<void(DirtyArea&)>)

namespace {

using Adds = std::function<void(DirtyArea&)>;
const QSize kPicture(100, 50);
// With strips 10 columns wide, columns 0 to 9, 10 to 19 and so on are bounded separately, so one
// rectangle over columns 8 to 22 comes back as three.
constexpr int kStrip = 10;

} // namespace

// What a picture renews after a change: one rectangle per strip of columns,
// covering everything added there and held to the picture.
class TestDirtyArea : public QObject
{
    Q_OBJECT
private slots:
    void rectanglesPerStrip_data()
    {
        QTest::addColumn<Adds>("adds");
        QTest::addColumn<QVector<QRect>>("expected");
        QTest::newRow("nothing") << Adds([](DirtyArea&) {}) << QVector<QRect>{};
        // The span's end row is excluded: rows 5 to 8 of column 13, four rows high.
        QTest::newRow("one column's rows") << Adds([](DirtyArea& d) { d.addSpan(13, 5, 9); })
                                           << QVector<QRect>{QRect(13, 5, 1, 4)};
        QTest::newRow("spans of one strip joined")
            << Adds([](DirtyArea& d) {
                   // Columns 11 and 14 share the strip 10 to 19, so their rows 5 to 8 and 20 to 21
                   // join into one bound from column 11 to 14 and row 5 to 21, gap included.
                   d.addSpan(11, 5, 9);
                   d.addSpan(14, 20, 22);
               })
            << QVector<QRect>{QRect(11, 5, 4, 17)};
        QTest::newRow("a rectangle over three strips")
            << Adds([](DirtyArea& d) { d.addRect(QRect(8, 3, 15, 2)); })
            << QVector<QRect>{QRect(8, 3, 2, 2), QRect(10, 3, 10, 2), QRect(20, 3, 3, 2)};
        // Columns 95 to 114 and rows -10 to 4 are held to the 100 x 50 picture, leaving columns 95
        // to 99 and rows 0 to 4.
        QTest::newRow("held to the picture")
            << Adds([](DirtyArea& d) { d.addRect(QRect(95, -10, 20, 15)); })
            << QVector<QRect>{QRect(95, 0, 5, 5)};
        QTest::newRow("wholly outside, and empty spans")
            << Adds([](DirtyArea& d) {
                   d.addRect(QRect(-30, 0, 20, 10));
                   // Rows 60 to 69 lie below the 50-row picture and the next span has no rows, so
                   // neither adds anything.
                   d.addSpan(40, 60, 70);
                   d.addSpan(41, 8, 8);
               })
            << QVector<QRect>{};
        QTest::newRow("a path's segments, widened")
            << Adds([](DirtyArea& d) {
                   QPainterPath path(QPointF(2.5, 10.0));
                   path.lineTo(4.0, 12.2);
                   path.moveTo(30.0, 40.0);
                   path.lineTo(31.0, 40.0);
                   // moveTo starts a new segment, so nothing joins the two lines. The second line
                   // widened by 1 covers columns 29 to 32 and rows 39 to 41, which the strip edge
                   // at 30 splits in two.
                   d.addPath(path, 1);
               })
            << QVector<QRect>{QRect(1, 9, 5, 6), QRect(29, 39, 1, 3), QRect(30, 39, 3, 3)};
    }

    void rectanglesPerStrip()
    {
        QFETCH(Adds, adds);
        QFETCH(QVector<QRect>, expected);
        DirtyArea area(kPicture);
        adds(area);
        const QVector<QRect> strips = area.rects(kStrip);
        QCOMPARE(strips, expected);
        QCOMPARE(area.isEmpty(), expected.isEmpty());
        // Each strip is the bounds of its columns' runs, and its region is
        // exactly those runs.
        for (const QRect& strip : strips) {
            QRect bounds;
            QRegion runs;
            for (int x = strip.left(); x <= strip.right(); ++x) {
                // The |= builds the bounding rectangle, while += builds the exact region of the
                // runs, so the two checks below test different things.
                bounds |= area.column(x);
                runs += area.column(x);
            }
            QCOMPARE(bounds, strip);
            QCOMPARE(area.region(strip), runs);
        }
    }
};

QTEST_APPLESS_MAIN(TestDirtyArea)
#include "tst_dirtyarea.moc"
