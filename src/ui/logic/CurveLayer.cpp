#include "ui/logic/CurveLayer.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace {

constexpr int kHalfWidth = 2;

// Each of the four 8-bit parts of x times a / 255, rounded as the painter
// rounds when it blends.
inline QRgb byteTimes(QRgb x, unsigned a)
{
    QRgb redBlue = (x & 0xff00ff) * a;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    QRgb alphaGreen = ((x >> 8) & 0xff00ff) * a;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

// A premultiplied pixel put over another, as the painter draws an image.
inline QRgb over(QRgb source, QRgb below)
{
    if (source >= 0xff000000)
        return source;
    if (source == 0)
        return below;
    return source + byteTimes(below, qAlpha(~source));
}

// Puts one pixel value over the picture's rows [first, end) of a column; a
// run of equal pixels below is blended once.
void blendRun(uchar* bits, qsizetype stride, int column, int first, int end, QRgb pixel)
{
    QRgb lastBelow = 0;
    QRgb lastResult = over(pixel, 0);
    for (int y = first; y < end; ++y) {
        QRgb& target = reinterpret_cast<QRgb*>(bits + y * stride)[column];
        if (target != lastBelow) {
            lastBelow = target;
            lastResult = over(pixel, target);
        }
        target = lastResult;
    }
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
    const QRgb curvePixel = pixelOf(curveColor);
    const QRgb areaPixel = pixelOf(areaColor);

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

QRgb pixelOf(const QColor& color)
{
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::transparent);
    QPainter(&pixel).fillRect(0, 0, 1, 1, color);
    return reinterpret_cast<const QRgb*>(pixel.constBits())[0];
}

// The layer's pixel is the curve's in the curve run, the area's in the rest
// of the area run, and nothing elsewhere.
void blendColumn(QImage& picture, const Runs& runs, int column, RowSpan rows, QRgb curvePixel,
                 QRgb areaPixel)
{
    const int x = column - runs.clip.left();
    if (x < 0 || x >= int(runs.curveFrom.size()) || column >= picture.width())
        return;
    const int top = std::max({rows.first, runs.clip.top(), 0});
    const int bottom = std::min({rows.end, runs.clip.bottom() + 1, picture.height()});
    uchar* bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    const auto put = [&](int from, int to, QRgb pixel) {
        from = std::max(from, top);
        to = std::min(to, bottom);
        if (from < to)
            blendRun(bits, stride, column, from, to, pixel);
    };
    const int curveFirst = runs.clip.top() + runs.curveFrom[x];
    const int curveEnd = curveFirst + int(runs.curveRows[x]);
    const int areaFirst = runs.clip.top() + runs.areaFrom[x];
    const int areaEnd = areaFirst + int(runs.areaRows[x]);
    if (runs.curveRows[x] == 0) {
        put(areaFirst, areaEnd, areaPixel);
    } else {
        put(areaFirst, std::min(areaEnd, curveFirst), areaPixel);
        put(std::max(areaFirst, curveEnd), areaEnd, areaPixel);
    }
    put(curveFirst, curveEnd, curvePixel);
}

} // namespace CurveLayer
