#include "ui/logic/CurveLayer.h"

#include <QPainter>
#include <QPolygon>
#include <QRandomGenerator>
#include <QtTest>

#include <cstring>

namespace {

const QColor kCurveColor(230, 120, 40);
const QColor kAreaColor(230, 120, 40, 30);
constexpr int kFirstColumn = 10;
constexpr int kBase = 70;
const QRect kClip(QPoint(14, 8), QPoint(109, kBase));
const QSize kPicture(130, 90);

// A picture with stripes of opaque, translucent and empty pixels, so that a
// wrong blend or a wrong pixel anywhere shows.
QImage background()
{
    QImage image(kPicture, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (int y = 0; y < kPicture.height(); y += 6)
        painter.fillRect(0, y, kPicture.width(), 3, QColor(20 + y, 200 - y, 90, 40 + 2 * y));
    painter.fillRect(40, 0, 5, kPicture.height(), QColor(10, 60, 250));
    return image;
}

// The curve and area as the painter draws them: a polygon through the curve
// points and both base corners, and one rectangle per column.
QImage paintedByPainter(const QVector<int>& rows)
{
    QImage image = background();
    QPolygon area;
    QVector<QRect> curve;
    area << QPoint(kFirstColumn, kBase);
    for (int i = 0; i < rows.size(); ++i) {
        const int next = i + 1 < rows.size() ? rows.at(i + 1) : rows.at(i);
        const int top = std::min(rows.at(i), next) - 2;
        const int bottom = std::max(rows.at(i), next) + 2;
        curve << QRect(kFirstColumn + i, top, 1, bottom - top);
        area << QPoint(kFirstColumn + i, rows.at(i));
    }
    area << QPoint(kFirstColumn + int(rows.size()) - 1, kBase);
    QPainter painter(&image);
    painter.setClipRect(kClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAreaColor);
    painter.drawPolygon(area);
    painter.setBrush(kCurveColor);
    painter.drawRects(curve);
    return image;
}

// A curve's rows over 110 columns from kFirstColumn: rowAt(i) for column i.
template <typename RowAt>
QVector<int> curve(RowAt rowAt)
{
    QVector<int> rows;
    for (int i = 0; i < 110; ++i)
        rows << rowAt(i);
    return rows;
}

// Pixels of every kind, premultiplied: each part at most the alpha, with
// empty and opaque ones among them.
QImage noise()
{
    QImage image(kPicture, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int kind = random.bounded(8);
            const int alpha = kind == 0 ? 0 : kind == 1 ? 255 : random.bounded(256);
            const auto part = [&] { return random.bounded(alpha + 1); };
            image.setPixel(x, y, qRgba(part(), part(), part(), alpha));
        }
    }
    return image;
}

QImage paintedAsLayer(const QVector<int>& rows)
{
    QImage image = background();
    QPainter(&image).drawImage(
        kClip.topLeft(),
        CurveLayer::paint(CurveLayer::runsOf(rows, kFirstColumn, kBase, kClip), kCurveColor, kAreaColor));
    return image;
}

} // namespace

// The layer put on a picture leaves exactly the pixels the painter's polygon
// and rectangles leave, wherever the curve runs.
class TestCurveLayer : public QObject
{
    Q_OBJECT
private slots:
    void layerLooksLikePaintedCurve_data()
    {
        QTest::addColumn<QVector<int>>("rows");
        QTest::newRow("flat") << curve([](int) { return 40; });
        QTest::newRow("steep zigzag") << curve([](int i) { return i % 2 ? 12 : 66; });
        QTest::newRow("odd and even steps")
            << curve([](int i) { return 30 + (i * 7) % 23 - (i % 3); });
        QTest::newRow("above the clip") << curve([](int i) { return -20 + i % 5; });
        QTest::newRow("below the base") << curve([](int i) { return kBase + 3 + i % 9; });
        QTest::newRow("crossing the base")
            << curve([](int i) { return kBase - 12 + (i * 5) % 25; });
        QTest::newRow("touching the base") << curve([](int i) { return kBase - (i % 2); });
        QTest::newRow("short, inside the clip")
            << QVector<int>{50, 20, 21, 60, kBase, kBase + 1, 45};
    }

    void layerLooksLikePaintedCurve()
    {
        QFETCH(QVector<int>, rows);
        const QImage expected = paintedByPainter(rows);
        const QImage actual = paintedAsLayer(rows);
        QCOMPARE(actual, expected);
        QVERIFY(actual != background()); // something was drawn at all
    }

