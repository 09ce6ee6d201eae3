#include "ui/logic/CurveLayer.h"

#include <QPainter>

#include <algorithm>
#include <array>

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

// What a layer pixel shows: 0 nothing, 1 the area, 2 the curve.
int kindAt(const CurveLayer::Runs& runs, int column, int row)
{
    if (unsigned(row - runs.curveFrom[column]) < runs.curveRows[column])
        return 2;
    return unsigned(row - runs.areaFrom[column]) < runs.areaRows[column] ? 1 : 0;
}

} // namespace

namespace CurveLayer {

Runs runsOf(const QVector<int>& rows, int firstColumn, int baseRow, QRect clip)
{
    const int width = std::max(clip.width(), 0);
    Runs runs{clip, std::vector<int>(width, 0), std::vector<unsigned>(width, 0),
              std::vector<int>(width, 0), std::vector<unsigned>(width, 0)};
    for (int i = 0; i < rows.size(); ++i) {
        const int column = firstColumn + i - clip.left();
        if (column < 0 || column >= width)
            continue;
        const bool last = i + 1 == rows.size();
        const int row = rows.at(i);
        const int next = last ? row : rows.at(i + 1);
        const int low = std::min(row, next);
        const int high = std::max(row, next);
        runs.curveFrom[column] = low - kHalfWidth - clip.top();
        runs.curveRows[column] = unsigned(high - low + 2 * kHalfWidth);
        // The polygon's last corner column ends it: no area there. Its edge
        // crosses this column between low and high, under the curve's run.
        if (last)
            continue;
        const int from = row + next < 2 * baseRow ? low : baseRow;
        const int to = row + next < 2 * baseRow ? baseRow : high;
        runs.areaFrom[column] = from - clip.top();
        runs.areaRows[column] = unsigned(to - from);
    }
    return runs;
}

QImage paint(const Runs& runs, const QColor& curveColor, const QColor& areaColor)
{
    QImage layer(runs.clip.size(), QImage::Format_ARGB32_Premultiplied);
    if (runs.clip.isEmpty())
        return layer;
    const QRgb curvePixel = filledPixel(curveColor);
    const QRgb areaPixel = filledPixel(areaColor);

    // Row by row, without branches and with the pixels apart from the runs,
    // so that the loop runs over whole vectors.
    const int width = runs.clip.width();
    const int* __restrict curveFirst = runs.curveFrom.data();
    const unsigned* __restrict curveCount = runs.curveRows.data();
    const int* __restrict areaFirst = runs.areaFrom.data();
    const unsigned* __restrict areaCount = runs.areaRows.data();
    for (int y = 0; y < layer.height(); ++y) {
        QRgb* __restrict line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb below = unsigned(y - areaFirst[x]) < areaCount[x] ? areaPixel : 0;
            line[x] = unsigned(y - curveFirst[x]) < curveCount[x] ? curvePixel : below;
        }
    }
    return layer;
}

QImage paint(const QVector<int>& rows, int firstColumn, int baseRow, QRect clip,
             const QColor& curveColor, const QColor& areaColor)
{
    return paint(runsOf(rows, firstColumn, baseRow, clip), curveColor, areaColor);
}

// A column's pixels change only at the ends of its runs: between two
// consecutive ends both layers show one kind each, compared once.
QVector<RowSpan> changedRows(const Runs& before, const Runs& after)
{
    const int width = std::max(after.clip.width(), 0);
    const int height = after.clip.height();
    QVector<RowSpan> spans(width);
    for (int x = 0; x < width; ++x) {
        if (before.curveFrom[x] == after.curveFrom[x] && before.curveRows[x] == after.curveRows[x] &&
            before.areaFrom[x] == after.areaFrom[x] && before.areaRows[x] == after.areaRows[x])
            continue;
        std::array<int, 10> ends{0, height};
        int count = 2;
        for (const Runs* runs : {&before, &after}) {
            ends[count++] = runs->curveFrom[x];
            ends[count++] = runs->curveFrom[x] + int(runs->curveRows[x]);
            ends[count++] = runs->areaFrom[x];
            ends[count++] = runs->areaFrom[x] + int(runs->areaRows[x]);
        }
        for (int& end : ends)
            end = std::clamp(end, 0, height);
        std::sort(ends.begin(), ends.end());
        RowSpan span;
        for (int i = 0; i + 1 < int(ends.size()); ++i) {
            if (ends[i] == ends[i + 1] || kindAt(before, x, ends[i]) == kindAt(after, x, ends[i]))
                continue;
            if (span.isEmpty())
                span.first = ends[i];
            span.end = ends[i + 1];
        }
        spans[x] = span;
    }
    return spans;
}

RowSpan usedRows(const Runs& runs, int firstColumn, int endColumn)
{
    const int height = std::max(runs.clip.height(), 0);
    int first = height;
    int end = 0;
    const auto take = [&](int from, unsigned rows) {
        const int top = std::max(from, 0);
        const int bottom = std::min(from + int(rows), height);
        if (top < bottom) {
            first = std::min(first, top);
            end = std::max(end, bottom);
        }
    };
    endColumn = std::min(endColumn, int(runs.curveFrom.size()));
    for (int x = std::max(firstColumn, 0); x < endColumn; ++x) {
        take(runs.curveFrom[x], runs.curveRows[x]);
        take(runs.areaFrom[x], runs.areaRows[x]);
    }
    return first < end ? RowSpan{first, end} : RowSpan{};
}

void repaint(QImage& layer, const Runs& after, const QVector<RowSpan>& spans,
             const QColor& curveColor, const QColor& areaColor)
{
    const QRgb pixels[] = {0, filledPixel(areaColor), filledPixel(curveColor)};
    uchar* bits = layer.bits();
    const qsizetype stride = layer.bytesPerLine();
    for (int x = 0; x < int(spans.size()); ++x) {
        for (int y = spans.at(x).first; y < spans.at(x).end; ++y)
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = pixels[kindAt(after, x, y)];
    }
}

} // namespace CurveLayer
