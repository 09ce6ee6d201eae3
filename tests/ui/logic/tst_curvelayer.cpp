#include "ui/logic/CurveLayer.h"

#include <QPainter>
#include <QPolygon>
#include <QtTest>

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

QImage paintedAsLayer(const QVector<int>& rows)
{
    QImage image = background();
    QPainter(&image).drawImage(
        kClip.topLeft(), CurveLayer::paint(rows, kFirstColumn, kBase, kClip, kCurveColor, kAreaColor));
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
        const auto curve = [](auto rowAt) {
            QVector<int> rows;
            for (int i = 0; i < 110; ++i)
                rows << rowAt(i);
            return rows;
        };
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
};

QTEST_MAIN(TestCurveLayer)
#include "tst_curvelayer.moc"
