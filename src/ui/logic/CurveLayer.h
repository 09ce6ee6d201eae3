#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QVector>

#include <vector>

// A channel's curve and the area under it as runs of pixels per column, put
// on a picture column by column (or, scaled, as an image of their own), so
// that a picture of many channels needs no fill of every area, and a changed
// channel renews only the rows that changed. Written pixel by pixel in the
// colours the painter gives those fills, it looks exactly like the painter's
// drawing: the curve a vertical run per column from two rows above to two rows
// below the segment to the next column, the area a polygon through the curve
// points and both base corners (its edge lies under the curve, so the rows the
// curve covers need not follow the painter's edge rule).
namespace CurveLayer {

// Where a layer's pixels lie, column by column, in the layer's own rows: the
// curve's run and the area's run (the curve wins where both lie). A column
// without the curve has two empty runs.
struct Runs
{
    QRect clip;
    std::vector<int> curveFrom;
    std::vector<unsigned> curveRows;
    std::vector<int> areaFrom;
    std::vector<unsigned> areaRows;
};

// The rows a column's pixels differ in between two runs of the same clip:
// [first, end) in layer rows, empty (first == end) where the column is the same.
struct RowSpan
{
    int first = 0;
    int end = 0;

    bool isEmpty() const { return end <= first; }
    bool operator==(const RowSpan&) const = default;
};

// rows: the curve's row at columns firstColumn, firstColumn + 1, ...; the
// layer covers `clip` and goes to clip.topLeft() of the picture.
Runs runsOf(const QVector<int>& rows, int firstColumn, int baseRow, QRect clip);

// The whole layer of these runs.
QImage paint(const Runs& runs, const QColor& curveColor, const QColor& areaColor);

// One span per column of the clip: where the layer of `after` differs from
// that of `before`.
QVector<RowSpan> changedRows(const Runs& before, const Runs& after);

// The pixel a layer holds where it shows the colour: what the painter leaves
// when it fills a transparent pixel with it.
QRgb pixelOf(const QColor& color);

// Puts the layer's pixels in one column of a picture, in the picture rows
// [rows.first, rows.end) only, over what the picture holds there, exactly as
// the painter puts the layer's image on it. `column` is a picture column; the
// layer lies at runs.clip in the picture.
void blendColumn(QImage& picture, const Runs& runs, int column, RowSpan rows, QRgb curvePixel,
                 QRgb areaPixel);

} // namespace CurveLayer
