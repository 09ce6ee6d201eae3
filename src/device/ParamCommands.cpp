/*
 * Turns user edits of amplifier settings into device commands and mirrors each sent value into the
 * parameter store, so the store keeps what the amplifier was told. Each setter checks its channel,
 * band or range, builds the matching record and posts it through the write pump, and only then
 * updates the store. Several setters start from a copy of the stored record, change one field and
 * resend the whole record, so the fields they do not change are resent unchanged. Microphone and
 * sub-channel setters send only their slice of the shared SubMicParams block and copy that same
 * slice back into the store before emitting their change signal.
 */
#include "device/ParamCommands.h"

#include "device/CmdRecords.h"
#include "device/DevManager.h"
#include "device/WritePump.h"
#include "params/DspParamStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Crossover filters are always sent with this gain, whatever the caller gives.
constexpr float kCrossoverGainDb = -3.0f;
constexpr double kMicLevelLimit = 12.0;
constexpr quint32 kMaxInputPriority = 4;
constexpr quint32 kMaxInputSource = 4;
constexpr quint32 kMaxRemoteMs = 10000;

// The device records carry on/off switches as floats: 1 for on, 0 for off.
float flag(bool on)
{
    return on ? 1.0f : 0.0f;
}

// Bands after the last EQ band are the high-pass and low-pass crossover filters.
bool isCrossover(int band)
{
    return band > kLastEqBand;
}

// The two crossover bands each have their own command; every other band goes through the EQ band
// command.
CmdCode filterCommand(int band)
{
    if (band == kHighPassFilter)
        return CmdSetHighPass;
    if (band == kLowPassFilter)
        return CmdSetLowPass;
    return CmdSetEqBand;
}

} // namespace

ParamCommands::ParamCommands(WritePump& pump, DspParamStore& params, QObject* parent)
    : QObject(parent), m_pump(pump), m_params(params)
{
}

// A channel must exist on the amplifier that DevManager reports and also fit the fixed channel
// arrays of the store.
bool ParamCommands::isChannel(int ch) const
{
    return ch >= 0 && ch < DevManager::instance()->outputs() && ch < kMaxOutputChannels;
}

void ParamCommands::setInputPriority(int p)
{
    // The unsigned cast rejects negative values as well, since -1 becomes 4294967295.
    if (quint32(p) > kMaxInputPriority)
        return;
    m_pump.postRecord(CmdSetInputPriority, U32Record{quint32(p)});
    m_params.settings().inputPriority = p;
}

void ParamCommands::setRemoteMs(int v)
{
    if (quint32(v) > kMaxRemoteMs)
        return;
    m_pump.postRecord(CmdSetRemoteMs, U32Record{quint32(v)});
    m_params.settings().remoteMs = v;
}

void ParamCommands::sendVolume(CmdCode cmd, double inDb, double outDb, bool inOn, bool outOn)
{
    DspSettings& settings = m_params.settings();
    // Comparing after the float conversion skips a command that would send the values already
    // stored.
    if (float(inDb) == settings.inVolDb && float(outDb) == settings.outVolDb &&
        inOn == DspParamStore::isSet(settings.inVolSwitch) &&
        outOn == DspParamStore::isSet(settings.outVolSwitch))
        return;
    // Both volume commands carry all four fields, so changing either side resends the other side
    // as it is stored.
    const VolumeRecord record{float(inDb), float(outDb), flag(inOn), flag(outOn)};
    m_pump.postRecord(cmd, record);
    settings.inVolDb = record.inVolDb;
    settings.outVolDb = record.outVolDb;
    settings.inVolSwitch = record.inVolSwitch;
    settings.outVolSwitch = record.outVolSwitch;
}

void ParamCommands::setInVolume(double inDb, double outDb, bool inOn, bool outOn)
{
    sendVolume(CmdSetInVolume, inDb, outDb, inOn, outOn);
}

void ParamCommands::setOutVolume(double inDb, double outDb, bool inOn, bool outOn)
{
    sendVolume(CmdSetOutVolume, inDb, outDb, inOn, outOn);
}

