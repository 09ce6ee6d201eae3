/*
 * Draws the chart in one of two modes chosen by the attached WaveControlBox. In spectrum mode,
 * each micSpectrumChanged from DataManager is averaged into bars, and the hovered bar's value goes
 * to the box's readout label. In sweep mode, each freqSweepChanged copies the swept channel's
 * curve, which is drawn over any automatic EQ curves. Bars, sweep x positions and polylines are
 * cached and rebuilt in relayout() from the axes, so painting only draws the cached shapes.
 * Without a WaveControlBox, only the base chart is painted.
 */
#include "ui/measure/FreqSpectrumBox.h"

#include "model/DataManager.h"
#include "ui/base/Scale.h"
#include "ui/logic/ChannelColor.h"
#include "ui/measure/WaveControlBox.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// The automatic EQ's curves on the light chart.
const QColor kTargetColor(40, 40, 40);
const QColor kPredictedColor(0, 150, 60);
constexpr int kFaintAlpha = 70;

} // namespace

FreqSpectrumBox::FreqSpectrumBox(QWidget* parent) : SpectrumWidget(parent)
{
    setMouseTracking(true);
    relayout();
    DataManager* model = DataManager::instance();
    connect(model, &DataManager::micSpectrumChanged, this, &FreqSpectrumBox::doMicSpectrumChanged);
    connect(model, &DataManager::freqSweepChanged, this, &FreqSpectrumBox::doFreqSweepChanged);
}

void FreqSpectrumBox::setWaveControlBox(WaveControlBox* box)
{
    // The old box's connections to this widget are dropped first, so an earlier box's exitScan no
    // longer reaches it.
    if (m_waveCtrlBox)
        disconnect(m_waveCtrlBox, nullptr, this, nullptr);
    m_waveCtrlBox = box;
    if (box)
        connect(box, &WaveControlBox::exitScan, this, &FreqSpectrumBox::exitFrequencyScan);
    refreshReadout();
    update();
}

void FreqSpectrumBox::setSweepChannel(int channel)
{
    const bool changed = channel != m_sweepChannel;
    m_sweepChannel = channel;
    // Setting the same channel again keeps its record; only a different channel clears it.
    if (!changed)
        return;
    setSweepRecord(Measurement::SweepCurve());
    if (inSweepMode())
        update();
}

bool FreqSpectrumBox::inSpectrumMode() const
{
    return m_waveCtrlBox && m_waveCtrlBox->mode() == WaveControlBox::SpectrumMode;
}

bool FreqSpectrumBox::inSweepMode() const
{
    return m_waveCtrlBox && m_waveCtrlBox->mode() == WaveControlBox::SweepMode;
}

void FreqSpectrumBox::doMicSpectrumChanged()
{
    // HOLD freezes the bars: spectra that arrive while it is on are ignored, not averaged.
    if (!inSpectrumMode() || m_waveCtrlBox->isHeld())
        return;
    m_average = m_averager.add(DataManager::instance()->micSpectrum(), m_waveCtrlBox->averagingId());
    refreshReadout();
    update();
}

void FreqSpectrumBox::doFreqSweepChanged()
{
    if (!inSweepMode() || m_sweepChannel < 0)
        return;
    // When there is no curve for the channel, the previous record stays, but the chart is still
    // repainted.
    if (const Measurement::SweepCurve* curve = DataManager::instance()->freqSweep(m_sweepChannel))
        setSweepRecord(*curve);
    update();
}

void FreqSpectrumBox::exitFrequencyScan()
{
    if (m_waveCtrlBox)
        m_waveCtrlBox->setMode(WaveControlBox::SpectrumMode);
    refreshReadout();
    update();
}

void FreqSpectrumBox::relayout()
{
    // The sweep x positions must be rebuilt before setSweepRecord() and setAutoEqCurves(), which
    // turn values into polylines through m_sweepXs.
    m_bars = spectrumBars(axes());
    m_sweepXs = sweepXs(axes());
    setSweepRecord(m_sweep);
    setAutoEqCurves(m_autoEq);
}

void FreqSpectrumBox::setAutoEqCurves(const AutoEqCurves& curves)
{
    m_autoEq = curves;
    m_autoEqPositions.clear();
    // A single position is not drawn on its own; only two or more are.
    if (curves.positions.size() > 1) {
        for (const QList<double>& position : curves.positions)
            m_autoEqPositions.append(polylineOf(position));
    }
    m_autoEqAverage = polylineOf(curves.average);
    m_autoEqTarget = polylineOf(curves.target);
    m_autoEqPredicted = polylineOf(curves.predicted);
    update();
}

QPolygonF FreqSpectrumBox::polylineOf(const QList<double>& values) const
{
    // A list of any other length, including an empty one, gives an empty polygon, which keeps
    // unused curves undrawn.
    if (values.size() != kSweepDisplayPoints)
        return {};
    // Every point is passed as shown and filled, so these curves appear whole, unlike the sweep
    // record, which grows.
    return sweepCurve(axes(), m_sweepXs, values, kSweepDisplayPoints - 1, kSweepDisplayPoints);
}

