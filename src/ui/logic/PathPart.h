#pragma once

#include <QPainterPath>

// The part of a line path (moves and lines only) that a band of columns needs:
// every segment that reaches into [left, right], in the path's order, joined
// where they follow each other. Stroked and clipped to the band less the
// stroke's reach, it leaves the pixels the whole path leaves there, at a
// fraction of the cost for a long path.
namespace PathPart {

QPainterPath within(const QPainterPath& path, double left, double right);

} // namespace PathPart
