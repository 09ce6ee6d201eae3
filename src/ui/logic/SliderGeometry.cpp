/*
 * Lays out the painted slider's rectangles from the widget size and scale factors, and converts
 * between values and pixels along its track. layOut runs first and ends with setRange, whose
 * unitsPerPixel is read by valueToPixel, pixelToValue and placeHandle. placeHandle then moves the
 * handle and splits the groove. sliderTickValues stands apart, listing tick values for a given
 * unitsPerPixel.
 */
#include "ui/logic/SliderGeometry.h"

#include <algorithm>

namespace {

int px(double length)
{
    return static_cast<int>(length);
}

} // namespace

bool SliderGeometry::layOut(Qt::Orientation newOrientation, QSize widgetSize, double sx, double sy,
                            bool ticksVisible, double minimum, double maximum)
{
    const QRect widget(QPoint(0, 0), widgetSize);
    if (newOrientation == Qt::Horizontal) {
        const int base = px(10 * sx);
        // At sx = 1 base is 10, so the track loses 2 pixels at each end: a 200-pixel widget gives
        // a 196-pixel track from x 2 to 197.
        const QRect newTrack = widget.adjusted(base / 4, 0, -(base / 4), 0);
        // Nothing is assigned before this check, so a too-narrow widget keeps the previous layout.
        if (newTrack.width() <= 0)
            return false;
        orientation = newOrientation;
        track = newTrack;
        // The handle keeps its left edge from the last placeHandle call; only its size and
        // vertical position change here.
        handle = QRect(handle.left(), track.top() + px(sy), px(1.3 * base), base);
        tickStrip =
            QRect(track.left(), handle.bottom() + 1, track.width(), ticksVisible ? px(6 * sy) : 0);
        const int grooveHeight = px(8 * sx);
        // The groove is centred across the handle: at sx = sy = 1 the handle is 10 high from y 1,
        // so the 8-pixel groove starts at y 2.
        groove = QRect(track.left(), handle.top() + (handle.height() - grooveHeight) / 2,
                       track.width(), grooveHeight);
    } else {
        const int base = px(14 * sx);
        const QRect newTrack = widget.adjusted(0, base / 4, 0, -(base / 4));
        if (newTrack.height() <= 0)
            return false;
        orientation = newOrientation;
        track = newTrack;
        const int gap = px(2 * sx);
        const int stripWidth = ticksVisible ? px(6 * sx) : 0;
        const int stripLeft = track.left() + (track.width() - gap - stripWidth - base) / 2;
        tickStrip = QRect(stripLeft, track.top(), stripWidth, track.height());
        const int handleWidth = px(20 * sx);
        handle =
            QRect(stripLeft + stripWidth + gap, handle.top(), handleWidth, px(0.7 * handleWidth));
        const int grooveWidth = px(9 * sx);
        groove = QRect(handle.left() + (handle.width() - grooveWidth) / 2, track.top(), grooveWidth,
                       track.height());
    }
    // Has to follow the assignments above, since trackLength reads the new orientation and track.
    setRange(minimum, maximum);
    return true;
}

void SliderGeometry::setRange(double minimum, double maximum)
{
    const int length = trackLength();
    // A track of no length keeps the previous unitsPerPixel; a range of 0..100 over 200 pixels
    // gives 0.5.
    if (length > 0)
        unitsPerPixel = (maximum - minimum) / length;
}

int SliderGeometry::trackLength() const
{
    return orientation == Qt::Horizontal ? track.width() : track.height();
}

int SliderGeometry::valueToPixel(double minimum, double value) const
{
    // An empty range puts every value at the minimum's pixel.
    const double offset = unitsPerPixel != 0.0 ? (value - minimum) / unitsPerPixel : 0.0;
    if (orientation == Qt::Horizontal)
        return px(offset + track.left() + 1);
    return px(track.bottom() - offset + 1);
}

double SliderGeometry::pixelToValue(double minimum, int pixel) const
{
    if (orientation == Qt::Horizontal)
        return minimum + unitsPerPixel * (pixel - track.left());
    return minimum + unitsPerPixel * (track.bottom() - pixel);
}

void SliderGeometry::placeHandle(double minimum, double value)
{
    const int pixel = valueToPixel(minimum, value);
    if (orientation == Qt::Horizontal) {
        // Clamping keeps the handle of an out-of-range value centred on the track's end pixel.
        const int centre = std::clamp(pixel, track.left(), track.right());
        handle.moveLeft(centre - handle.width() / 2);
        // The leading page ends one pixel before the centre and the trailing page starts on it, so
        // they never overlap. When vertical, the leading page is the part above the centre.
        leadingPage =
            QRect(QPoint(groove.left(), groove.top()), QPoint(centre - 1, groove.bottom()));
        trailingPage =
            QRect(QPoint(centre, groove.top()), QPoint(groove.right() - 1, groove.bottom()));
    } else {
        const int centre = std::clamp(pixel, track.top(), track.bottom());
        handle.moveTop(centre - handle.height() / 2);
        leadingPage = QRect(QPoint(groove.left(), track.top()), QPoint(groove.right(), centre - 1));
        trailingPage =
            QRect(QPoint(groove.left(), centre), QPoint(groove.right(), track.bottom() - 1));
    }
}

SliderTicks sliderTickValues(double minimum, double maximum, double tickInterval,
                             int minorTickCount, double unitsPerPixel)
{
    SliderTicks ticks;
    // A tick interval that does not advance would never reach the maximum.
    if (!(tickInterval > 0.0))
        return ticks;
    // Rounding of the interval multiples must not lose the tick at the maximum.
    const double last = maximum + tickInterval * 1e-9;
    // An interval of 10 with 4 minors gives a spacing of 2: shown at unitsPerPixel 0.5 (4 pixels),
    // but not at 1 (exactly 2 pixels).
    const double minorSpacing = tickInterval / (minorTickCount + 1);
    const bool withMinors = minorTickCount > 0 && minorSpacing > 2 * unitsPerPixel;
    for (int i = 0;; ++i) {
        // Majors come from the index, not a running sum, so rounding does not pile up: 0..100 at
        // 25 gives 0, 25, 50, 75 and 100.
        const double major = minimum + i * tickInterval;
        if (major > last)
            break;
        ticks.major.append(major);
        for (int k = 1; withMinors && k <= minorTickCount; ++k) {
            const double minor = major + k * minorSpacing;
            // Stops the minors of the last major at the maximum.
            if (minor > last)
                break;
            ticks.minor.append(minor);
        }
    }
    return ticks;
}
