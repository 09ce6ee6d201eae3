/*
 * Simulates an amplifier that answers command packets: each command code maps to a handler that
 * changes a shared SimState and appends zero or more answer packets, and `handle` looks up the
 * handler and runs it under one mutex. Reads of large records go out one chunk per request through
 * `chunkReadAnswer`, and writes come in through `takeChunkWrite`; both use the ChunkHeader's word
 * offset and count. Scenes are stored copies of the live channel section. Scene, pair and sweep
 * reads and writes act on whatever an earlier select or start command chose, so that command must
 * come first. `initialState` builds the whole state from a Config, and the factory-reset handler
 * builds it again.
 */
#include "sim/SimAmplifier.h"

#include "device/FirmwareFile.h"

#include "base/Logging.h"
#include "device/CmdRecords.h"
#include "device/FirmwareFile.h"
#include "device/MeasurementConversions.h"
#include "device/ModelTable.h"
#include "sim/SimCabin.h"
#include "sim/SimDefaults.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

using Answers = SimAmplifier::Answers;

// The word is read as signed, so a wrapped value such as 0xFFFFFFFF becomes -1 and fails the `ch
// >= 0` range checks.
qint32 i32At(const CmdPacket& request, int word)
{
    return qint32(request.payloadWord(word));
}

// Reinterprets the 32 bits without numeric conversion: the word 0x3F800000 gives 1.0f.
float f32At(const CmdPacket& request, int word)
{
    return std::bit_cast<float>(request.payloadWord(word));
}

// The inverse of f32At: the float's bit pattern is stored unchanged in the payload word.
void putF32(CmdPacket& packet, int word, float value)
{
    packet.setPayloadWord(word, std::bit_cast<quint32>(value));
}

bool validChannel(qint32 ch)
{
    return ch >= 0 && ch < kMaxOutputChannels;
}

bool validSlot(const SimState& s, quint32 slot)
{
    // The comparison is unsigned, so a negative slot sent as a word is far above both limits. With
    // sceneSlots 4, slots 0..3 pass and slot 4 fails even when the scene array is larger.
    return slot < quint32(s.sceneSlots) && slot < quint32(kSceneSlots);
}

UCharBuffer bytesOf(const void* data, int size)
{
    // Copies `size` raw bytes starting at `data`. The caller must keep `size` within the object it
    // points at.
    const auto* first = static_cast<const quint8*>(data);
    return UCharBuffer(first, first + size);
}

void ack(const CmdPacket& r, Answers& out)
{
    // The answer carries only what `reply` sets: the request's sequence, magic and code.
    out.append(SimAmplifier::reply(r));
}

// Commands whose only effect is the acknowledgement.
void acknowledge(SimState&, const CmdPacket& r, Answers& out)
{
    ack(r, out);
}

void readChunked(const CmdPacket& r, Answers& out, const void* source, int size)
{
    // Which part of `source` is sent depends entirely on the offset and count in the request's
    // chunk header, so one call answers one chunk of a multi-chunk read.
    out.append(SimAmplifier::chunkReadAnswer(r, source, size));
}

// --- parameter block, settings, sub/mic ------------------------------------

void readParamBlock(SimState& s, const CmdPacket& r, Answers& out)
{
    readChunked(r, out, &s.area.block, sizeof s.area.block);
}

void readSettings(SimState& s, const CmdPacket& r, Answers& out)
{
    readChunked(r, out, &s.area.block.settings, sizeof s.area.block.settings);
}

void readSubMic(SimState& s, const CmdPacket& r, Answers& out)
{
    readChunked(r, out, &s.area.subMic, sizeof s.area.subMic);
}

// Copies `size` payload bytes into the record at `target`.
void storePayload(void* target, const CmdPacket& r, int size)
{
    // The byte count, not the type of `target`, decides how much is overwritten, so the record
    // layout after `target` decides which fields change.
    std::memcpy(target, r.payload.data(), size_t(size));
}

void setVolumes(SimState& s, const CmdPacket& r, Answers& out)
{
    // Input and output volume commands both land here, so both carry the same 16-byte payload
    // starting at inVolDb.
    storePayload(&s.area.block.settings.inVolDb, r, 16);
    ack(r, out);
}

