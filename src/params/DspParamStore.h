#pragma once

#include "base/UCharBuffer.h"
#include "params/DspParamBlock.h"

#include <functional>

// The device controller's copies of the amplifier's parameters: the live area
// (block plus sub/mic record, mirrors the amplifier), the factory copy (the
// defaults, never changed after construction) and the saved snapshot of the
// channel section (taken at the last complete chunked scene transfer).
//
// The read accessors apply the field read rules: out-of-range indexes read 0,
// a bypassed channel shows the factory EQ, crossover gain is the slope, and
// out-of-range stored selectors read as their fallbacks. Writers change the
// live records through block()/subMic() after sending the matching command.
class DspParamStore
{
public:
    // Both areas get the defaults for the given output and input counts.
    DspParamStore(int outputs, int inputs);

    // Fills an area with the defaults for the given counts (zero fill first;
    // channels at or beyond `outputs` keep the zero fill).
    static void fillDefaults(DspParamArea& area, int outputs, int inputs);
    // The flat default of EQ band b (0..30): on, standard frequency, 0 dB, peaking.
    static FilterParams defaultEqFilter(int b);

    // The current output count N used by the per-channel read rules. Without a
    // source the count given at construction is used.
    void setOutputCountSource(std::function<int()> source);
    int outputCount() const;

    // The writable accessors (block, settings, subMic, channel and the mix
    // fields) tell the edit observer first, before the caller changes
    // anything: an edit history takes its copy of the values being replaced
    // there. Whole-record loads do not tell it.
    void setEditObserver(std::function<void()> observer) { m_editObserver = std::move(observer); }

    DspParamBlock& block() { noteEdit(); return m_live.block; }
    const DspParamBlock& block() const { return m_live.block; }
    DspSettings& settings() { noteEdit(); return m_live.block.settings; }
    const DspSettings& settings() const { return m_live.block.settings; }
    SubMicParams& subMic() { noteEdit(); return m_live.subMic; }
    const SubMicParams& subMic() const { return m_live.subMic; }
    // The live block and its companion record as one area.
    const DspParamArea& liveArea() const { return m_live; }
    const DspParamArea& factory() const { return m_factory; }

    // Live channel record c, or nullptr when c is outside 0..N-1.
    ChannelParams* channel(int c);
    const ChannelParams* channel(int c) const;

    // A per-channel field of channel c; 0 when c is outside 0..N-1.
    template <typename T> T channelValue(int c, LittleEndian<T> ChannelParams::*field) const
    {
        const ChannelParams* record = channel(c);
        return record ? T(record->*field) : T(0);
    }
    static bool isSet(float flag) { return flag != 0.0f; }

    // Filter reads of channel c, filter b (0..30 EQ, 31 high-pass, 32 low-pass).
    float filterGain(int c, int b) const;
    int filterFreq(int c, int b) const;
    float filterQ(int c, int b) const;
    int filterType(int c, int b) const;
    float filterEnable(int c, int b) const;

    // The mix entry of input i into channel c for the selected input source;
    // nullptr when the source is outside 0..4 or an index is out of range.
    // Reads through these return 0 in that case, writes do nothing.
    f32le* mixGainField(int c, int i);
    f32le* mixOnField(int c, int i);
    float mixGain(int c, int i) const;
    bool mixOn(int c, int i) const;
    // The column of a mix row that input i sits in for an input source: the
    // input itself in the analog rows (sources 0 and 1), left or right
    // (i % 2) in the stereo rows of the other sources.
    static int mixColumn(int source, int i) { return source < 2 ? i : i % 2; }

    // Stored selectors with their fallbacks: source 1, default scene 0.
    int inputSource() const;
    int defaultScene() const;
    // Ten booleans, slot n set when bit n of the scene mask is set.
    QList<bool> occupiedSlots() const;

    // Microphone EQ band k; outside 0..4 gain 0 and Q 0.7.
    float micEqGain(int k) const;
    float micEqQ(int k) const;

    // Master volume as percent (0 % = -40 dB, 100 % = +6 dB) and back.
    static int volumePercent(double dB);
    static double volumeDb(int percent);

    // Whole-record copies into the live area. Each takes exactly its record's
    // size and ignores (returns false for) any other size.
    bool loadBlock(const UCharBuffer& data);
    bool loadSettings(const UCharBuffer& data);
    bool loadSubMic(const UCharBuffer& data);
    bool loadChannelSection(const UCharBuffer& data);

    UCharBuffer blockBytes() const;
    UCharBuffer subMicBytes() const;
    UCharBuffer channelSection() const;

    // The saved snapshot: replaced by a complete chunked scene transfer.
    bool setSnapshot(const UCharBuffer& channelSection);
    bool hasSnapshot() const { return !m_snapshot.isEmpty(); }
    const UCharBuffer& snapshot() const { return m_snapshot; }
    // True when the live channel section differs from the snapshot in any
    // byte, and while no snapshot has been taken.
    bool isModified() const;

    // Byte images of a record and the exact-size copy back.
    template <typename Record> static UCharBuffer toBytes(const Record& record)
    {
        return toBytes(&record, sizeof record);
    }
    template <typename Record> static bool fromBytes(Record& record, const UCharBuffer& data)
    {
        return fromBytes(&record, sizeof record, data);
    }
    static UCharBuffer toBytes(const void* record, int size);
    static bool fromBytes(void* record, int size, const UCharBuffer& data);

private:
    void noteEdit() const
    {
        if (m_editObserver)
            m_editObserver();
    }
    // The filter b of channel c whose EQ values are shown: the factory copy's
    // for an EQ band of a bypassed channel, otherwise the live one.
    const FilterParams* shownFilter(int c, int b) const;
    const FilterParams* liveFilter(int c, int b) const;
    const f32le* mixField(int c, int i, bool gain) const;

    DspParamArea m_live{};
    DspParamArea m_factory{};
    UCharBuffer m_snapshot;
    int m_initialOutputs;
    std::function<int()> m_outputCount;
    std::function<void()> m_editObserver;
};
