#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <Qt>

// Layout arithmetic of the painted linear slider, kept free of widgets so that
// it can be checked on its own. All rectangles are inclusive pixel rectangles
// in widget coordinates; every scaled length is truncated to whole pixels.
struct SliderGeometry
{
    Qt::Orientation orientation = Qt::Vertical;
    QRect track;
    QRect tickStrip;
    QRect groove;
    QRect handle;
    QRect leadingPage;
    QRect trailingPage;
    double unitsPerPixel = 0.0;

    // Lays the slider out for a widget of the given size. Returns false and
    // leaves the geometry untouched when the track would have no length. The
    // handle gets its size and cross position here; placeHandle() puts it on
    // the value.
    bool layOut(Qt::Orientation orientation, QSize widgetSize, double sx, double sy,
                bool ticksVisible, double minimum, double maximum);

    // Recomputes the value range covered per pixel after a range change.
    void setRange(double minimum, double maximum);

    // Pixel along the track (x when horizontal, y when vertical) of a value.
    int valueToPixel(double minimum, double value) const;

    // Value under a handle centre at the given pixel along the track; not
    // clamped to the range.
    double pixelToValue(double minimum, int pixel) const;

    // Centres the handle on the value (clamped to the track) and splits the
    // groove into the leading and trailing pages at the handle centre.
    void placeHandle(double minimum, double value);

private:
    int trackLength() const;
};

// Values at which the tick strip carries major and minor ticks.
struct SliderTicks
{
    QList<double> major;
    QList<double> minor;
};

// Majors at every interval from the minimum up to the maximum; the minor ticks
// between them only while they stay more than two pixels apart.
SliderTicks sliderTickValues(double minimum, double maximum, double tickInterval,
                             int minorTickCount, double unitsPerPixel);
