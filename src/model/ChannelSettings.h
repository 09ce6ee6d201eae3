#pragma once

#include "model/SpeakerGuard.h"

#include <QList>
#include <QObject>

#include <optional>

class DSPDevice;
class DspParamStore;

// The per-channel output values outside the EQ bands: gain, delay, phase, the
// EQ bypass and the speaker type with the crossover preset it brings. Reads
// the live parameter store, writes through the device controller and
// announces each change of a channel. A type change that would leave a tweeter
// unprotected asks the speaker guard first.
class ChannelSettings : public QObject
{
    Q_OBJECT
public:
    // Channels 0..outputs-1 of the current model are written; the speaker type
    // is also taken for every channel that has a handle (0..handles-1).
    ChannelSettings(DSPDevice& device, SpeakerGuard& guard, int handles, QObject* parent);

    // Limits of the values as the controls show them.
    static constexpr double gainMin() { return -40.0; }
    static constexpr double gainMax() { return 0.0; }
    static constexpr double delayMin() { return 0.0; }
    static constexpr double delayMax() { return 10.0; }

    double gain(int chn) const;
    double delay(int chn) const;
    double phase(int chn) const;
    bool channelSwitch(int chn) const;
    bool eqBypass(int chn) const;
    int speakerType(int chn) const;

    void setGain(int chn, double gainDb, bool switchOn);
    void setDelay(int chn, double ms);
    void addDelay(const QList<int>& chns, float delta);
    void placeDelay(int chn, double ms);
    void setPhase(int chn, double deg);
    void setEqBypass(int chn, bool on);
    void setSpeakerType(int chn, int type);
    void applySpeakerType(int chn, int type, int extra);

signals:
    void chnGainChanged(int chn);
    void chnDelayChanged(int chn);
    void chnDelayDeltaChanged(int chn, qreal delta);
    void chnPhaseChanged(int chn);
    void eqParamChanged();
    void speakerTypeChanged();

private:
    const DspParamStore& params() const;
    bool isChannel(int chn) const;
    bool hasHandle(int chn) const;
    bool speakerTypeAllowed(int chn, int type, std::optional<TweeterGuard::HighPass> preset);

    DSPDevice& m_device;
    SpeakerGuard& m_guard;
    int m_handles;
};
