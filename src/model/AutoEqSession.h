#pragma once

#include "model/AutoEqFit.h"
#include "model/ResponseCurve.h"
#include "model/SweepPositions.h"

#include <QObject>
#include <QVector>

class DataManager;
class EqRestorePoint;

// The measure-fit-apply loop of one output channel: collects its sweeps at up
// to six microphone positions, fits EQ bands to their average toward a target
// curve, writes them into the channel (that channel only, even when it is
// linked) and keeps one step to take them back. Free of widgets.
class AutoEqSession : public QObject
{
    Q_OBJECT
public:
    explicit AutoEqSession(DataManager* data, QObject* parent = nullptr);

    // The sweep points' frequencies at the current model's sample rate.
    FilterResponse::Grid grid() const;

    // Takes the channel's completed sweep: as the first position (a new
    // channel or a new start), or as one more position of the same channel.
    // False when the sweep did not complete or the positions are full.
    bool takeSweep(int channel, bool asAnotherPosition);
    const SweepPositions& positions() const { return m_positions; }
    int channel() const { return m_positions.channel(); }
    // The measurement the fit uses: the power average of the positions.
    QVector<double> measurement() const { return m_positions.average(); }

    void setTarget(ResponseCurve::Target target);
    // Reads a "frequency dB" target; the problems (one per refused line) when
    // it cannot be used, and then the target stays as it was.
    QStringList importTarget(const QString& text);
    QVector<double> targetDb() const;
    // The target at the measurement's level over the range.
    QVector<double> alignedTargetDb() const;

    int bandBudget() const { return m_bandBudget; }
    void setBandBudget(int bands);
    int maxBandBudget() const;
    static constexpr int kDefaultBandBudget = 8;

    double fromHz() const { return m_fromHz; }
    double toHz() const { return m_toHz; }
    void setRange(double fromHz, double toHz);
    // The channel's crossover pass band, within 40 Hz .. 16 kHz.
    std::pair<double, double> defaultRange() const;
    static constexpr double kLowestHz = 40.0;
    static constexpr double kHighestHz = 16000.0;

    // Fits the bands; the result stays until the next fit or measurement.
    const AutoEqFit::Result& fit();
    const AutoEqFit::Result& result() const { return m_result; }
    bool hasFit() const { return m_hasFit && m_result.ok(); }

    // Why the fitted bands cannot be written now; empty when they can.
    QString applyRefusal() const;
    // Whether the bands after the fitted ones are flat (else the user is asked
    // whether to set them flat: the fit counts on them being flat).
    bool restIsFlat() const;
    // Writes the fitted bands into bands 1..N of the channel and sets the
    // others flat; one undo() takes it back.
    void apply();
    bool canUndo() const;
    void undo();

    // The averaged measurement as "frequency dB" text.
    QString measurementText() const;

signals:
    void changed();
    void undoAvailableChanged(bool available);

private:
    FilterResponse::ChannelFilters presentFilters() const;
    void measurementChanged();

    DataManager* m_data;
    EqRestorePoint* m_restore;
    SweepPositions m_positions;
    ResponseCurve::Target m_target = ResponseCurve::Target::Flat;
    QList<ResponseCurve::Point> m_importedTarget;
    bool m_useImported = false;
    int m_bandBudget = kDefaultBandBudget;
    double m_fromHz = kLowestHz;
    double m_toHz = kHighestHz;
    AutoEqFit::Result m_result;
    bool m_hasFit = false;
};
