/*
 * Brings the device from its live parameter area to a target area by sending only the commands
 * whose bytes differ. Planner compares the two areas part by part. For each changed part it builds
 * a Record holding the command, its payload, and the area offset and size it covers. send posts
 * the records in order and copies those same target bytes into the live copy. Offsets count from
 * the start of DspParamArea, and the sub/mic part is recognised by its offset, so planning and
 * sending rely on the same layout. write runs both steps and returns how many commands were
 * posted.
 */
#include "device/TuningWriter.h"

#include "device/CmdRecords.h"
#include "device/DSPDevice.h"
#include "device/DevManager.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr int kFirstStereoSource = 2;
constexpr int kInputSources = 5;
// Records at or past this offset belong to the sub/mic part, which send maps onto params.subMic().
constexpr int kSubMicOffset = offsetof(DspParamArea, subMic);
// block sits at offset 0, so an area offset below kSubMicOffset is also an offset into
// params.block().
static_assert(offsetof(DspParamArea, block) == 0);

// Whether the bytes of a field of record a differ from the same field of b.
template <typename Record, typename Field>
bool differs(const Record& a, const Record& b, const Field& fieldOfA)
{
    // The field's offset inside a, used to find the same bytes in b. fieldOfA must be a member of
    // a.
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

CmdCode filterCommand(int band)
{
    // High-pass and low-pass have their own commands; every other band index is an EQ band.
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
    // Example: source 3 with both sides on sets bits 6 and 7, giving a mask of 0xC0.
    for (int side = 0; side < 2; ++side) {
        if (row.on[side] != 0.0f)
            mask |= 1u << (2 * source + side);
    }
    return mask;
}

template <int N> quint32 flagMask(const f32le (&flags)[N], int count)
{
    quint32 mask = 0;
    // Bit i is set for each non-zero flag among the first count, never reading past N. A count of
    // 0 or less gives 0.
    for (int i = 0; i < std::min(count, N); ++i) {
        if (flags[i] != 0.0f)
            mask |= 1u << i;
    }
    return mask;
}

template <int N> int flagBytes(int count)
{
    // Bytes covered by the first count flags, clamped to the array. For example, a count of 3
    // gives 3 * sizeof(f32le), and a count of 0 gives 0, which addIfChanged skips.
    return int(sizeof(f32le)) * std::clamp(count, 0, N);
}

// Collects the records in which the live area differs from the target.
class Planner
{
public:
    Planner(const DspParamArea& live, const DspParamArea& target, int inputs)
        : m_live(live), m_target(target), m_inputs(inputs)
    {
    }

    QList<TuningWriter::Record> plan(int outputs)
    {
        for (int ch = 0; ch < outputs; ++ch)
            planChannel(ch);
        planSettings();
        planSubMic();
        return m_records;
    }

private:
    int offsetOf(const void* fieldOfTarget) const
    {
        // Valid only for pointers into m_target. The result is the field's offset in the area,
        // which is then used on both areas.
        return int(static_cast<const quint8*>(fieldOfTarget) -
                   reinterpret_cast<const quint8*>(&m_target));
    }

    // Adds a record when the target's bytes from `field` on differ from the live ones.
    template <typename Payload>
    void addIfChanged(CmdCode cmd, const Payload& payload, const void* field, int size,
                      int channel = -1, int band = -1)
    {
        const int offset = offsetOf(field);
        // A size of 0 or less, for example with no input columns, adds nothing.
        if (size <= 0 || !differsIn(&m_live, &m_target, offset, size))
            return;
        // The payload is the record struct's own bytes, while offset and size name the area bytes
        // that are compared and later copied.
        addBytes(cmd, QByteArray(reinterpret_cast<const char*>(&payload), int(sizeof payload)),
                 offset, size, channel, band);
    }

    void addBytes(CmdCode cmd, const QByteArray& payload, int offset, int size, int channel,
                  int band)
    {
        m_records.append({cmd, payload, channel, band, offset, size});
    }

    void planChannel(int ch)
    {
        const ChannelParams& target = m_target.block.channels[ch];
        // One comparison spans every ChannelParams byte before analogMix, so a change in any of
        // them resends gain, delay, phase, switch and bypass together.
        addIfChanged(CmdSetChannelOutput,
                     ChannelOutputRecord{ch, target.gainDb, target.delayMs, target.phaseDeg,
                                         target.channelSwitch, target.eqBypass},
                     &target, int(offsetof(ChannelParams, analogMix)), ch);
        // The two fields are compared as one span of two i32le, which holds only while
        // speakerExtra directly follows speakerType.
        static_assert(offsetof(ChannelParams, speakerExtra) ==
                      offsetof(ChannelParams, speakerType) + sizeof(i32le));
        addIfChanged(CmdSetSpeakerType,
                     SpeakerTypeRecord{ch, target.speakerType, target.speakerExtra},
                     &target.speakerType, int(2 * sizeof(i32le)), ch);
        for (int band = 0; band < kChannelFilters; ++band) {
            FilterRecord record{};
            record.channel = ch;
            record.band = band;
            record.filter = target.filters[band];
            // Each band is compared on its own, so only the changed bands are sent.
            addIfChanged(filterCommand(band), record, &target.filters[band],
                         int(sizeof(FilterParams)), ch, band);
        }
        planMix(ch);
    }

    void planMix(int ch)
    {
        const ChannelParams& target = m_target.block.channels[ch];
        // Only as many mix columns as the device has inputs are compared, at most kMixInputs.
        const int columns = std::clamp(m_inputs, 0, kMixInputs);
        for (int source = 0; source < kFirstStereoSource; ++source) {
            const AnalogMix& want = target.analogMix[source];
            for (int i = 0; i < columns; ++i) {
                // Each mono mix gain has its own record.
                addIfChanged(CmdSetMixGain, MixGainRecord{ch, 0, i, want.gainDb[i], 0, source},
                             &want.gainDb[i], int(sizeof(f32le)), ch);
            }
            // The source's whole on-flag span is compared at once and sent as one mask command.
            addIfChanged(CmdSetMixMask,
                         MixMaskRecord{ch, flagMask(want.on, columns), {0, 0, 0}, source},
                         &want.on, flagBytes<kMixInputs>(columns), ch);
        }
        // Sources 2..4 are stereo rows, stored at index source - 2 in stereoMix, each with a left
        // and a right side.
        for (int source = kFirstStereoSource; source < kInputSources; ++source) {
            const StereoMix& want = target.stereoMix[source - kFirstStereoSource];
            for (int side = 0; side < 2; ++side) {
                addIfChanged(CmdSetMixGain,
                             MixGainRecord{ch, 0, side, want.gainDb[side], 0, source},
                             &want.gainDb[side], int(sizeof(f32le)), ch);
            }
            // One mask covers both sides, with the bits placed by stereoMask.
            addIfChanged(CmdSetMixMask,
                         MixMaskRecord{ch, stereoMask(want, source), {0, 0, 0}, source}, &want.on,
                         int(sizeof want.on), ch);
        }
    }

    void planSettings()
    {
        const DspSettings& target = m_target.block.settings;
        // Every DspSettings byte before inputRelay is compared as one span and sent as one volume
        // record.
        addIfChanged(CmdSetInVolume,
                     VolumeRecord{target.inVolDb, target.outVolDb, target.inVolSwitch,
                                  target.outVolSwitch},
                     &target, int(offsetof(DspSettings, inputRelay)));
        addIfChanged(CmdSetInputRelays, U32Record{flagMask(target.inputRelay, m_inputs)},
                     &target.inputRelay, flagBytes<kRelayInputs>(m_inputs));
        struct Word
        {
            CmdCode cmd;
            i32le DspSettings::*field;
        };
        // Member pointers let one loop compare and send each single-word setting with its own
        // command.
        static constexpr Word words[] = {
            {CmdSetRemoteMs, &DspSettings::remoteMs},
            {CmdSetInputPriority, &DspSettings::inputPriority},
            {CmdSetInputSource, &DspSettings::inputSource},
        };
        for (const Word& word : words) {
            // The value is taken as qint32 before quint32, so a negative number keeps its bit
            // pattern.
            addIfChanged(word.cmd, U32Record{quint32(qint32(target.*word.field))},
                         &(target.*word.field), int(sizeof(i32le)));
        }
    }

    void planSubMic()
    {
        const SubMicParams& target = m_target.subMic;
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
            const int offset = kSubMicOffset + part.offset;
            if (differsIn(&m_live, &m_target, offset, part.size)) {
                // These parts go out as the raw target bytes of their range, not as a built
                // record.
                addBytes(part.cmd,
                         QByteArray(reinterpret_cast<const char*>(&m_target) + offset, part.size),
                         offset, part.size, -1, -1);
            }
        }
        for (int band = 0; band < kMicEqBands; ++band) {
            // The microphone EQ command always carries type 0, as every edit sends it.
            FilterRecord record{};
            record.band = band;
            record.filter = target.micEq[band];
            record.filter.type = 0.0f;
            // The whole band is compared, type included, so a change of type alone still sends the
            // band, with type 0.
            addIfChanged(CmdSetMicEqBand, record, &target.micEq[band], int(sizeof(FilterParams)),
                         -1, band);
        }
    }

    const DspParamArea& m_live;
    const DspParamArea& m_target;
    int m_inputs;
    QList<TuningWriter::Record> m_records;
};

} // namespace

