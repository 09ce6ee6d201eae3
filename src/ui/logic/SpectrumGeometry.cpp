/*
 * Builds the spectrum chart's pixel geometry from the widget size and scale factors, along with
 * the lists drawn on it. SpectrumAxes maps frequency and level to pixels, and the bar, sweep and
 * label functions place their shapes through it. SpectrumAverager is the one part holding state: a
 * sliding window of recent spectra whose mean each add call returns.
 */
#include "ui/logic/SpectrumGeometry.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace {

int scaled(double nominal, double factor)
{
    return int(nominal * factor);
}

} // namespace

SpectrumAxes SpectrumAxes::forSize(QSize size, double sx, double sy)
{
    SpectrumAxes axes;
    axes.left = scaled(50, sx);
    axes.right = int(size.width() - 10 * sx);
    axes.top = scaled(5, sy);
    axes.bottom = int(size.height() - 20 * sy);
    axes.offset = scaled(300, sx);
    // The log2 scale spans right - left + offset pixels from 1 Hz to 20 kHz. At sx = 1 and width
    // 800, 1040 pixels over about 14.29 octaves give about 72.8 per octave.
    axes.pxPerOctave = (axes.right - axes.left + axes.offset) / std::log2(kMaxHz);
    // A 101-pixel plot puts 0 dB exactly on top: with top 5 and bottom 105, pxPerDb is 1 and y(0)
    // is 105 - 100 = 5.
    axes.pxPerDb = (axes.bottom - axes.top + 1) / 101.0;
    return axes;
}

int SpectrumAxes::x(double hz) const
{
    // log2(hz) x pxPerOctave, computed so that 20 kHz lands exactly on the
    // right edge instead of a rounding error left of it.
    return int(std::log2(hz) / std::log2(kMaxHz) * (right - left + offset) + left - offset);
}

double SpectrumAxes::frequencyAt(double px) const
{
    // Adding offset back undoes x(): the plot's left edge, 300 pixels into the scale, reads about
    // 17.4 Hz at 72.8 pixels per octave.
    return std::exp2((offset + px - left) / pxPerOctave);
}

double SpectrumAxes::y(double dB) const
{
    return bottom - (dB - kMinDb) * pxPerDb;
}

const QList<int>& labelledFrequencies()
{
    static const QList<int> frequencies = {20,   30,   50,   100,  200,   300,  500,
                                           1000, 2000, 3000, 5000, 10000, 20000};
    return frequencies;
}

const QList<int>& gridFrequencies()
{
    // Built once on first use. The first decade starts at 20, so the list holds 8 + 9 + 9 = 26
    // lines.
    static const QList<int> frequencies = [] {
        QList<int> list;
        for (int decade : {10, 100, 1000})
            for (int step = decade == 10 ? 2 : 1; step <= 9; ++step)
                list.append(step * decade);
        return list;
    }();
    return frequencies;
}

const QList<int>& dbGridValues()
{
    static const QList<int> values = [] {
        QList<int> list;
        for (int dB = int(SpectrumAxes::kMinDb); dB <= int(SpectrumAxes::kMaxDb); dB += 10)
            list.append(dB);
        return list;
    }();
    return values;
}

QList<QRectF> spectrumBars(const SpectrumAxes& axes)
{
    // The plot's width is shared evenly, and each bar is one pixel narrower than its share to
    // leave a gap; 741 pixels give shares of about 11.58.
    const double width = (axes.right - axes.left + 1) / double(kSpectrumBars);
    QList<QRectF> bars;
    for (int i = 0; i < kSpectrumBars; ++i)
        bars.append(QRectF(axes.left + width * i, axes.top, width - 1, axes.barHeight()));
    return bars;
}

int barAt(const QList<QRectF>& bars, QPointF point)
{
    for (int i = 0; i < bars.size(); ++i) {
        // Points in the gaps between bars belong to no bar and give -1.
        if (bars.at(i).contains(point))
            return i;
    }
    return -1;
}

QRectF barShape(const QRectF& slot, double percent, int pad)
{
    const double perPercent = slot.height() / 100.0;
    // At a slot height of 100 and 30 percent, empty is 70, so the shape starts 70 pixels down and
    // is pad + 30 high.
    const int empty = int((100.0 - percent) * perPercent);
    return QRectF(slot.x() + pad, slot.y() + empty, slot.width() - 2 * pad,
                  pad + slot.height() - empty);
}

int hoverLineY(const SpectrumAxes& axes, double percent, double sy)
{
    const double perPercent = axes.barHeight() / 100.0;
    // A 100-pixel bar height at 40 percent and sy = 1 gives 60 + 3 = 63.
    return int((100.0 - percent) * perPercent + scaled(3, sy));
}