void setChannelOutput(SimState& s, const CmdPacket& r, Answers& out)
{
    // An out-of-range channel leaves the state unchanged, but the request is still acknowledged.
    const qint32 ch = i32At(r, 0);
    if (validChannel(ch)) {
        ChannelParams& c = s.area.block.channels[ch];
        c.gainDb = f32At(r, 1);
        c.delayMs = f32At(r, 2);
        c.phaseDeg = f32At(r, 3);
        c.channelSwitch = f32At(r, 4);
        c.eqBypass = f32At(r, 5);
    }
    ack(r, out);
}

FilterRecord filterRecordOf(const CmdPacket& r)
{
    FilterRecord record;
    // The payload's leading bytes are taken as the record layout unchecked; callers must
    // range-check channel and band before using them as indices.
    std::memcpy(&record, r.payload.data(), sizeof record);
    return record;
}

void setFilter(SimState& s, const CmdPacket& r, Answers& out)
{
    const FilterRecord record = filterRecordOf(r);
    // The equaliser, high-pass and low-pass codes all arrive here, so only the band index in the
    // record decides which filter slot changes.
    if (validChannel(record.channel) && record.band >= 0 && record.band < kChannelFilters)
        s.area.block.channels[record.channel].filters[record.band] = record.filter;
    ack(r, out);
}

void setMicEqBand(SimState& s, const CmdPacket& r, Answers& out)
{
    const FilterRecord record = filterRecordOf(r);
    if (record.band >= 0 && record.band < kMicEqBands)
        s.area.subMic.micEq[record.band] = record.filter;
    ack(r, out);
}

// Mix commands carry the input source in word 5.
void setMixMask(SimState& s, const CmdPacket& r, Answers& out)
{
    const qint32 ch = i32At(r, 0);
    const quint32 mask = r.payloadWord(1);
    // Sources 0 and 1 select an analog mix, where bit i of the mask switches input i. Sources 2..4
    // select a stereo row, which reads the two bits at 2*source: source 3 takes bits 6 and 7 into
    // stereoMix[1]. Any other source changes nothing but is still acknowledged.
    const qint32 source = i32At(r, 5);
    if (validChannel(ch)) {
        ChannelParams& c = s.area.block.channels[ch];
        if (source == 0 || source == 1) {
            // Mask bits above both the device's inputs and kMixInputs are ignored.
            for (int i = 0; i < std::min(s.inputs, kMixInputs); ++i)
                c.analogMix[source].on[i] = (mask >> i) & 1 ? 1.0f : 0.0f;
        } else if (source >= 2 && source <= 4) {
            StereoMix& row = c.stereoMix[source - 2];
            row.on[0] = (mask >> (2 * source)) & 1 ? 1.0f : 0.0f;
            row.on[1] = (mask >> (2 * source + 1)) & 1 ? 1.0f : 0.0f;
        }
    }
    ack(r, out);
}

void setMixGain(SimState& s, const CmdPacket& r, Answers& out)
{
    const qint32 ch = i32At(r, 0);
    // A stereo row has only two gains, so the input's parity picks one: input 5 sets gainDb[1].
    // Analog mixes also require input < kMixInputs.
    const qint32 input = i32At(r, 2);
    const float gain = f32At(r, 3);
    const qint32 source = i32At(r, 5);
    if (validChannel(ch) && input >= 0) {
        ChannelParams& c = s.area.block.channels[ch];
        if ((source == 0 || source == 1) && input < kMixInputs)
            c.analogMix[source].gainDb[input] = gain;
        else if (source >= 2 && source <= 4)
            c.stereoMix[source - 2].gainDb[input % 2] = gain;
    }
    ack(r, out);
}

void setInputRelays(SimState& s, const CmdPacket& r, Answers& out)
{
    const quint32 mask = r.payloadWord(0);
    // Bit i of the mask sets relay i to 1.0 or 0.0. Bits past min(inputs, kRelayInputs) are
    // ignored.
    for (int i = 0; i < std::min(s.inputs, kRelayInputs); ++i)
        s.area.block.settings.inputRelay[i] = (mask >> i) & 1 ? 1.0f : 0.0f;
    ack(r, out);
}

