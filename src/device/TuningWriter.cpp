#include "device/TuningWriter.h"

#include "device/CmdRecords.h"
#include "device/DSPDevice.h"
#include "device/DevManager.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kFirstStereoSource = 2;
constexpr int kInputSources = 5;

// Whether the bytes of a field of record a differ from the same field of b.
template <typename Record, typename Field>
bool differs(const Record& a, const Record& b, const Field& fieldOfA)
{
    const auto offset = reinterpret_cast<const quint8*>(&fieldOfA) -
                        reinterpret_cast<const quint8*>(&a);
    return std::memcmp(&fieldOfA, reinterpret_cast<const quint8*>(&b) + offset,
                       sizeof fieldOfA) != 0;
}

bool differsIn(const void* a, const void* b, int from, int size)
{
    return std::memcmp(static_cast<const quint8*>(a) + from, static_cast<const quint8*>(b) + from,
                       size_t(size)) != 0;
}

void copyRange(void* to, const void* from, int offset, int size)
{
    std::memcpy(static_cast<quint8*>(to) + offset, static_cast<const quint8*>(from) + offset,
                size_t(size));
}

CmdCode filterCommand(int band)
{
    if (band == kHighPassFilter)
        return CmdSetHighPass;
    if (band == kLowPassFilter)
        return CmdSetLowPass;
    return CmdSetEqBand;
}

// The mix mask of a stereo row as the mask command carries it: the left input
// of source s in bit 2s, the right one in bit 2s + 1.
quint32 stereoMask(const StereoMix& row, int source)
{
    quint32 mask = 0;
    for (int side = 0; side < 2; ++side) {
        if (row.on[side] != 0.0f)
            mask |= 1u << (2 * source + side);
    }
    return mask;
}

template <int N> quint32 flagMask(const f32le (&flags)[N], int count)
{
    quint32 mask = 0;
    for (int i = 0; i < std::min(count, N); ++i) {
        if (flags[i] != 0.0f)
            mask |= 1u << i;
    }
    return mask;
}

template <int N> bool flagsDiffer(const f32le (&a)[N], const f32le (&b)[N], int count)
{
    return std::memcmp(a, b, sizeof(f32le) * size_t(std::clamp(count, 0, N))) != 0;
}

template <int N> void copyFlags(f32le (&to)[N], const f32le (&from)[N], int count)
{
    std::memcpy(to, from, sizeof(f32le) * size_t(std::clamp(count, 0, N)));
}

} // namespace

TuningWriter::TuningWriter(DSPDevice& device) : m_device(device) {}

template <typename Record> void TuningWriter::post(CmdCode cmd, const Record& record)
{
    m_device.postWrite(cmd, &record, int(sizeof record));
    ++m_written;
}

int TuningWriter::write(const DspParamArea& target)
{
    m_written = 0;
    const int inputs = DevManager::instance() ? DevManager::instance()->inputs() : kMixInputs;
    const int outputs = std::min(m_device.params().outputCount(), kMaxOutputChannels);
    for (int ch = 0; ch < outputs; ++ch)
        writeChannel(ch, target.block.channels[ch], inputs);
    writeSettings(target.block.settings, inputs);
    writeSubMic(target.subMic);
    return m_written;
}

void TuningWriter::writeChannel(int ch, const ChannelParams& target, int inputs)
{
    const ChannelParams& live = m_device.params().liveArea().block.channels[ch];
    constexpr int outputSize = offsetof(ChannelParams, analogMix);
    if (differsIn(&live, &target, 0, outputSize)) {
        post(CmdSetChannelOutput, ChannelOutputRecord{ch, target.gainDb, target.delayMs,
                                                      target.phaseDeg, target.channelSwitch,
                                                      target.eqBypass});
        copyRange(m_device.params().channel(ch), &target, 0, outputSize);
    }
    if (differs(live, target, live.speakerType) || differs(live, target, live.speakerExtra)) {
        post(CmdSetSpeakerType, SpeakerTypeRecord{ch, target.speakerType, target.speakerExtra});
        ChannelParams& stored = *m_device.params().channel(ch);
        stored.speakerType = target.speakerType;
        stored.speakerExtra = target.speakerExtra;
    }
    for (int band = 0; band < kChannelFilters; ++band) {
        if (!differs(live, target, live.filters[band]))
            continue;
        FilterRecord record{};
        record.channel = ch;
        record.band = band;
        record.filter = target.filters[band];
        post(filterCommand(band), record);
        m_device.params().channel(ch)->filters[band] = target.filters[band];
    }
    writeMix(ch, target, inputs);
}

