/*
 * Holds the live parameter area, an identical factory area and a channel-section snapshot, and
 * hands out bounded views of the live records. fillDefaults builds both areas at construction by
 * zero-filling, then writing per-channel and sub/mic defaults for the clamped counts. Reads go
 * through channel() and the filter and mix helpers, which check indexes against outputCount() and
 * return 0 or a fallback instead of a pointer outside range. Every writable accessor calls
 * noteEdit before handing out a pointer. The byte loads and images copy whole records only when
 * the size matches exactly.
 */
#include "params/DspParamStore.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr float kMicEqFreqs[kMicEqBands] = {70, 100, 600, 1000, 8000};
// Speaker types for channels 0..7. Channels 0 and 1 start as types 3 and 4, which the tweeter
// guard treats as tweeter positions.
constexpr qint32 kDefaultSpeakerTypes[8] = {3, 4, 1, 2, 19, 20, 0, 0};
// Butterworth Q, about 1/√2, used for both crossovers.
constexpr float kCrossoverQ = 0.70710677f;
constexpr float kCrossoverGain = -3.0f;
constexpr float kEqBandQ = 5.8f;
constexpr float kMicEqQ = 3.0f;
constexpr float kMicEqFallbackQ = 0.7f;
// Gain given to every mix entry that is switched off.
constexpr float kMixOffGain = -40.0f;
constexpr float kStereoOnGain = -15.0f;
constexpr quint32 kDefaultDspVersion = 0x20180104;
// Input source selectors 0..4 are valid; 0 and 1 use the analog rows, 2..4 the stereo rows.
constexpr int kInputSources = 5;

// Truncation toward zero; a value no int can hold (garbled data) reads 0.
int truncated(float value)
{
    // Example: -3.7 reads -3, and NaN or infinity reads 0.
    return std::isfinite(value) && std::fabs(value) < 2147483520.0f ? int(value) : 0;
}

void setFilter(FilterParams& filter, float enable, float freqHz, float gainDb, float q, float type)
{
    filter.enable = enable;
    filter.freqHz = freqHz;
    filter.gainDb = gainDb;
    filter.q = q;
    filter.type = type;
}

// Runs on a zero-filled record. The microphone EQ bands start on, at their fixed centres, with 0
// dB, Q 3 and type 0.
void setSubMicDefaults(SubMicParams& subMic)
{
    subMic.subSource = 2;
    subMic.reserved32[1] = -100.0f;
    subMic.reserved32[2] = 50.0f;
    subMic.reserved32[3] = 50.0f;
    for (int k = 0; k < kMicEqBands; ++k)
        setFilter(subMic.micEq[k], 1, kMicEqFreqs[k], 0, kMicEqQ, 0);
}

// `inputs` arrives already clamped to 0..14. Each analog row routes only input c at 0 dB; for c =
// 2 and inputs = 4, the gains are {-40, -40, 0, -40} and the on flags {0, 0, 1, 0}. Entries from
// `inputs` upward keep the zero fill.
void setChannelDefaults(ChannelParams& channel, int c, int inputs)
{
    for (int b = 0; b < kEqBands; ++b)
        channel.filters[b] = DspParamStore::defaultEqFilter(b);
    setFilter(channel.filters[kHighPassFilter], 0, 20, kCrossoverGain, kCrossoverQ, 3);
    setFilter(channel.filters[kLowPassFilter], 0, 20000, kCrossoverGain, kCrossoverQ, 4);

    for (AnalogMix& row : channel.analogMix) {
        for (int i = 0; i < inputs; ++i) {
            row.gainDb[i] = i == c ? 0.0f : kMixOffGain;
            row.on[i] = i == c ? 1.0f : 0.0f;
        }
    }
    // Even channels take the left input of a two-input source, odd the right.
    const int side = c % 2;
    for (StereoMix& row : channel.stereoMix) {
        // Example: channel 3 is odd, so every stereo row gets gains {-40, -15} and on flags {0,
        // 1}.
        row.gainDb[side] = kStereoOnGain;
        row.gainDb[1 - side] = kMixOffGain;
        row.on[side] = 1.0f;
        row.on[1 - side] = 0.0f;
    }

    channel.speakerExtra = 0;
    // Channels 0..7 keep the type fillDefaults wrote before this call, so that order matters.
    if (c >= 8)
        channel.speakerType = 0;
    channel.gainDb = 0.5f;
    channel.delayMs = 0.0f;
    channel.phaseDeg = 0.0f;
    channel.channelSwitch = 1.0f;
    channel.eqBypass = 0.0f;
}

} // namespace

DspParamStore::DspParamStore(int outputs, int inputs) : m_initialOutputs(outputs)
{
    // Both areas get the same contents; the factory area later supplies the EQ shown for bypassed
    // channels.
    fillDefaults(m_live, outputs, inputs);
    fillDefaults(m_factory, outputs, inputs);
}