void setSpeakerType(SimState& s, const CmdPacket& r, Answers& out)
{
    const qint32 ch = i32At(r, 0);
    if (validChannel(ch)) {
        s.area.block.channels[ch].speakerType = i32At(r, 1);
        s.area.block.channels[ch].speakerExtra = i32At(r, 2);
    }
    ack(r, out);
}

// A single-word setting of the settings record.
template <i32le DspSettings::*field>
void setSettingsWord(SimState& s, const CmdPacket& r, Answers& out)
{
    // One instance of this template exists per single-word settings command, and each instance
    // writes the signed word 0 into the member that `field` points at.
    s.area.block.settings.*field = i32At(r, 0);
    ack(r, out);
}

void setSubChannel(SimState& s, const CmdPacket& r, Answers& out)
{
    storePayload(&s.area.subMic.subOn, r, 28); // bytes 4..31
    ack(r, out);
}

void setMic(SimState& s, const CmdPacket& r, Answers& out)
{
    storePayload(&s.area.subMic.micMute, r, 20);
    ack(r, out);
}

// --- scenes ----------------------------------------------------------------

UCharBuffer liveChannelSection(const SimState& s)
{
    // A scene is a snapshot of only this leading part of the block; bytes of the block past
    // kChannelSectionSize are never saved or restored with scenes.
    return bytesOf(&s.area.block, kChannelSectionSize);
}

void setLiveChannelSection(SimState& s, const UCharBuffer& section)
{
    // The section must hold at least kChannelSectionSize bytes. `initialState` sizes every stored
    // scene this way, and chunk writes never resize it.
    std::memcpy(&s.area.block, section.constData(), kChannelSectionSize);
}

void markOccupied(SimState& s, quint32 slot)
{
    // Sets one bit per slot: mask 0x0001 with slot 2 becomes 0x0005.
    s.area.block.settings.sceneMask = s.area.block.settings.sceneMask | (1u << slot);
}

void saveScene(SimState& s, const CmdPacket& r, Answers& out)
{
    // Saving also makes the slot the default scene, just as loading does.
    const quint32 slot = r.payloadWord(0);
    if (validSlot(s, slot)) {
        s.scenes[slot] = liveChannelSection(s);
        markOccupied(s, slot);
        s.area.block.settings.defaultScene = qint32(slot);
    }
    ack(r, out);
}

void loadScene(SimState& s, const CmdPacket& r, Answers& out)
{
    const quint32 slot = r.payloadWord(0);
    // A slot whose bit is clear is acknowledged without touching the live parameters.
    if (validSlot(s, slot) && (s.area.block.settings.sceneMask >> slot) & 1) {
        setLiveChannelSection(s, s.scenes[slot]);
        s.area.block.settings.defaultScene = qint32(slot);
    }
    ack(r, out);
}

void deleteScene(SimState& s, const CmdPacket& r, Answers& out)
{
    const quint32 slot = r.payloadWord(0);
    // Deleting clears only the occupancy bit. The stored bytes remain, but `loadScene` refuses the
    // slot until it is saved or written again.
    if (validSlot(s, slot))
        s.area.block.settings.sceneMask = s.area.block.settings.sceneMask & ~(1u << slot);
    ack(r, out);
}

void setDefaultScene(SimState& s, const CmdPacket& r, Answers& out)
{
    const quint32 slot = r.payloadWord(0);
    if (validSlot(s, slot))
        s.area.block.settings.defaultScene = qint32(slot);
    ack(r, out);
}

void selectScene(SimState& s, const CmdPacket& r, Answers& out)
{
    const quint32 slot = r.payloadWord(0);
    // The selection decides which slot the next readScene or writeScene uses; an invalid slot
    // keeps the previous one.
    if (validSlot(s, slot))
        s.selectedScene = int(slot);
    ack(r, out);
}

void readScene(SimState& s, const CmdPacket& r, Answers& out)
{
    const UCharBuffer& scene = s.scenes[s.selectedScene];
    readChunked(r, out, scene.constData(), int(scene.size()));
}

