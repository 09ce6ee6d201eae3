#pragma once

#include <QList>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

// Axes of the spectrum chart: frequency on a log2 scale whose right end is
// 20 kHz, level from -100 dB at the plot's bottom to 0 dB near its top. Pixel
// lengths are nominal lengths times the window scale factors, truncated.
struct SpectrumAxes
{
    static constexpr double kMinDb = -100.0;
    static constexpr double kMaxDb = 0.0;
    static constexpr double kMaxHz = 20000.0;

    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int offset = 0; // pixels of the log2 scale that lie left of the plot
    double pxPerOctave = 0.0;
    double pxPerDb = 0.0;

    static SpectrumAxes forSize(QSize size, double sx, double sy);

    int x(double hz) const;
    // The frequency at a horizontal position (inverse of x()).
    double frequencyAt(double px) const;
    double y(double dB) const;
    // Height of a spectrum bar: the plot's height in whole pixels.
    int barHeight() const { return bottom - top + 1; }
};

// Frequencies with an axis label, and the vertical grid lines (20..90,
// 100..900, 1000..9000 Hz); the horizontal grid lies every 10 dB.
const QList<int>& labelledFrequencies();
const QList<int>& gridFrequencies();
const QList<int>& dbGridValues();

constexpr int kSpectrumBars = 64;
constexpr int kSweepDisplayPoints = 400;

// The 64 bar slots across the plot, each the plot's full height.
QList<QRectF> spectrumBars(const SpectrumAxes& axes);
// The first bar that holds the point, or -1.
int barAt(const QList<QRectF>& bars, QPointF point);
// The filled part of a bar slot at a level in percent (0..100): a rounded bar
// inset by pad at both sides, reaching pad below the slot's bottom.
QRectF barShape(const QRectF& slot, double percent, int pad);
// Height of the hover line of a band at a level in percent, in widget pixels.
int hoverLineY(const SpectrumAxes& axes, double percent, double sy);

// Horizontal positions of the 400 sweep points, each in the middle of its share
// of the plot's width.
QList<int> sweepXs(const SpectrumAxes& axes);
// The sweep curve through points 0..lastIndex, mapped through the same level
// scale as the grid. It ends before the first point that was never measured:
// at or beyond `measured`, or with a level outside -100..0 dB.
QPolygonF sweepCurve(const SpectrumAxes& axes, const QList<int>& xs, const QList<double>& values,
                     int lastIndex, int measured);

// "20Hz", "500Hz", "1kHz", "1.2kHz": Hz below 1000, kHz from there on, in
// the units' own spelling as everywhere in the program.
QString frequencyText(double hz, int decimals);
// "-100dB" .. "0dB".
QString dbText(int dB);
// Box of a frequency label under the plot, 40 nominal pixels wide and centred
// on the frequency's line, moved left so that it never passes the plot's right
// edge; textHeight is the label font's height.
QRect frequencyLabelBox(const SpectrumAxes& axes, int hz, double sx, double sy, int textHeight);
// Box of a level label left of the plot, vertically centred on its grid line.
QRect dbLabelBox(const SpectrumAxes& axes, int dB, double sx, int textHeight);

// Areas of a sweep start box: channel number, Start button and colour dot.
struct ScanBoxLayout
{
    QRect number;
    QRect button;
    QRect dot;

    static ScanBoxLayout forSize(QSize box, double sx, double sy);
};

// The averaging window of the live spectrum: keeps the most recent spectra (two
// for averaging ids 0 and 1, then two per step up to ten for id 5) and gives
// their element-wise mean.
class SpectrumAverager
{
public:
    static int windowLength(int averagingId);

    // Appends a spectrum, drops the oldest beyond the window and returns the
    // mean (its length that of the oldest spectrum kept).
    QList<double> add(const QList<double>& spectrum, int averagingId);
    int size() const { return int(m_window.size()); }

private:
    QList<QList<double>> m_window;
};