void TuningWriter::writeMix(int ch, const ChannelParams& target, int inputs)
{
    const ChannelParams& live = m_device.params().liveArea().block.channels[ch];
    const int columns = std::clamp(inputs, 0, kMixInputs);
    for (int source = 0; source < kFirstStereoSource; ++source) {
        const AnalogMix& want = target.analogMix[source];
        for (int i = 0; i < columns; ++i) {
            if (!differs(live.analogMix[source], want, live.analogMix[source].gainDb[i]))
                continue;
            post(CmdSetMixGain, MixGainRecord{ch, 0, i, want.gainDb[i], 0, source});
            m_device.params().channel(ch)->analogMix[source].gainDb[i] = want.gainDb[i];
        }
        if (flagsDiffer(live.analogMix[source].on, want.on, columns)) {
            post(CmdSetMixMask, MixMaskRecord{ch, flagMask(want.on, columns), {0, 0, 0}, source});
            copyFlags(m_device.params().channel(ch)->analogMix[source].on, want.on, columns);
        }
    }
    for (int source = kFirstStereoSource; source < kInputSources; ++source) {
        const StereoMix& want = target.stereoMix[source - kFirstStereoSource];
        const StereoMix& have = live.stereoMix[source - kFirstStereoSource];
        for (int side = 0; side < 2; ++side) {
            if (!differs(have, want, have.gainDb[side]))
                continue;
            post(CmdSetMixGain, MixGainRecord{ch, 0, side, want.gainDb[side], 0, source});
            m_device.params().channel(ch)->stereoMix[source - kFirstStereoSource].gainDb[side] =
                want.gainDb[side];
        }
        if (flagsDiffer(have.on, want.on, 2)) {
            post(CmdSetMixMask, MixMaskRecord{ch, stereoMask(want, source), {0, 0, 0}, source});
            copyFlags(m_device.params().channel(ch)->stereoMix[source - kFirstStereoSource].on,
                      want.on, 2);
        }
    }
}

void TuningWriter::writeSettings(const DspSettings& target, int inputs)
{
    const DspSettings& live = m_device.params().liveArea().block.settings;
    constexpr int volumeSize = offsetof(DspSettings, inputRelay);
    if (differsIn(&live, &target, 0, volumeSize)) {
        post(CmdSetInVolume, VolumeRecord{target.inVolDb, target.outVolDb, target.inVolSwitch,
                                          target.outVolSwitch});
        copyRange(&m_device.params().settings(), &target, 0, volumeSize);
    }
    if (flagsDiffer(live.inputRelay, target.inputRelay, inputs)) {
        post(CmdSetInputRelays, U32Record{flagMask(target.inputRelay, inputs)});
        copyFlags(m_device.params().settings().inputRelay, target.inputRelay, inputs);
    }
    struct Word
    {
        CmdCode cmd;
        i32le DspSettings::*field;
    };
    static constexpr Word words[] = {
        {CmdSetRemoteMs, &DspSettings::remoteMs},
        {CmdSetInputPriority, &DspSettings::inputPriority},
        {CmdSetInputSource, &DspSettings::inputSource},
    };
    for (const Word& word : words) {
        if (live.*word.field == target.*word.field)
            continue;
        post(word.cmd, U32Record{quint32(qint32(target.*word.field))});
        m_device.params().settings().*word.field = target.*word.field;
    }
}

void TuningWriter::writeSubMic(const SubMicParams& target)
{
    const SubMicParams& live = m_device.params().liveArea().subMic;
    struct Part
    {
        CmdCode cmd;
        int offset;
        int size;
    };
    static constexpr Part parts[] = {
        {CmdSetSubChannel, kSubChannelRecordOffset, kSubChannelRecordSize},
        {CmdSetMic, kMicRecordOffset, kMicRecordSize},
    };
    for (const Part& part : parts) {
        if (!differsIn(&live, &target, part.offset, part.size))
            continue;
        m_device.postWrite(part.cmd, reinterpret_cast<const quint8*>(&target) + part.offset,
                           part.size);
        ++m_written;
        copyRange(&m_device.params().subMic(), &target, part.offset, part.size);
    }
    for (int band = 0; band < kMicEqBands; ++band) {
        if (!differs(live, target, live.micEq[band]))
            continue;
        // The microphone EQ command always carries type 0, as every edit sends it.
        FilterRecord record{};
        record.band = band;
        record.filter = target.micEq[band];
        record.filter.type = 0.0f;
        post(CmdSetMicEqBand, record);
        m_device.params().subMic().micEq[band] = target.micEq[band];
    }
}