void writeScene(SimState& s, const CmdPacket& r, Answers& out)
{
    CmdPacket answer = SimAmplifier::reply(r);
    // The slot is marked occupied only by the chunk that reaches the end of the scene. Unlike
    // saveScene, the default scene stays unchanged.
    if (SimAmplifier::takeChunkWrite(r, s.scenes[s.selectedScene], kChunkWords, answer))
        markOccupied(s, quint32(s.selectedScene));
    out.append(answer);
}

void selectScenePair(SimState& s, const CmdPacket& r, Answers& out)
{
    const quint32 slot = r.payloadWord(0);
    const quint32 pair = r.payloadWord(1);
    // With twelve channels the pairs are 0..5. The read and write select codes share this handler,
    // so one selection serves both directions.
    if (validSlot(s, slot) && pair < kMaxOutputChannels / 2) {
        s.pairSlot = int(slot);
        s.pairIndex = int(pair);
    }
    ack(r, out);
}

// The channel records of pair k of a stored scene.
quint8* pairChannels(SimState& s, int slot, int pair)
{
    // Pair k begins at channel 2k: pair 3 is channels 6 and 7, starting 6 * sizeof(ChannelParams)
    // bytes into the stored scene.
    return s.scenes[slot].data() + 2 * pair * sizeof(ChannelParams);
}

void readScenePair(SimState& s, const CmdPacket& r, Answers& out)
{
    // The record is rebuilt from the stored scene for every chunk request, so each chunk of a
    // multi-chunk read reflects the scene at that moment.
    ScenePairRecord record{};
    record.slot = quint32(s.pairSlot);
    record.pairIndex = quint32(s.pairIndex);
    std::memcpy(record.channels, pairChannels(s, s.pairSlot, s.pairIndex), sizeof record.channels);
    readChunked(r, out, &record, sizeof record);
}

void writeScenePair(SimState& s, const CmdPacket& r, Answers& out)
{
    CmdPacket answer = SimAmplifier::reply(r);
    // The incoming record collects in pairWrite until the final chunk arrives. Then only its
    // channel records are copied, to the pair chosen by the earlier select; the slot and index
    // fields inside the received record are ignored.
    if (SimAmplifier::takeChunkWrite(r, s.pairWrite, kChunkWords, answer)) {
        std::memcpy(pairChannels(s, s.pairSlot, s.pairIndex),
                    s.pairWrite.constData() + offsetof(ScenePairRecord, channels),
                    sizeof(ScenePairRecord::channels));
        markOccupied(s, quint32(s.pairSlot));
    }
    out.append(answer);
}

// --- device records ----------------------------------------------------------

void readDeviceInfo(SimState& s, const CmdPacket& r, Answers& out)
{
    CmdPacket answer = SimAmplifier::reply(r);
    // The whole deviceInfo array is copied to the start of the payload, which must be at least
    // that large.
    std::copy(s.deviceInfo.cbegin(), s.deviceInfo.cend(), answer.payload.begin());
    out.append(answer);
}

void readProductName(SimState& s, const CmdPacket& r, Answers& out)
{
    CmdPacket answer = SimAmplifier::reply(r);
    // At most 32 name bytes are copied; a longer name is cut, and the rest of the payload stays as
    // `reply` left it.
    std::memcpy(answer.payload.data(), s.productName.constData(),
                size_t(std::min<qsizetype>(s.productName.size(), 32)));
    out.append(answer);
}

// --- firmware upgrade ------------------------------------------------------

// Index 0: the amplifier itself, 1: the remote unit.
template <int target> void enterUpgrade(SimState& s, const CmdPacket& r, Answers& out)
{
    // Clearing the image means no data from an earlier attempt survives into this one.
    s.upgradeMode[target] = true;
    s.images[target].clear();
    ack(r, out);
}

template <int target> void upgradeReady(SimState& s, const CmdPacket& r, Answers& out)
{
    // Outside upgrade mode the request gets no answer at all.
    if (s.upgradeMode[target])
        ack(r, out); // six bytes whose meaning nobody uses
}