TuningWriter::TuningWriter(DSPDevice& device) : m_device(device) {}

QList<TuningWriter::Record> TuningWriter::plan(const DspParamArea& target) const
{
    // Without a DevManager instance, all kMixInputs columns are compared.
    const int inputs = DevManager::instance() ? DevManager::instance()->inputs() : kMixInputs;
    // Capped at kMaxOutputChannels so that channels[] is never indexed past its end.
    const int outputs = std::min(m_device.params().outputCount(), kMaxOutputChannels);
    return Planner(m_device.params().liveArea(), target, inputs).plan(outputs);
}

void TuningWriter::send(const DspParamArea& target, const QList<Record>& records)
{
    DspParamStore& params = m_device.params();
    for (const Record& record : records) {
        // One post per record, in plan order.
        m_device.postWrite(record.cmd, record.payload.constData(), int(record.payload.size()));
        // The live copy through its writable accessors, so that the edit
        // history sees the change coming.
        const bool inSubMic = record.offset >= kSubMicOffset;
        // Maps the area offset into the matching live part. For example, kSubMicOffset + 8 lands 8
        // bytes into subMic().
        auto* live = inSubMic ? reinterpret_cast<quint8*>(&params.subMic()) + record.offset -
                                    kSubMicOffset
                              : reinterpret_cast<quint8*>(&params.block()) + record.offset;
        // The live copy takes exactly the bytes that were compared, so planning again with the
        // same target yields no records.
        std::memcpy(live, reinterpret_cast<const quint8*>(&target) + record.offset,
                    size_t(record.size));
    }
}

int TuningWriter::write(const DspParamArea& target)
{
    const QList<Record> records = plan(target);
    send(target, records);
    // The number of commands posted; 0 means every compared range already matched.
    return int(records.size());
}