void FreqSpectrumBox::setSweepRecord(const Measurement::SweepCurve& record)
{
    m_sweep = record;
    m_curve = sweepCurve(axes(), m_sweepXs, m_sweep.points, m_sweep.shown, m_sweep.filled);
}

void FreqSpectrumBox::refreshReadout()
{
    if (!m_waveCtrlBox)
        return;
    QString text;
    // The readout is empty while the pointer is outside, before any bar has been hovered, or
    // outside spectrum mode.
    if (inSpectrumMode() && m_inside && m_hovered >= 0) {
        const double hz = axes().frequencyAt(m_bars.at(m_hovered).center().x());
        text = WaveControlBox::readoutText(hz, m_average.value(m_hovered));
    }
    m_waveCtrlBox->readoutLabel()->setText(text);
}

void FreqSpectrumBox::mouseMoveEvent(QMouseEvent* event)
{
    const int band = barAt(m_bars, event->position());
    // Positions where barAt() finds no bar keep the last hovered bar and its readout.
    if (band >= 0 && band != m_hovered) {
        m_hovered = band;
        refreshReadout();
        update();
    }
    SpectrumWidget::mouseMoveEvent(event);
}

void FreqSpectrumBox::enterEvent(QEnterEvent* event)
{
    setInside(true);
    SpectrumWidget::enterEvent(event);
}

void FreqSpectrumBox::leaveEvent(QEvent* event)
{
    setInside(false);
    SpectrumWidget::leaveEvent(event);
}

void FreqSpectrumBox::setInside(bool inside)
{
    m_inside = inside;
    refreshReadout();
    update();
}

void FreqSpectrumBox::paintEvent(QPaintEvent* event)
{
    SpectrumWidget::paintEvent(event);
    if (!m_waveCtrlBox)
        return;
    QPainter painter(this);
    // In sweep mode, nothing is drawn until a channel is set; the automatic EQ is drawn first so
    // the sweep curve lies on top.
    if (inSpectrumMode())
        paintBars(painter);
    else if (m_sweepChannel >= 0) {
        paintAutoEq(painter);
        paintSweep(painter);
    }
}

void FreqSpectrumBox::paintBars(QPainter& painter) const
{
    const SpectrumAxes& a = axes();
    painter.save();
    // Clipping to the plot rectangle keeps the rounded bars within the axes.
    painter.setClipRect(QRect(QPoint(a.left, a.top), QPoint(a.right, a.bottom)));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int pad = Scale::x(3);
    const int radius = Scale::x(4);
    for (int i = 0; i < m_bars.size(); ++i) {
        const QRectF& slot = m_bars.at(i);
        QLinearGradient gradient(slot.topLeft(), slot.bottomLeft());
        gradient.setColorAt(0, QColor(45, 2, 105));
        gradient.setColorAt(0.5, QColor(163, 48, 252));
        gradient.setColorAt(1, QColor(45, 2, 105));
        painter.setBrush(gradient);
        painter.drawRoundedRect(barShape(slot, m_average.value(i), pad), radius, radius);
    }
    painter.restore();
    // The cyan cross through the hovered bar's value and centre is drawn after restore(), so it is
    // not clipped.
    if (!m_inside || m_hovered < 0)
        return;
    painter.setPen(QColor(0, 255, 255));
    const int lineY = hoverLineY(a, m_average.value(m_hovered), Scale::sy());
    painter.drawLine(a.left, lineY, a.right, lineY);
    const int centre = int(m_bars.at(m_hovered).center().x());
    painter.drawLine(centre, a.top, centre, a.bottom);
}

void FreqSpectrumBox::paintAutoEq(QPainter& painter) const
{
    // Curves left at channel -1, as in a default AutoEqCurves, are not drawn at all.
    if (m_autoEq.channel < 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    QColor faint = channelColor(m_autoEq.channel);
    faint.setAlpha(kFaintAlpha);
    painter.setPen(QPen(faint, 1.0));
    for (const QPolygonF& position : m_autoEqPositions)
        painter.drawPolyline(position);
    painter.setPen(QPen(channelColor(m_autoEq.channel), Scale::y(2)));
    painter.drawPolyline(m_autoEqAverage);
    painter.setPen(QPen(kTargetColor, Scale::y(2), Qt::DashLine));
    painter.drawPolyline(m_autoEqTarget);
    painter.setPen(QPen(kPredictedColor, Scale::y(2)));
    painter.drawPolyline(m_autoEqPredicted);
}

void FreqSpectrumBox::paintSweep(QPainter& painter) const
{
    const QColor color = channelColor(m_sweepChannel);
    painter.setPen(color);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPolyline(m_curve);
    const int last = m_sweep.shown;
    // Once shown reaches the last display point the sweep is complete and no cursor is drawn.
    // Otherwise a vertical line marks the last shown point; for example, shown = 10 draws it at
    // m_sweepXs[10].
    if (last >= kSweepDisplayPoints - 1)
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int x = m_sweepXs.value(last);
    painter.drawLine(x, axes().top, x, axes().bottom);
}
