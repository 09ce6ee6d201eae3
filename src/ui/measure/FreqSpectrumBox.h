#pragma once

#include "device/Measurement.h"
#include "ui/logic/SpectrumGeometry.h"
#include "ui/measure/SpectrumWidget.h"

#include <QPointer>

class WaveControlBox;

// The spectrum chart: in spectrum mode the averaged live microphone spectrum as
// 64 bars with a readout of the hovered band; in sweep mode the response curve
// of the channel being swept.
class FreqSpectrumBox : public SpectrumWidget
{
    Q_OBJECT
public:
    explicit FreqSpectrumBox(QWidget* parent = nullptr);

    // Attaches the controls that choose the mode, the averaging and HOLD.
    void setWaveControlBox(WaveControlBox* box);
    // The channel being swept; another channel than before starts from an
    // empty record.
    void setSweepChannel(int channel);
    int sweepChannel() const { return m_sweepChannel; }

    const QList<double>& averageSpectrum() const { return m_average; }
    const Measurement::SweepCurve& sweepRecord() const { return m_sweep; }
    int hoveredBand() const { return m_hovered; }
    const QList<QRectF>& bars() const { return m_bars; }
    // The curve as drawn: the measured points shown so far.
    const QPolygonF& sweepPolyline() const { return m_curve; }

    // Curves of the automatic EQ drawn over the sweep: each microphone
    // position faintly, their average clearly, the target and the response
    // predicted with the fitted bands. Empty curves are not drawn.
    struct AutoEqCurves
    {
        int channel = -1;
        QList<QList<double>> positions;
        QList<double> average;
        QList<double> target;
        QList<double> predicted;
    };
    void setAutoEqCurves(const AutoEqCurves& curves);
    const AutoEqCurves& autoEqCurves() const { return m_autoEq; }

public slots:
    void doMicSpectrumChanged();
    void doFreqSweepChanged();
    void exitFrequencyScan();

protected:
    void relayout() override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool inSpectrumMode() const;
    bool inSweepMode() const;
    void setSweepRecord(const Measurement::SweepCurve& record);
    void setInside(bool inside);
    void refreshReadout();
    void paintBars(QPainter& painter) const;
    void paintSweep(QPainter& painter) const;
    void paintAutoEq(QPainter& painter) const;
    QPolygonF polylineOf(const QList<double>& values) const;

    QPointer<WaveControlBox> m_waveCtrlBox;
    SpectrumAverager m_averager;
    QList<double> m_average = QList<double>(kSpectrumBars, 0.0);
    Measurement::SweepCurve m_sweep;
    QList<QRectF> m_bars;
    QList<int> m_sweepXs;
    QPolygonF m_curve;
    AutoEqCurves m_autoEq;
    // The automatic EQ's curves as drawn: positions, average, target, prediction.
    QList<QPolygonF> m_autoEqPositions;
    QPolygonF m_autoEqAverage;
    QPolygonF m_autoEqTarget;
    QPolygonF m_autoEqPredicted;
    int m_sweepChannel = -1;
    int m_hovered = -1;
    bool m_inside = false;
};
