#include "ui/logic/SpeakerMapGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

int scaled(double nominal, double factor)
{
    return int(nominal * factor);
}

// Lays areas of the given widths out from `x`, separated by `gap`.
template <std::size_t N>
std::array<QRect, N> row(int x, int y, int height, int gap, const std::array<int, N>& widths)
{
    std::array<QRect, N> areas;
    for (std::size_t i = 0; i < N; ++i) {
        areas[i] = QRect(x, y, widths[i], height);
        x += widths[i] + gap;
    }
    return areas;
}

// A button `width` wide at the left of an area, inset vertically, and its unit
// label `gap` to its right filling the rest of the area.
void buttonWithUnit(const QRect& area, int width, int inset, int gap, QRect& button, QRect& unit)
{
    button = QRect(area.left(), area.top() + inset, width, area.height() - 2 * inset);
    unit = QRect(button.right() + 1 + gap, area.top(), area.right() - button.right() - gap,
                 area.height());
}

} // namespace

std::optional<double> usableDistance(double metres)
{
    if (!std::isfinite(metres) || metres < 0.0 || metres > kMaxPlausibleMetres)
        return std::nullopt;
    return metres;
}

SpeakerMap SpeakerMap::forSize(QSize box, double sx, double sy)
{
    SpeakerMap map;
    map.left = scaled(10, sx);
    map.top = scaled(10, sy);
    map.right = box.width() - 1 - map.left;
    map.bottom = box.height() - 1 - map.top;
    const int padWidth = scaled(58, sx);
    map.pad = QRect((box.width() - padWidth) / 2, 0, padWidth, box.height());
    map.rowHeight = (map.bottom - map.top + 1) / kRows;
    map.columnWidth = (map.right - map.left + 1) / kColumns;
    map.speaker = QSize(scaled(16, sy), scaled(16, sy));
    return map;
}

double SpeakerMap::pxPerMetre() const
{
    return (pad.left() - left - speaker.width()) / kMapMetres;
}

QRect SpeakerMap::speakerRect(int channel, double metres) const
{
    const double reach = std::clamp(usableDistance(metres).value_or(0.0), 0.0, kMapMetres);
    // Right of the pad from the first pixel past it, left of it up to the last
    // pixel before it: 10 m reach either margin.
    const int x = channel % 2 ? int(pad.left() + pad.width() + pxPerMetre() * reach)
                              : int(pad.left() - pxPerMetre() * reach - speaker.width());
    const int y = (rowHeight - speaker.height()) / 2 + top + rowHeight * (channel / 2) + 1;
    // Rounding never carries a speaker past a margin.
    return QRect(QPoint(std::clamp(x, left, right - speaker.width() + 1), y), speaker);
}

StateBoxLayout StateBoxLayout::forSize(QSize box, double sx, double sy, bool leftColumn)
{
    const int margin = scaled(6, sx);
    const int inset = scaled(3, sy);
    const int gap = scaled(5, sx);
    const int widthA = scaled(48, sx);
    const int widthB = scaled(66, sx);
    const int widthD = scaled(24, sx);
    const int widthC = box.width() - 2 * margin - widthA - widthB - widthD - 3 * gap;
    const int height = box.height() - 2 * inset;

    QRect a, b, c, d;
    if (leftColumn) {
        const auto areas = row<4>(margin, inset, height, gap, {widthA, widthB, widthC, widthD});
        a = areas[0], b = areas[1], c = areas[2], d = areas[3];
    } else {
        const auto areas = row<4>(margin, inset, height, gap, {widthD, widthC, widthB, widthA});
        d = areas[0], c = areas[1], b = areas[2], a = areas[3];
    }

    StateBoxLayout layout;
    layout.tag = QRect(a.left(), a.top() + scaled(4, sy), scaled(23, sx), scaled(13, sy));
    const int numberLeft = layout.tag.right() + 1 + scaled(4, sx);
    layout.number = QRect(numberLeft, a.top(), a.right() - numberLeft + 1, a.height());
    const int buttonWidth = scaled(42, sx);
    const int unitGap = scaled(4, sx);
    buttonWithUnit(b, buttonWidth, inset, unitGap, layout.delay, layout.delayUnit);
    buttonWithUnit(c, buttonWidth, inset, unitGap, layout.distance, layout.distanceUnit);
    layout.polarity = d.adjusted(0, inset, 0, -inset);
    return layout;
}