template <int target> void upgradeData(SimState& s, const CmdPacket& r, Answers& out)
{
    // Word 10 carries the image's total words; the buffer follows it.
    const quint32 totalWords = std::min<quint32>(r.payloadWord(kImageTotalWordIndex), 1u << 24);
    UCharBuffer& image = s.images[target];
    if (image.size() != qsizetype(totalWords) * 4)
        image.resize(qsizetype(totalWords) * 4, 0);
    CmdPacket answer = SimAmplifier::reply(r);
    // The completion result is ignored here; verification sums whatever bytes the image holds when
    // it is asked.
    SimAmplifier::takeChunkWrite(r, image, kImageChunkWords, answer);
    out.append(answer);
}

// Record: marker, reserved, image length, checksum, 12 reserved bytes. The
// answer carries the sum of the complete words of what was received.
// Verify and finish records carry the target's marker; others go unanswered.
template <int target> bool hasUpgradeMarker(const CmdPacket& r)
{
    // A request carrying the other target's marker, or any other value, goes unanswered.
    return r.payloadWord(0) == (target == 0 ? kAmplifierUpgradeMarker : kRemoteUpgradeMarker);
}

template <int target> void upgradeVerify(SimState& s, const CmdPacket& r, Answers& out)
{
    if (!hasUpgradeMarker<target>(r))
        return;
    const UCharBuffer& image = s.images[target];
    // The length in the request is limited to the bytes received. Only whole little-endian words
    // count, and the sum wraps modulo 2^32: a length of 10 sums the words at 0 and 4 and skips
    // bytes 8 and 9.
    const qsizetype length =
        std::min<qsizetype>(r.payloadWord(kUpgradeRecordLengthOffset / 4), image.size());
    quint32 sum = 0;
    for (qsizetype at = 0; at + 4 <= length; at += 4)
        sum += qFromLittleEndian<quint32>(image.constData() + at);
    CmdPacket answer = SimAmplifier::reply(r);
    // The request's record is echoed back, with only its checksum field replaced by the computed
    // sum.
    std::copy_n(r.payload.cbegin(), kUpgradeRecordSize, answer.payload.begin());
    answer.setPayloadWord(kUpgradeRecordChecksumOffset / 4, sum);
    out.append(answer);
}

template <int target> void upgradeFinish(SimState& s, const CmdPacket& r, Answers& out)
{
    if (!hasUpgradeMarker<target>(r))
        return;
    // Finishing keeps the image but leaves upgrade mode, so upgradeReady stays silent until the
    // target is entered again.
    s.upgradeMode[target] = false;
    ack(r, out);
}

// --- measurements ----------------------------------------------------------

// Twelve values, one per output channel, under the main or the alternative code.
void answerPerChannel(const SimState& s, const CmdPacket& r, Answers& out,
                      const std::array<float, kMaxOutputChannels>& values)
{
    CmdPacket answer = SimAmplifier::reply(r);
    // Speaker phase answers also use this alternative code when altReplies is set.
    if (s.altReplies)
        answer.cmd = CmdSpeakerTestAltReply;
    for (int i = 0; i < kMaxOutputChannels; ++i)
        putF32(answer, i, values[i]);
    out.append(answer);
}

void readSpeakerDelays(SimState& s, const CmdPacket& r, Answers& out)
{
    answerPerChannel(s, r, out, s.speakerDistances);
}

void readSpeakerPhases(SimState& s, const CmdPacket& r, Answers& out)
{
    // The stored values are what the microphone hears with every channel at
    // phase 0; a channel set to 180 degrees sounds the other way round.
    std::array<float, kMaxOutputChannels> heard = s.speakerPhases;
    // Only exactly 180 degrees flips the sign; every other phase value leaves the stored value as
    // it is.
    for (int i = 0; i < kMaxOutputChannels; ++i)
        if (s.area.block.channels[i].phaseDeg == 180.0f)
            heard[i] = -heard[i];
    answerPerChannel(s, r, out, heard);
}

// A sweep request names the channel to sweep (a float in its second word).
void startFreqSweep(SimState& s, const CmdPacket& r, Answers& out)
{
    // The float is truncated: 3.7 sweeps channel 3. An out-of-range value keeps the previous
    // channel, but the sweep counter still advances.
    const float ch = f32At(r, 1);
    if (ch >= 0.0f && ch < float(kMaxOutputChannels))
        s.sweptChannel = int(ch);
    ++s.sweeps;
    ack(r, out);
}

