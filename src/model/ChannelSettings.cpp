/*
 * Each setter first checks the channel against the live store's output count, writes through the
 * device, then emits the signal for that value so that views re-read it from the store; reads go
 * straight to the store. The speaker type is also checked against the handle count. Speaker-type
 * changes pass through speakerTypeAllowed, which hands the guard the channel's high-pass as it
 * would stand after the change. A channel out of range is ignored and no signal is sent.
 */
#include "model/ChannelSettings.h"

#include "device/DSPDevice.h"
#include "device/ModelTable.h"
#include "params/DspParamStore.h"

#include <algorithm>

namespace {

// The crossover a speaker type's preset switches on: 24 dB per octave, Q of a
// Butterworth pair.
constexpr int kCrossoverSlope = -24;
constexpr double kCrossoverQ = 0.70710677;

} // namespace

// The device and the guard are held by reference, so both must outlive this object; handles bounds
// only hasHandle().
ChannelSettings::ChannelSettings(DSPDevice& device, SpeakerGuard& guard, int handles,
                                 QObject* parent)
    : QObject(parent), m_device(device), m_guard(guard), m_handles(handles)
{
}

const DspParamStore& ChannelSettings::params() const
{
    return m_device.params();
}

// Follows the live store's output count, so with a model that has fewer outputs than handles, the
// higher channels refuse every write here.
bool ChannelSettings::isChannel(int chn) const
{
    return chn >= 0 && chn < params().outputCount();
}

bool ChannelSettings::hasHandle(int chn) const
{
    return chn >= 0 && chn < m_handles;
}

// A channel beyond the model's outputs is not checked and passes. Without a preset, the channel's
// present high-pass is kept and only its type is replaced; with a preset, the preset's state is
// judged instead. When the guard refuses, speakerTypeChanged is still emitted so that views
// re-read the type, which is unchanged in the store.
bool ChannelSettings::speakerTypeAllowed(int chn, int type,
                                         std::optional<TweeterGuard::HighPass> preset)
{
    if (!isChannel(chn))
        return true;
    TweeterGuard::HighPass state =
        preset.value_or(TweeterGuard::highPassOf(*params().channel(chn)));
    state.speakerType = type;
    // The guard is asked about a one-channel change: this channel and its would-be high-pass
    // state.
    if (m_guard.allows({{chn, state}}))
        return true;
    emit speakerTypeChanged();
    return false;
}

double ChannelSettings::gain(int chn) const
{
    return params().channelValue(chn, &ChannelParams::gainDb);
}

double ChannelSettings::delay(int chn) const
{
    return params().channelValue(chn, &ChannelParams::delayMs);
}

double ChannelSettings::phase(int chn) const
{
    return params().channelValue(chn, &ChannelParams::phaseDeg);
}

bool ChannelSettings::channelSwitch(int chn) const
{
    // The stored flag is numeric; isSet turns it into the on/off answer.
    return DspParamStore::isSet(params().channelValue(chn, &ChannelParams::channelSwitch));
}

bool ChannelSettings::eqBypass(int chn) const
{
    return DspParamStore::isSet(params().channelValue(chn, &ChannelParams::eqBypass));
}

int ChannelSettings::speakerType(int chn) const
{
    return params().channelValue(chn, &ChannelParams::speakerType);
}

void ChannelSettings::setGain(int chn, double gainDb, bool switchOn)
{
    if (!isChannel(chn))
        return;
    m_device.setChannelGain(chn, gainDb, switchOn);
    emit chnGainChanged(chn);
}

void ChannelSettings::setDelay(int chn, double ms)
{
    if (!isChannel(chn))
        return;
    // The delta is taken from the stored delay before the write: a stored 2.0 ms and a new 3.5 ms
    // give 1.5. The value itself is written without clamping.
    const qreal delta = ms - delay(chn);
    m_device.setChannelDelay(chn, ms);
    emit chnDelayChanged(chn);
    emit chnDelayDeltaChanged(chn, delta);
}

// Every listed channel moves by the same delta, clamped per channel to 0..10 ms: 9.5 + 1.0 gives
// 10.0. Only chnDelayChanged is emitted, with no delta signal, and channels outside the outputs
// are skipped.
void ChannelSettings::addDelay(const QList<int>& chns, float delta)
{
    for (int chn : chns) {
        if (!isChannel(chn))
            continue;
        m_device.setChannelDelay(chn, std::clamp(delay(chn) + delta, delayMin(), delayMax()));
        emit chnDelayChanged(chn);
    }
}

// Clamps to the delay range and, unlike setDelay, sends no delta signal.
void ChannelSettings::placeDelay(int chn, double ms)
{
    if (!isChannel(chn))
        return;
    m_device.setChannelDelay(chn, std::clamp(ms, delayMin(), delayMax()));
    emit chnDelayChanged(chn);
}

void ChannelSettings::setPhase(int chn, double deg)
{
    if (!isChannel(chn))
        return;
    m_device.setChannelPhase(chn, deg);
    emit chnPhaseChanged(chn);
}

void ChannelSettings::setEqBypass(int chn, bool on)
{
    if (!isChannel(chn))
        return;
    m_device.setEqBypass(chn, on);
    emit eqParamChanged();
}

void ChannelSettings::setSpeakerType(int chn, int type)
{
    // Both bounds apply: the handle count here, then the output count inside speakerTypeAllowed.
    // The crossover filters stay as they are, and extra is sent as 0.
    if (!hasHandle(chn) || !speakerTypeAllowed(chn, type, std::nullopt))
        return;
    m_device.setSpeakerType(chn, type, 0);
    emit speakerTypeChanged();
}

void ChannelSettings::applySpeakerType(int chn, int type, int extra)
{
    const ModelTable::CrossoverPreset preset = ModelTable::crossoverPreset(type);
    // The guard sees the preset's high-pass: order 24 / 6 = 4 when the preset switches it on, 0
    // when it is off, at the preset frequency.
    const TweeterGuard::HighPass presetHighPass{
        type, preset.highPassOn ? -kCrossoverSlope / 6.0 : 0.0, double(preset.highPassHz)};
    if (!hasHandle(chn) || !speakerTypeAllowed(chn, type, presetHighPass))
        return;
    m_device.setSpeakerType(chn, type, extra);
    // A filter the preset leaves off is still written with its preset frequency, but with slope 0;
    // both filters get the Butterworth Q.
    m_device.setFilter(chn, kHighPassFilter, preset.highPassHz,
                       preset.highPassOn ? kCrossoverSlope : 0, kCrossoverQ);
    m_device.setFilter(chn, kLowPassFilter, preset.lowPassHz,
                       preset.lowPassOn ? kCrossoverSlope : 0, kCrossoverQ);
    // Both signals are sent: the type changed, and the crossover filters that are part of the EQ
    // were rewritten.
    emit speakerTypeChanged();
    emit eqParamChanged();
}