QList<int> sweepXs(const SpectrumAxes& axes)
{
    // An 800-pixel-wide plot gives shares of 2, so point j sits at left + 2j + 1.
    const double share = (axes.right - axes.left + 1) / double(kSweepDisplayPoints);
    QList<int> xs;
    for (int j = 0; j < kSweepDisplayPoints; ++j)
        xs.append(int(share * j + axes.left + share / 2));
    return xs;
}

QPolygonF sweepCurve(const SpectrumAxes& axes, const QList<int>& xs, const QList<double>& values,
                     int lastIndex, int measured)
{
    // The bound keeps every at() call in range; a negative lastIndex or measured gives an empty
    // curve.
    const qsizetype end = std::min<qsizetype>({qsizetype(lastIndex) + 1, qsizetype(measured),
                                               xs.size(), values.size()});
    QPolygonF curve;
    for (qsizetype j = 0; j < end; ++j) {
        // A measured level always lies within the range; anything else is a
        // point the sweep never reached.
        const double dB = values.at(j);
        // A NaN level fails this test too and ends the curve.
        if (!(dB >= SpectrumAxes::kMinDb && dB <= SpectrumAxes::kMaxDb))
            break;
        curve.append(QPointF(xs.at(j), axes.y(dB)));
    }
    return curve;
}

QString frequencyText(double hz, int decimals)
{
    if (hz < 1000.0)
        return QString::number(hz, 'f', decimals) + QStringLiteral("Hz");
    return QString::number(hz / 1000.0, 'f', decimals) + QStringLiteral("kHz");
}

QString dbText(int dB)
{
    return QString::number(dB) + QStringLiteral("dB");
}

QRect frequencyLabelBox(const SpectrumAxes& axes, int hz, double sx, double sy, int textHeight)
{
    const int width = scaled(40, sx);
    // Subtracting half the 40-pixel width centres the box. Only the right side is clamped, so the
    // box's right edge never passes axes.right.
    int x = int(axes.x(hz) - 20 * sx);
    x = std::min(x, axes.right - width + 1);
    const int height = int(13 * sy + textHeight);
    return QRect(x, axes.bottom, width, height);
}

QRect dbLabelBox(const SpectrumAxes& axes, int dB, double sx, int textHeight)
{
    // At sx = 1 and left 50, the box runs from x 0 to 39: 40 pixels wide and 10 pixels clear of
    // the plot.
    const int right = int(axes.left - 10 * sx - 1);
    const int left = int(axes.left - 10 * sx - 40 * sx);
    return QRect(left, int(axes.y(dB) - textHeight / 2.0), right - left + 1, textHeight);
}

ScanBoxLayout ScanBoxLayout::forSize(QSize box, double sx, double sy)
{
    const int margin = scaled(3, sx);
    const int vertical = scaled(2, sy);
    const int gap = scaled(6, sx);
    const int height = box.height() - 2 * vertical;
    ScanBoxLayout layout;
    layout.number = QRect(margin, vertical, scaled(25, sx), height);
    const int dotWidth = scaled(8, sx);
    const int buttonLeft = layout.number.right() + 1 + gap;
    const int dotLeft = box.width() - margin - dotWidth;
    // The button fills what the number, dot and two gaps leave: a 200-pixel box at sx = 1 gives a
    // button from x 34, 149 wide.
    layout.button = QRect(buttonLeft, vertical, dotLeft - gap - buttonLeft, height);
    layout.dot = QRect(dotLeft, vertical, dotWidth, height);
    return layout;
}

int SpectrumAverager::windowLength(int averagingId)
{
    // Ids below 2, negative ones included, give 2; id 3 gives 6.
    return 2 * std::max(averagingId, 1);
}

QList<double> SpectrumAverager::add(const QList<double>& spectrum, int averagingId)
{
    m_window.append(spectrum);
    // A smaller averaging id drops several of the oldest spectra at once.
    while (m_window.size() > windowLength(averagingId))
        m_window.removeFirst();
    // Summing is bounded by both lengths, so elements a shorter spectrum lacks add nothing, and
    // extra elements of a longer one are ignored.
    QList<double> mean(m_window.first().size(), 0.0);
    for (const QList<double>& entry : m_window) {
        for (qsizetype i = 0; i < mean.size() && i < entry.size(); ++i)
            mean[i] += entry.at(i);
    }
    for (double& value : mean)
        value /= m_window.size();
    return mean;
}