// Ten points from the requested index of what the microphone hears of the swept
// channel in the cabin (values are powers: 10 x log10(value) is the level in dB).
void readSweepResult(SimState& s, const CmdPacket& r, Answers& out)
{
    // The requested index is echoed in word 0, and the values start at word 2.
    const quint32 first = r.payloadWord(0);
    CmdPacket answer = SimAmplifier::reply(r);
    if (s.altReplies)
        answer.cmd = CmdSweepAltReply1;
    answer.setPayloadWord(0, first);
    const double rateHz =
        1000.0 * ModelTable::sampleRateKHz(quint32(s.area.block.settings.modelCode));
    const ChannelParams& channel = s.area.block.channels[s.sweptChannel];
    for (int i = 0; i < kSweepBatchValues; ++i) {
        const double dB = SimCabin::sweepLevelDb(channel, s.sweptChannel,
                                                 sweepPointHz(int(first) + i), rateHz, s.sweeps);
        // Converts dB to a power ratio as 10^(dB/10): -3 dB gives about 0.501.
        putF32(answer, 2 + i, float(std::pow(10.0, dB / 10.0)));
    }
    out.append(answer);
}

// 8 unused bytes, then 32 levels of a peak that wanders with every poll.
void readMicSpectrum(SimState& s, const CmdPacket& r, Answers& out)
{
    CmdPacket answer = SimAmplifier::reply(r);
    // The peak moves one bin per poll and wraps after 32. Each bin falls 12 below 230 per bin of
    // distance, with a floor of 20: with peak 5, bin 0 gets 170 and bin 25 gets 20.
    const int peak = int(s.spectrumTick++ % 32);
    for (int k = 0; k < 32; ++k)
        answer.payload[8 + k] = quint8(std::max(20, 230 - 12 * std::abs(k - peak)));
    out.append(answer);
}

// Several codes share one handler. A code absent from this table, and not added later, gets no
// answer from `handle`.
const std::pair<CmdCode, SimAmplifier::Handler> kHandlers[] = {
    {CmdReadParamBlock, readParamBlock},
    {CmdLoadScene, loadScene},
    {CmdSaveScene, saveScene},
    {CmdSetDefaultScene, setDefaultScene},
    {CmdDeleteScene, deleteScene},
    {CmdSelectScene, selectScene},
    {CmdReadScene, readScene},
    {CmdWriteScene, writeScene},
    {CmdReadSettings, readSettings},
    {CmdSelectScenePairRead, selectScenePair},
    {CmdSelectScenePairWrite, selectScenePair},
    {CmdReadScenePair, readScenePair},
    {CmdWriteScenePair, writeScenePair},
    {CmdReadSubMic, readSubMic},
    {CmdSetOutVolume, setVolumes},
    {CmdSetMixMask, setMixMask},
    {CmdSetMixGain, setMixGain},
    {CmdSetEqBand, setFilter},
    {CmdSetHighPass, setFilter},
    {CmdSetLowPass, setFilter},
    {CmdSetChannelOutput, setChannelOutput},
    {CmdStartSpeakerTest, acknowledge},
    {CmdReadSpeakerDelays, readSpeakerDelays},
    {CmdReadSpeakerPhases, readSpeakerPhases},
    {CmdStartFreqSweep, startFreqSweep},
    {CmdReadSweepResult, readSweepResult},
    {CmdReadMicSpectrum, readMicSpectrum},
    {CmdSetInputRelays, setInputRelays},
    {CmdSetInputSource, setSettingsWord<&DspSettings::inputSource>},
    {CmdSetSpeakerType, setSpeakerType},
    {CmdSetInVolume, setVolumes},
    {CmdSetInputPriority, setSettingsWord<&DspSettings::inputPriority>},
    {CmdSetSubChannel, setSubChannel},
    {CmdSetRemoteMs, setSettingsWord<&DspSettings::remoteMs>},
    {CmdSetMic, setMic},
    {CmdSetMicEqBand, setMicEqBand},
    {CmdUpgradeData, upgradeData<0>},
    {CmdUpgradeFinish, upgradeFinish<0>},
    {CmdUpgradeVerify, upgradeVerify<0>},
    {CmdEnterUpgrade, enterUpgrade<0>},
    {CmdUpgradeReady, upgradeReady<0>},
    {CmdRemoteUpgradeData, upgradeData<1>},
    {CmdRemoteUpgradeFinish, upgradeFinish<1>},
    {CmdRemoteUpgradeVerify, upgradeVerify<1>},
    {CmdRemoteEnterUpgrade, enterUpgrade<1>},
    {CmdRemoteUpgradeReady, upgradeReady<1>},
    {CmdReadDeviceInfo, readDeviceInfo},
    {CmdReadProductName, readProductName},
};

} // namespace