    // A changed curve's picture is renewed only in the rows that changed:
    // every pixel outside the spans is the same in the old and the new layer,
    // and each span starts and ends on a changed pixel.
    void changedRowsHoldEveryChangedPixel_data()
    {
        QTest::addColumn<QVector<int>>("before");
        QTest::addColumn<QVector<int>>("after");
        const QVector<int> flat = curve([](int) { return 40; });
        QTest::newRow("the same") << flat << flat;
        QTest::newRow("one row up") << flat << curve([](int) { return 39; });
        QTest::newRow("a bump moved")
            << curve([](int i) { return i > 30 && i < 50 ? 25 : 40; })
            << curve([](int i) { return i > 36 && i < 56 ? 22 : 40; });
        QTest::newRow("through the base")
            << curve([](int i) { return kBase - 10 + i % 3; })
            << curve([](int i) { return kBase + 6 - i % 4; });
        QTest::newRow("from above the clip to below the base")
            << curve([](int i) { return -30 + i % 2; }) << curve([](int i) { return kBase + 20 + i % 2; });
        QTest::newRow("steep zigzag against flat")
            << curve([](int i) { return i % 2 ? 12 : 66; }) << flat;
    }

    void changedRowsHoldEveryChangedPixel()
    {
        QFETCH(QVector<int>, before);
        QFETCH(QVector<int>, after);
        const CurveLayer::Runs was = CurveLayer::runsOf(before, kFirstColumn, kBase, kClip);
        const CurveLayer::Runs is = CurveLayer::runsOf(after, kFirstColumn, kBase, kClip);
        const QImage old = CurveLayer::paint(was, kCurveColor, kAreaColor);
        const QImage fresh = CurveLayer::paint(is, kCurveColor, kAreaColor);
        const QVector<CurveLayer::RowSpan> spans = CurveLayer::changedRows(was, is);
        QCOMPARE(spans.size(), kClip.width());
        for (int x = 0; x < kClip.width(); ++x) {
            const CurveLayer::RowSpan span = spans.at(x);
            for (int y = 0; y < kClip.height(); ++y) {
                const bool differs = old.pixel(x, y) != fresh.pixel(x, y);
                const bool inside = y >= span.first && y < span.end;
                QVERIFY2(inside || !differs, qPrintable(QStringLiteral("column %1 row %2").arg(x).arg(y)));
            }
            if (!span.isEmpty()) {
                QVERIFY(old.pixel(x, span.first) != fresh.pixel(x, span.first));
                QVERIFY(old.pixel(x, span.end - 1) != fresh.pixel(x, span.end - 1));
            }
        }
    }

    // A layer blended column by column, in a window of rows, leaves exactly
    // what the painter leaves when it puts the layer's image on the picture,
    // there, and nothing elsewhere.
    void blendedColumnsMatchTheLayerDrawn_data()
    {
        QTest::addColumn<QVector<int>>("rows");
        QTest::addColumn<QColor>("curveColor");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("end");
        const int height = kPicture.height();
        QTest::newRow("flat, every row") << curve([](int) { return 40; }) << kCurveColor << 0 << height;
        QTest::newRow("steep zigzag, every row")
            << curve([](int i) { return i % 2 ? 12 : 66; }) << kCurveColor << 0 << height;
        QTest::newRow("translucent curve") << curve([](int i) { return 30 + i % 7; })
                                           << QColor(20, 200, 90, 140) << 0 << height;
        QTest::newRow("crossing the base, a window of rows")
            << curve([](int i) { return kBase - 8 + i % 17; }) << kCurveColor << 50 << 68;
        QTest::newRow("above the clip, rows past the picture")
            << curve([](int i) { return -20 + i % 5; }) << kCurveColor << -10 << height + 10;
        QTest::newRow("an empty window") << curve([](int) { return 40; }) << kCurveColor << 30 << 30;
    }

    void blendedColumnsMatchTheLayerDrawn()
    {
        QFETCH(QVector<int>, rows);
        QFETCH(QColor, curveColor);
        QFETCH(int, first);
        QFETCH(int, end);
        const CurveLayer::Runs runs = CurveLayer::runsOf(rows, kFirstColumn, kBase, kClip);
        const QImage picture = noise();
        QImage drawn = picture;
        QPainter(&drawn).drawImage(kClip.topLeft(), CurveLayer::paint(runs, curveColor, kAreaColor));
        QImage expected = picture;
        for (int y = std::max(first, 0); y < std::min(end, kPicture.height()); ++y)
            std::memcpy(expected.scanLine(y), drawn.constScanLine(y), size_t(drawn.bytesPerLine()));

        QImage blended = picture;
        for (int column = -3; column < kPicture.width() + 3; ++column)
            CurveLayer::blendColumn(blended, runs, column, {first, end}, CurveLayer::pixelOf(curveColor),
                                    CurveLayer::pixelOf(kAreaColor));
        QCOMPARE(blended, expected);
    }
};

QTEST_MAIN(TestCurveLayer)
#include "tst_curvelayer.moc"
