#pragma once

#include <QRect>
#include <QSize>
#include <QVector>

#include <vector>

class QPainterPath;
class QRegion;

// The part of a picture that has to be painted again, kept column by column:
// each column holds one run of rows that covers everything added to it.
// Handed out as one rectangle per strip of a few columns, so that a painter
// renews the changed pixels in a few clipped passes instead of the whole
// picture. Everything added is held to the picture.
class DirtyArea
{
public:
    explicit DirtyArea(QSize size);

    void addRect(const QRect& rect);
    // Rows [first, end) of a column.
    void addSpan(int column, int first, int end);
    // The bounds of every line segment of the path, widened by the margin on
    // all sides (a stroked path's pixels lie within half its pen width plus
    // the smoothing's pixel).
    void addPath(const QPainterPath& path, int margin);

    bool isEmpty() const;
    // The run of one column as a rectangle one column wide; empty where
    // nothing was added.
    QRect column(int column) const;
    // Exactly the columns' runs within the rectangle's columns, as a region
    // to clip a painter to.
    QRegion region(const QRect& columns) const;
    // One rectangle per strip of stripWidth columns (from column 0) that has
    // anything: the strip's columns that have, and its rows from the first to
    // the last added to any of them.
    QVector<QRect> rects(int stripWidth) const;

private:
    QSize m_size;
    std::vector<int> m_first;
    std::vector<int> m_end;
};