SimAmplifier::SimAmplifier(const Config& config) : m_config(config), m_state(initialState(config))
{
    // The table fills the map first; the factory-reset entry below and any later setHandler call
    // can add or replace entries.
    for (const auto& [code, handler] : kHandlers)
        m_handlers.insert(code, handler);
    // A factory reset brings back the state the amplifier was delivered with.
    m_handlers.insert(CmdFactoryReset, [config](SimState& s, const CmdPacket& r, Answers& out) {
        Config factory = config;
        factory.occupiedScenes = 0x0001;
        factory.defaultScene = 0;
        s = initialState(factory);
        ack(r, out);
    });
}

SimAmplifier::Answers SimAmplifier::handle(const CmdPacket& request)
{
    Answers answers;
    std::lock_guard lock(m_mutex);
    // The lookup happens under the lock, so a concurrent setHandler cannot swap the entry
    // mid-call. An unknown code returns an empty list and only logs.
    const Handler handler = m_handlers.value(request.cmd);
    if (handler)
        handler(m_state, request, answers);
    else
        qCDebug(lcSim, "no answer to %s", cmdName(request.cmd).constData());
    return answers;
}

void SimAmplifier::setHandler(CmdCode cmd, const Handler& handler)
{
    // Takes the same lock as `handle`, so a replacement waits for any handler that is running.
    std::lock_guard lock(m_mutex);
    m_handlers.insert(cmd, handler);
}

SimAmplifier::Handler SimAmplifier::handler(CmdCode cmd)
{
    std::lock_guard lock(m_mutex);
    // Returns a copy of the stored handler, or an empty Handler when the code has none.
    return m_handlers.value(cmd);
}

UCharBuffer SimAmplifier::blockBytes()
{
    // Returns a copy of the whole parameter block as raw bytes.
    return withState([](SimState& s) { return bytesOf(&s.area.block, sizeof s.area.block); });
}

UCharBuffer SimAmplifier::subMicBytes()
{
    return withState([](SimState& s) { return bytesOf(&s.area.subMic, sizeof s.area.subMic); });
}

CmdPacket SimAmplifier::reply(const CmdPacket& request)
{
    // Only sequence, magic and code are set; the matching sequence is what ties the answer to its
    // request.
    CmdPacket answer;
    answer.sequence = request.sequence;
    answer.magic = kPacketMagic;
    answer.cmd = request.cmd;
    return answer;
}

CmdPacket SimAmplifier::chunkReadAnswer(const CmdPacket& request, const void* source, int size)
{
    const ChunkHeader asked = ChunkHeader::of(request);
    // The word count is limited by the count asked, kChunkWords and the words left after the
    // offset, then clamped to 0..kChunkWords. An offset at or past the end therefore gives 0 words
    // and no data.
    const qint64 totalWords = transferWords(size);
    const qint64 words = std::clamp<qint64>(
        std::min<qint64>({qint64(asked.countWords), kChunkWords, totalWords - asked.offsetWords}),
        0, kChunkWords);
    CmdPacket answer = reply(request);
    ChunkHeader{asked.offsetWords, quint32(words)}.writeTo(answer);
    const qint64 from = qint64(asked.offsetWords) * 4;
    // Limiting by `size - from` copies only the bytes that exist when the last word extends past
    // the record; the rest of that word stays as `reply` left it.
    const qint64 bytes = std::min<qint64>(words * 4, size - from);
    if (bytes > 0)
        std::memcpy(answer.payload.data() + kChunkHeaderSize,
                    static_cast<const quint8*>(source) + from, size_t(bytes));
    return answer;
}