void ParamCommands::sendChannelOutput(int ch, const ChannelParams& values)
{
    // All five output fields go out in one record, so each per-field setter below resends the
    // stored values of the others.
    const ChannelOutputRecord record{
        ch, values.gainDb, values.delayMs, values.phaseDeg, values.channelSwitch, values.eqBypass};
    m_pump.postRecord(CmdSetChannelOutput, record);
    ChannelParams& stored = *m_params.channel(ch);
    stored.gainDb = values.gainDb;
    stored.delayMs = values.delayMs;
    stored.phaseDeg = values.phaseDeg;
    stored.channelSwitch = values.channelSwitch;
    stored.eqBypass = values.eqBypass;
}

void ParamCommands::setChannelGain(int ch, double gainDb, bool switchOn)
{
    if (!isChannel(ch))
        return;
    // Starting from the stored copy keeps delay, phase and bypass as they are when only gain and
    // switch change.
    ChannelParams values = *m_params.channel(ch);
    if (values.gainDb == float(gainDb) && DspParamStore::isSet(values.channelSwitch) == switchOn)
        return;
    values.gainDb = float(gainDb);
    values.channelSwitch = flag(switchOn);
    sendChannelOutput(ch, values);
}

void ParamCommands::setChannelDelay(int ch, double delayMs)
{
    if (!isChannel(ch) || m_params.channel(ch)->delayMs == float(delayMs))
        return;
    ChannelParams values = *m_params.channel(ch);
    values.delayMs = float(delayMs);
    sendChannelOutput(ch, values);
}

void ParamCommands::setChannelPhase(int ch, double phaseDeg)
{
    if (!isChannel(ch) || m_params.channel(ch)->phaseDeg == float(phaseDeg))
        return;
    ChannelParams values = *m_params.channel(ch);
    values.phaseDeg = float(phaseDeg);
    sendChannelOutput(ch, values);
}

void ParamCommands::setEqBypass(int ch, bool on)
{
    if (!isChannel(ch) || DspParamStore::isSet(m_params.channel(ch)->eqBypass) == on)
        return;
    ChannelParams values = *m_params.channel(ch);
    values.eqBypass = flag(on);
    sendChannelOutput(ch, values);
}

void ParamCommands::setMixGain(int ch, int input, double gainDb)
{
    if (!isChannel(ch))
        return;
    f32le* field = m_params.mixGainField(ch, input);
    // A null field means the store holds no gain for this channel and input, and nothing is sent.
    if (!field)
        return;
    // The record also names the currently selected input source.
    const MixGainRecord record{ch, 0, input, float(gainDb), 0, m_params.settings().inputSource};
    m_pump.postRecord(CmdSetMixGain, record);
    *field = record.gainDb;
}

void ParamCommands::setMixMask(int ch, unsigned mask)
{
    const qint32 source = m_params.settings().inputSource;
    // The source is read from the store and must be 0 to 4; negative sources fail the unsigned
    // check.
    if (!isChannel(ch) || quint32(source) > kMaxInputSource)
        return;
    const MixMaskRecord record{ch, mask, {0, 0, 0}, source};
    m_pump.postRecord(CmdSetMixMask, record);
    ChannelParams& channel = *m_params.channel(ch);
    // Sources 0 and 1 have one analog row each, with one mask bit per input, limited to the inputs
    // the amplifier reports and the row size.
    if (source <= 1) {
        const int inputs = std::min(DevManager::instance()->inputs(), kMixInputs);
        for (int i = 0; i < inputs; ++i)
            channel.analogMix[source].on[i] = flag(mask & (1u << i));
    } else {
        // Sources 2 to 4 use stereo rows 0 to 2 and read two mask bits each: source 3 reads bits 6
        // and 7.
        StereoMix& row = channel.stereoMix[source - 2];
        row.on[0] = flag(mask & (1u << (2 * source)));
        row.on[1] = flag(mask & (1u << (2 * source + 1)));
    }
}

