#include "ui/logic/CurveLayer.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

constexpr int kHalfWidth = 2;

// The pixel the painter leaves when it fills a transparent pixel with a colour.
QRgb filledPixel(const QColor& color)
{
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::transparent);
    QPainter(&pixel).fillRect(0, 0, 1, 1, color);
    return reinterpret_cast<const QRgb*>(pixel.constBits())[0];
}

} // namespace

namespace CurveLayer {

QImage paint(const QVector<int>& rows, int firstColumn, int baseRow, QRect clip,
             const QColor& curveColor, const QColor& areaColor)
{
    QImage layer(clip.size(), QImage::Format_ARGB32_Premultiplied);
    if (clip.isEmpty())
        return layer;
    const QRgb curvePixel = filledPixel(curveColor);
    const QRgb areaPixel = filledPixel(areaColor);

    // Per layer column: the first row of the curve's run and of the area's run
    // (in the layer's rows) and their lengths, 0 where the curve has no column.
    const int width = clip.width();
    std::vector<int> curveFrom(width, 0);
    std::vector<unsigned> curveRows(width, 0);
    std::vector<int> areaFrom(width, 0);
    std::vector<unsigned> areaRows(width, 0);
    for (int i = 0; i < rows.size(); ++i) {
        const int column = firstColumn + i - clip.left();
        if (column < 0 || column >= width)
            continue;
        const bool last = i + 1 == rows.size();
        const int row = rows.at(i);
        const int next = last ? row : rows.at(i + 1);
        const int low = std::min(row, next);
        const int high = std::max(row, next);
        curveFrom[column] = low - kHalfWidth - clip.top();
        curveRows[column] = unsigned(high - low + 2 * kHalfWidth);
        // The polygon's last corner column ends it: no area there. Its edge
        // crosses this column between low and high, under the curve's run.
        if (last)
            continue;
        const int from = row + next < 2 * baseRow ? low : baseRow;
        const int to = row + next < 2 * baseRow ? baseRow : high;
        areaFrom[column] = from - clip.top();
        areaRows[column] = unsigned(to - from);
    }

    // Row by row, without branches and with the pixels apart from the runs,
    // so that the loop runs over whole vectors.
    const int* __restrict curveFirst = curveFrom.data();
    const unsigned* __restrict curveCount = curveRows.data();
    const int* __restrict areaFirst = areaFrom.data();
    const unsigned* __restrict areaCount = areaRows.data();
    for (int y = 0; y < layer.height(); ++y) {
        QRgb* __restrict line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb below = unsigned(y - areaFirst[x]) < areaCount[x] ? areaPixel : 0;
            line[x] = unsigned(y - curveFirst[x]) < curveCount[x] ? curvePixel : below;
        }
    }
    return layer;
}

} // namespace CurveLayer
