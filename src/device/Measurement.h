#pragma once

#include "base/UCharBuffer.h"
#include "device/MeasurementConversions.h"

#include <QList>
#include <QObject>

class DataTransfer;
class DeviceLink;
class QTimer;
class WritePump;

// The three measurements the amplifier makes with its microphone: the live
// spectrum (polled while the measurement page is shown), the frequency sweep
// of one output channel (polled batch by batch, revealed point by point by the
// sweep display timer) and the delay-and-phase test of every output channel.
class Measurement : public QObject
{
    Q_OBJECT
public:
    struct SweepCurve
    {
        QList<double> points = QList<double>(kSweepPoints, kSweepInitialDb);
        int shown = 0;  // points the scan page draws
        int filled = 0; // points received; those from here on were never measured
        // All points were measured. A sweep that ended early leaves this
        // false: its points from `filled` on hold only their start value.
        bool complete = false;
    };

    // Consecutive sweep answers without new points after which a sweep ends
    // as if its poll had failed.
    static constexpr int kMaxUnproductiveBatches = 20;

    Measurement(WritePump& pump, DataTransfer* transfer, const DeviceLink& link,
                QObject* parent = nullptr);

    void startMicPolling();
    void stopMicPolling();
    void readMicAmps();
    void takeMicSpectrum(const UCharBuffer& answer);

    bool startFreqSweep(int ch);
    void notifyFreqSweepResult();
    bool startSpeakerTest(double level);

    const QList<double>& spectrum() const { return m_spectrum; }
    // The curve of an output channel 0..11; nullptr outside.
    const SweepCurve* sweepCurve(int ch) const;
    SpeakerResult speakerResult(int ch) const;
    int sweepRow() const { return m_sweepRow; }
    bool isMeasuring() const { return m_measuring; }
    QTimer* micPollTimer() const { return m_micPollTimer; }
    QTimer* sweepTimer() const { return m_sweepTimer; }

signals:
    void micSpectrumChanged();
    void freqSweepChanged();
    void speakerStateChanged();

private:
    bool pollSweep(SweepCurve& curve);
    void finishMeasuring(const QString& text);

    WritePump& m_pump;
    DataTransfer* m_transfer;
    const DeviceLink& m_link;
    QTimer* m_micPollTimer; // the 50 ms microphone level poll
    QTimer* m_sweepTimer;   // reveals the sweep point by point
    QList<double> m_spectrum = QList<double>(kSpectrumPoints, 0.0);
    QList<SweepCurve> m_curves;
    QList<SpeakerResult> m_speakers;
    int m_sweepRow = -1;
    bool m_measuring = false;
};