void ParamCommands::setInputRelays(unsigned mask)
{
    m_pump.postRecord(CmdSetInputRelays, U32Record{mask});
    // Mask bit i sets relay i, for no more inputs than both the amplifier and the store have.
    const int inputs = std::min(DevManager::instance()->inputs(), kRelayInputs);
    for (int i = 0; i < inputs; ++i)
        m_params.settings().inputRelay[i] = flag(mask & (1u << i));
}

void ParamCommands::setSpeakerType(int ch, int type, int extra)
{
    if (!isChannel(ch))
        return;
    m_pump.postRecord(CmdSetSpeakerType, SpeakerTypeRecord{ch, type, extra});
    m_params.channel(ch)->speakerType = type;
    m_params.channel(ch)->speakerExtra = extra;
}

void ParamCommands::setInputSource(int s)
{
    if (quint32(s) > kMaxInputSource)
        return;
    m_pump.postRecord(CmdSetInputSource, U32Record{quint32(s)});
    m_params.settings().inputSource = s;
}

void ParamCommands::sendFilter(CmdCode cmd, int ch, int band, const FilterParams& values)
{
    FilterRecord record{};
    record.channel = ch;
    record.band = band;
    record.filter = values;
    m_pump.postRecord(cmd, record);
}

void ParamCommands::setFilterFreq(int ch, int band, int freqHz, bool send)
{
    // A band above the low-pass filter, a negative band, or a channel with its EQ bypassed is
    // ignored.
    if (!isChannel(ch) || quint32(band) > quint32(kLowPassFilter) ||
        DspParamStore::isSet(m_params.channel(ch)->eqBypass))
        return;
    FilterParams& stored = m_params.channel(ch)->filters[band];
    // With send false only the stored frequency changes and nothing goes to the amplifier.
    if (send) {
        FilterParams values = stored;
        values.freqHz = float(freqHz);
        // A crossover keeps its switch and gets the fixed gain; an EQ band keeps its gain and is
        // switched on.
        if (isCrossover(band))
            values.gainDb = kCrossoverGainDb;
        else
            values.enable = 1.0f;
        sendFilter(filterCommand(band), ch, band, values);
        // Store what the amplifier now holds: a sent EQ band is switched on.
        stored = values;
        return;
    }
    stored.freqHz = float(freqHz);
}

void ParamCommands::setFilterEnable(int ch, int band, double value)
{
    if (!isChannel(ch) || quint32(band) > quint32(kLowPassFilter))
        return;
    // Unlike the frequency setters, this one is not stopped by the EQ bypass.
    FilterParams values = m_params.channel(ch)->filters[band];
    values.enable = float(value);
    if (isCrossover(band))
        values.gainDb = kCrossoverGainDb;
    sendFilter(filterCommand(band), ch, band, values);
    m_params.channel(ch)->filters[band] = values;
}

void ParamCommands::setFilterType(int ch, int band, int type)
{
    if (!isChannel(ch) || quint32(band) > quint32(kLowPassFilter))
        return;
    FilterParams& stored = m_params.channel(ch)->filters[band];
    FilterParams values = stored;
    values.type = float(type);
    // A crossover keeps its own switch when its type changes.
    if (!isCrossover(band))
        values.enable = 1.0f;
    sendFilter(filterCommand(band), ch, band, values);
    // Store what the amplifier now holds: a sent EQ band is switched on.
    stored = values;
}

void ParamCommands::setFilter(int ch, int band, int freqHz, double value, double q)
{
    if (!isChannel(ch) || quint32(band) > quint32(kLowPassFilter) ||
        DspParamStore::isSet(m_params.channel(ch)->eqBypass))
        return;
    FilterParams& stored = m_params.channel(ch)->filters[band];
    FilterParams values = stored;
    values.freqHz = float(freqHz);
    values.q = float(q);
    // For a crossover the value is not a gain: its absolute value divided by 6 becomes the switch
    // field, so 12 gives 2 and -24 gives 4.
    if (isCrossover(band)) {
        values.enable = float(std::abs(value) / 6.0);
        values.gainDb = kCrossoverGainDb;
    } else {
        values.enable = 1.0f;
        values.gainDb = float(value);
    }
    sendFilter(filterCommand(band), ch, band, values);
    stored = values;
}