void DspParamStore::fillDefaults(DspParamArea& area, int outputs, int inputs)
{
    // Everything not written below stays 0, including reserved words and channels at or past the
    // clamped output count.
    std::memset(&area, 0, sizeof area);
    setSubMicDefaults(area.subMic);

    DspSettings& settings = area.block.settings;
    settings.inVolDb = 0.0f;
    settings.outVolDb = 0.0f;
    settings.inVolSwitch = 1.0f;
    settings.outVolSwitch = 1.0f;
    settings.dspVersion = kDefaultDspVersion;
    settings.modelCode = 0u;
    settings.inputSource = 0;
    // Written for channels 0..7 whatever `outputs` is.
    for (int c = 0; c < 8; ++c)
        area.block.channels[c].speakerType = kDefaultSpeakerTypes[c];

    // The counts come from a model code (4 bits each); keep them inside the
    // records so an unexpected code cannot write past them.
    const int channelCount = qBound(0, outputs, kMaxOutputChannels);
    for (int i = 0; i < qBound(0, inputs, kRelayInputs); ++i)
        settings.inputRelay[i] = 0.0f;
    for (int c = 0; c < channelCount; ++c)
        setChannelDefaults(area.block.channels[c], c, qBound(0, inputs, kMixInputs));
}

FilterParams DspParamStore::defaultEqFilter(int b)
{
    FilterParams filter;
    // The band index is clamped: b = -1 gives 20 Hz, and b = 40 gives 20000 Hz.
    setFilter(filter, 1, float(kEqBandFrequencies[qBound(0, b, kLastEqBand)]), 0, kEqBandQ, 0);
    return filter;
}

void DspParamStore::setOutputCountSource(std::function<int()> source)
{
    m_outputCount = std::move(source);
}

int DspParamStore::outputCount() const
{
    // The callable wins over the construction count whenever it is set. Either result is clamped,
    // so a source returning 16 gives 12.
    return qBound(0, m_outputCount ? m_outputCount() : m_initialOutputs, kMaxOutputChannels);
}

ChannelParams* DspParamStore::channel(int c)
{
    // The observer is told even when c is out of range and nullptr comes back.
    noteEdit();
    return const_cast<ChannelParams*>(std::as_const(*this).channel(c));
}

const ChannelParams* DspParamStore::channel(int c) const
{
    // Bounded by the current output count, not the array size, so stored channels past N cannot be
    // reached.
    return c >= 0 && c < outputCount() ? &m_live.block.channels[c] : nullptr;
}

const FilterParams* DspParamStore::liveFilter(int c, int b) const
{
    const ChannelParams* record = channel(c);
    if (!record || b < 0 || b >= kChannelFilters)
        return nullptr;
    return &record->filters[b];
}

const FilterParams* DspParamStore::shownFilter(int c, int b) const
{
    const FilterParams* filter = liveFilter(c, b);
    // Only EQ bands switch to the factory copy; both crossovers are always read live. channel(c)
    // cannot be null here, because a non-null filter implies a valid c.
    if (filter && b < kEqBands && isSet(channel(c)->eqBypass))
        return &m_factory.block.channels[c].filters[b];
    return filter;
}

float DspParamStore::filterGain(int c, int b) const
{
    const FilterParams* filter = shownFilter(c, b);
    if (!filter)
        return 0.0f;
    // A crossover's gain is its slope as a negative number of dB per octave.
    return b < kEqBands ? float(filter->gainDb) : -6.0f * filter->enable;
}

int DspParamStore::filterFreq(int c, int b) const
{
    const FilterParams* filter = shownFilter(c, b);
    return filter ? truncated(filter->freqHz) : 0;
}

float DspParamStore::filterQ(int c, int b) const
{
    const FilterParams* filter = shownFilter(c, b);
    return filter ? float(filter->q) : 0.0f;
}

int DspParamStore::filterType(int c, int b) const
{
    // Type and enable always come from the live filter, even for a bypassed channel.
    const FilterParams* filter = liveFilter(c, b);
    return filter ? truncated(filter->type) : 0;
}

float DspParamStore::filterEnable(int c, int b) const
{
    const FilterParams* filter = liveFilter(c, b);
    return filter ? float(filter->enable) : 0.0f;
}