bool SimAmplifier::takeChunkWrite(const CmdPacket& request, UCharBuffer& target, int chunkWords,
                                  CmdPacket& answer)
{
    const ChunkHeader carried = ChunkHeader::of(request);
    const qint64 from = qint64(carried.offsetWords) * 4;
    // The carried count is capped at chunkWords, and the copy is clamped to the space left in
    // `target` and to kChunkDataSize, so data beyond the target is dropped.
    const qint64 words = std::min<qint64>(carried.countWords, chunkWords);
    const qint64 bytes =
        std::clamp<qint64>(std::min<qint64>(words * 4, target.size() - from), 0, kChunkDataSize);
    if (bytes > 0)
        std::memcpy(target.data() + from, request.payload.data() + kChunkHeaderSize, size_t(bytes));
    // The answer echoes the offset and the capped word count, not the number of bytes actually
    // stored.
    ChunkHeader{carried.offsetWords, quint32(words)}.writeTo(answer);
    // Completion means only that this chunk reaches the end, whatever earlier chunks did: with a
    // 1001-byte target, offset 248 words and count 3, from is 992, 9 bytes are stored, and 992 +
    // 12 >= 1001 returns true.
    return from + words * 4 >= target.size();
}

SimState SimAmplifier::initialState(const Config& config)
{
    SimState s;
    // Bits 24..27 of the model code give the outputs and bits 28..31 the inputs: 0x4C000000 gives
    // 12 outputs and 4 inputs. Non-negative high and low input counts from the config replace the
    // model's count.
    s.outputs = std::clamp(int((config.modelCode >> 24) & 0xF), 0, kMaxOutputChannels);
    const int modelInputs = int((config.modelCode >> 28) & 0xF);
    const int highInputs = config.highInputs >= 0 ? config.highInputs : modelInputs;
    const int lowInputs = config.lowInputs >= 0 ? config.lowInputs : modelInputs;
    // The inputs the amplifier mixes and relays are those it reports.
    s.inputs = std::max(highInputs, lowInputs);
    // The slot count is clamped to the storage, so deviceInfo never reports more slots than exist.
    s.sceneSlots = std::clamp(config.sceneSlots, 0, kSceneSlots);
    s.area = simDefaultArea(s.outputs, s.inputs);
    DspSettings& settings = s.area.block.settings;
    settings.modelCode = config.modelCode;
    settings.dspVersion = config.dspVersion;
    settings.sceneMask = config.occupiedScenes;
    settings.defaultScene = config.defaultScene;
    // Every stored scene starts as a copy of the default channel section, so loading an occupied
    // slot that was never saved gives the defaults.
    for (UCharBuffer& scene : s.scenes)
        scene = liveChannelSection(s);

    // The low three bytes of the firmware version go into bytes 4..6, lowest byte first.
    s.deviceInfo[4] = quint8(config.firmwareVersion);
    s.deviceInfo[5] = quint8(config.firmwareVersion >> 8);
    s.deviceInfo[6] = quint8(config.firmwareVersion >> 16);
    s.deviceInfo[14] = config.familyMark;
    s.deviceInfo[16] = quint8(s.outputs);
    s.deviceInfo[17] = quint8(highInputs);
    s.deviceInfo[18] = quint8(lowInputs);
    s.deviceInfo[19] = config.sourceCaps;
    s.deviceInfo[23] = quint8(s.sceneSlots);
    s.deviceInfo[24] = config.featureCaps;
    s.productName = config.productName;

    for (int i = 0; i < s.outputs; ++i) {
        const SimSpeaker speaker = simCarSpeaker(i);
        s.speakerDistances[i] = speaker.distanceM;
        // A connected speaker answers clearly, positive when reversed; an
        // empty output gives nothing to hear.
        s.speakerPhases[i] = speaker.distanceM <= 0 ? 0.0f : speaker.reversed ? 0.6f : -0.6f;
    }
    return s;
}