void ParamCommands::sendMic(const SubMicParams& values)
{
    const auto* bytes = reinterpret_cast<const quint8*>(&values);
    // Only the microphone slice of the block is posted, starting at its offset within
    // SubMicParams.
    m_pump.post(CmdSetMic, bytes + kMicRecordOffset, kMicRecordSize);
    // Copying back the same slice leaves the sub-channel and EQ fields of the stored block
    // untouched.
    std::memcpy(reinterpret_cast<quint8*>(&m_params.subMic()) + kMicRecordOffset, bytes + kMicRecordOffset,
                kMicRecordSize);
    emit micChanged();
}

void ParamCommands::setMicMute(bool on)
{
    SubMicParams values = m_params.subMic();
    values.micMute = on ? 1 : 0;
    sendMic(values);
}

void ParamCommands::setMicVolume(double x)
{
    SubMicParams values = m_params.subMic();
    // Each microphone level is clamped to plus or minus 12: 15 is sent as 12.
    values.micVolume = float(std::clamp(x, -kMicLevelLimit, kMicLevelLimit));
    sendMic(values);
}

void ParamCommands::setMicEcho(double x)
{
    SubMicParams values = m_params.subMic();
    values.micEcho = float(std::clamp(x, -kMicLevelLimit, kMicLevelLimit));
    sendMic(values);
}

void ParamCommands::setMicTreble(double x)
{
    SubMicParams values = m_params.subMic();
    values.micTreble = float(std::clamp(x, -kMicLevelLimit, kMicLevelLimit));
    sendMic(values);
}

void ParamCommands::setMicBass(double x)
{
    SubMicParams values = m_params.subMic();
    values.micBass = float(std::clamp(x, -kMicLevelLimit, kMicLevelLimit));
    sendMic(values);
}

void ParamCommands::sendMicEq(int band, const FilterParams& values)
{
    FilterParams sent = values;
    // The type goes out as 0, but the store keeps the caller's type field.
    sent.type = 0.0f;
    // Microphone EQ bands are addressed with channel 0.
    sendFilter(CmdSetMicEqBand, 0, band, sent);
    m_params.subMic().micEq[band] = values;
    emit micEqChanged(band);
}

void ParamCommands::setMicEqGain(int band, double gainDb)
{
    // The unsigned cast also rejects negative band numbers.
    if (quint32(band) >= quint32(kMicEqBands))
        return;
    FilterParams values = m_params.subMic().micEq[band];
    values.gainDb = float(gainDb);
    sendMicEq(band, values);
}

void ParamCommands::setMicEqQ(int band, double q)
{
    if (quint32(band) >= quint32(kMicEqBands))
        return;
    FilterParams values = m_params.subMic().micEq[band];
    values.q = float(q);
    sendMicEq(band, values);
}

void ParamCommands::sendSubChannel(const SubMicParams& values)
{
    const auto* bytes = reinterpret_cast<const quint8*>(&values);
    // As with the microphone, only the sub-channel slice is posted and then copied back into the
    // store.
    m_pump.post(CmdSetSubChannel, bytes + kSubChannelRecordOffset, kSubChannelRecordSize);
    std::memcpy(reinterpret_cast<quint8*>(&m_params.subMic()) + kSubChannelRecordOffset,
                bytes + kSubChannelRecordOffset, kSubChannelRecordSize);
    emit subChannelChanged();
}

void ParamCommands::setSubSource(int s)
{
    if (quint32(s) > kMaxInputSource)
        return;
    SubMicParams values = m_params.subMic();
    values.subSource = s;
    sendSubChannel(values);
}

void ParamCommands::setSubOnGain(double gain, bool on)
{
    SubMicParams values = m_params.subMic();
    // The gain is clamped to 0..1: 1.5 is sent as 1.0.
    values.subGain = float(std::clamp(gain, 0.0, 1.0));
    values.subOn = flag(on);
    sendSubChannel(values);
}