const f32le* DspParamStore::mixField(int c, int i, bool gain) const
{
    const ChannelParams* record = channel(c);
    const qint32 source = m_live.block.settings.inputSource;
    // The raw selector is checked here, so an out-of-range source gives nullptr rather than
    // inputSource()'s fallback of 1.
    if (!record || i < 0 || source < 0 || source >= kInputSources)
        return nullptr;
    if (source < 2) {
        if (i >= kMixInputs)
            return nullptr;
        const AnalogMix& row = record->analogMix[source];
        return gain ? &row.gainDb[i] : &row.on[i];
    }
    // Sources 2..4 map to stereo rows 0..2. Any non-negative i lands in column i % 2, so source 3
    // with i = 5 uses row 1, column 1.
    const StereoMix& row = record->stereoMix[source - 2];
    const int column = mixColumn(source, i);
    return gain ? &row.gainDb[column] : &row.on[column];
}

f32le* DspParamStore::mixGainField(int c, int i)
{
    // The observer is told before the null check, so it also fires for a write that will do
    // nothing.
    noteEdit();
    return const_cast<f32le*>(mixField(c, i, true));
}

f32le* DspParamStore::mixOnField(int c, int i)
{
    noteEdit();
    return const_cast<f32le*>(mixField(c, i, false));
}

float DspParamStore::mixGain(int c, int i) const
{
    const f32le* field = mixField(c, i, true);
    return field ? float(*field) : 0.0f;
}

bool DspParamStore::mixOn(int c, int i) const
{
    const f32le* field = mixField(c, i, false);
    return field && isSet(*field);
}

int DspParamStore::inputSource() const
{
    const qint32 source = m_live.block.settings.inputSource;
    return source >= 0 && source < kInputSources ? source : 1;
}

int DspParamStore::defaultScene() const
{
    // The unsigned cast turns negative values into large ones that fail the range check: -1 reads
    // slot 0.
    const quint32 slot = quint32(qint32(m_live.block.settings.defaultScene));
    return slot < kSceneSlots ? int(slot) : 0;
}

QList<bool> DspParamStore::occupiedSlots() const
{
    const quint32 mask = m_live.block.settings.sceneMask;
    QList<bool> occupied;
    for (int n = 0; n < kSceneSlots; ++n)
        occupied.append((mask >> n) & 1u);
    return occupied;
}

float DspParamStore::micEqGain(int k) const
{
    return k >= 0 && k < kMicEqBands ? float(m_live.subMic.micEq[k].gainDb) : 0.0f;
}

float DspParamStore::micEqQ(int k) const
{
    return k >= 0 && k < kMicEqBands ? float(m_live.subMic.micEq[k].q) : kMicEqFallbackQ;
}

// Not clamped. 0 dB gives 86.96, so 87; -40 dB gives 0; 10 dB gives 109.
int DspParamStore::volumePercent(double dB)
{
    // std::round rounds halves away from zero.
    return int(std::round((dB + 40.0) / 46.0 * 100.0));
}

double DspParamStore::volumeDb(int percent)
{
    // Not an exact inverse of volumePercent: 87 % gives 0.02 dB, not 0.
    return percent * 0.46 - 40.0;
}

bool DspParamStore::loadBlock(const UCharBuffer& data)
{
    // Replaces only the block; the sub/mic record is left as it was, and the edit observer is not
    // told.
    return fromBytes(m_live.block, data);
}

bool DspParamStore::loadSettings(const UCharBuffer& data)
{
    return fromBytes(m_live.block.settings, data);
}

bool DspParamStore::loadSubMic(const UCharBuffer& data)
{
    return fromBytes(m_live.subMic, data);
}

bool DspParamStore::loadChannelSection(const UCharBuffer& data)
{
    // Covers the first 11908 bytes (twelve channels plus the reserved word); the settings record
    // is untouched.
    return fromBytes(&m_live.block, kChannelSectionSize, data);
}

UCharBuffer DspParamStore::blockBytes() const
{
    return toBytes(m_live.block);
}

UCharBuffer DspParamStore::subMicBytes() const
{
    return toBytes(m_live.subMic);
}

UCharBuffer DspParamStore::channelSection() const
{
    return toBytes(&m_live.block, kChannelSectionSize);
}

bool DspParamStore::setSnapshot(const UCharBuffer& channelSection)
{
    // A rejected buffer leaves the previous snapshot in place.
    if (channelSection.size() != kChannelSectionSize)
        return false;
    m_snapshot = channelSection;
    return true;
}

bool DspParamStore::isModified() const
{
    if (!hasSnapshot())
        return true;
    // setSnapshot stores only buffers of exactly this size, so the comparison stays within the
    // snapshot.
    return std::memcmp(m_snapshot.constData(), &m_live.block, kChannelSectionSize) != 0;
}

UCharBuffer DspParamStore::toBytes(const void* record, int size)
{
    const auto* bytes = static_cast<const quint8*>(record);
    return UCharBuffer(bytes, bytes + size);
}

bool DspParamStore::fromBytes(void* record, int size, const UCharBuffer& data)
{
    // On a size mismatch, the record is left unchanged.
    if (data.size() != size)
        return false;
    std::memcpy(record, data.constData(), size);
    return true;
}
