#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QVector>

// A channel's curve and the area under it as an image of their own, so that a
// picture of many channels copies each finished layer instead of filling every
// area again, and a changed channel paints only its own layer. Written pixel by
// pixel in the colours the painter gives those fills, it looks exactly like the
// painter's drawing: the curve a vertical run per column from two rows above
// to two rows below the segment to the next column, the area a polygon through
// the curve points and both base corners (its edge lies under the curve, so
// the rows the curve covers need not follow the painter's edge rule).
namespace CurveLayer {

// rows: the curve's row at columns firstColumn, firstColumn + 1, ...; the image
// covers `clip` and goes to clip.topLeft() of the picture.
QImage paint(const QVector<int>& rows, int firstColumn, int baseRow, QRect clip,
             const QColor& curveColor, const QColor& areaColor);

} // namespace CurveLayer
