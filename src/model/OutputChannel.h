#pragma once

#include "device/Measurement.h"

#include <QObject>

class DataManager;

// A handle for one output channel, owned by DataManager. It holds only its
// channel number; every read goes to the DataManager operation of the same
// name, so panels can keep the pointer while the values change underneath.
class OutputChannel : public QObject
{
    Q_OBJECT
public:
    OutputChannel(int index, DataManager* owner);

    int index() const { return m_index; }
    double gain() const;
    double delay() const;
    double phase() const;
    bool channelSwitch() const;
    bool eqBypass() const;
    double filterGain(int band) const;
    double filterQ(int band) const;
    int filterFreq(int band) const;
    int filterType(int band) const;
    double filterEnable(int band) const;
    int speakerType() const;
    // Speaker test result k (SpeakerResult::DelayMs, PhaseDeg or DistanceM).
    double speakerTestValue(int k) const;
    const Measurement::SweepCurve* freqSweep() const;

private:
    const DataManager* m_owner;
    int m_index;
};
