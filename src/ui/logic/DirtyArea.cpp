/*
 * Records for each column of an area the rows that need repainting. Each column keeps one span
 * [first, end), with INT_MAX and INT_MIN meaning clean. Rectangles and painter paths are added
 * through addSpan, and the spans are read back as one column, as a merged region, or as one
 * bounding rectangle per strip of columns.
 */
#include "ui/logic/DirtyArea.h"

#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cmath>

// A negative width becomes 0, so both vectors stay valid.
DirtyArea::DirtyArea(QSize size)
    : m_size(size), m_first(std::max(size.width(), 0), INT_MAX), m_end(std::max(size.width(), 0), INT_MIN)
{
}

// A column keeps a single span, so separate spans merge with their gap, e.g. rows [2, 4) and [8,
// 10) give [2, 10).
void DirtyArea::addSpan(int column, int first, int end)
{
    first = std::max(first, 0);
    end = std::min(end, m_size.height());
    if (column < 0 || column >= m_size.width() || end <= first)
        return;
    m_first[column] = std::min(m_first[column], first);
    m_end[column] = std::max(m_end[column], end);
}

void DirtyArea::addRect(const QRect& rect)
{
    const int from = std::max(rect.left(), 0);
    // QRect's right and bottom are inclusive, hence bottom() + 1 as the exclusive end.
    const int to = std::min(rect.right(), m_size.width() - 1);
    for (int column = from; column <= to; ++column)
        addSpan(column, rect.top(), rect.bottom() + 1);
}

void DirtyArea::addPath(const QPainterPath& path, int margin)
{
    // Each segment between two consecutive elements adds its bounding box, widened by margin; a
    // moveTo starts a new subpath, so no segment ends there.
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element to = path.elementAt(i);
        if (to.isMoveTo())
            continue;
        const QPainterPath::Element from = path.elementAt(i - 1);
        // Floor and ceil round fractional coordinates outward, so edge pixels are covered.
        const auto low = [](double a, double b) { return int(std::floor(std::min(a, b))); };
        const auto high = [](double a, double b) { return int(std::ceil(std::max(a, b))); };
        addRect(QRect(QPoint(low(from.x, to.x) - margin, low(from.y, to.y) - margin),
                      QPoint(high(from.x, to.x) + margin, high(from.y, to.y) + margin)));
    }
}

bool DirtyArea::isEmpty() const
{
    // Empty when no column has an end set.
    return std::none_of(m_end.begin(), m_end.end(), [](int end) { return end != INT_MIN; });
}

QRect DirtyArea::column(int column) const
{
    if (column < 0 || column >= m_size.width() || m_end[column] == INT_MIN)
        return {};
    return QRect(column, m_first[column], 1, m_end[column] - m_first[column]);
}

// Neighbouring columns with the same run make one rectangle. The rectangles
// are united in halves: one after the other, each union would go over all
// the bands gathered before.
QRegion DirtyArea::region(const QRect& columns) const
{
    QVector<QRect> runs;
    for (int x = columns.left(); x <= columns.right(); ++x) {
        const QRect run = column(x);
        if (run.isEmpty())
            continue;
        // Columns merge only when they are adjacent and their tops and bottoms match.
        if (!runs.isEmpty() && runs.last().right() + 1 == x && runs.last().top() == run.top() &&
            runs.last().bottom() == run.bottom())
            runs.last().setRight(x);
        else
            runs.append(run);
    }
    const auto unite = [&runs](auto& self, qsizetype from, qsizetype to) -> QRegion {
        if (to - from == 1)
            return QRegion(runs.at(from));
        const qsizetype middle = from + (to - from) / 2;
        return self(self, from, middle).united(self(self, middle, to));
    };
    return runs.isEmpty() ? QRegion() : unite(unite, 0, runs.size());
}

QVector<QRect> DirtyArea::rects(int stripWidth) const
{
    QVector<QRect> rects;
    // A width below 1 would never advance the strip loop.
    stripWidth = std::max(stripWidth, 1);
    // Each strip yields the box of its dirty columns, clean columns between them included, e.g.
    // width 4 with column 1 at [0, 5) and column 3 at [10, 12) gives QRect(1, 0, 3, 12).
    for (int strip = 0; strip < m_size.width(); strip += stripWidth) {
        int left = INT_MAX;
        int right = INT_MIN;
        int first = INT_MAX;
        int end = INT_MIN;
        for (int column = strip; column < std::min(strip + stripWidth, m_size.width()); ++column) {
            if (m_end[column] == INT_MIN)
                continue;
            left = std::min(left, column);
            right = column;
            first = std::min(first, m_first[column]);
            end = std::max(end, m_end[column]);
        }
        if (right >= left)
            rects.append(QRect(left, first, right - left + 1, end - first));
    }
    return rects;
}
