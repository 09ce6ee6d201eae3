/*
 * Checks how `SafeTuningWrite::effectOf` classes one write of a whole-tuning change as quieter,
 * louder or neutral. It compares a live parameter area with a target area. Each case copies the
 * live area, applies one edit to output channel index 2, and builds a `TuningWriter::Record`. The
 * record names the command, the channel and, where the command needs them, a filter band or a byte
 * range in the area.
 */
#include "model/SafeTuningWrite.h"
#include "params/DspParamStore.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// Every case edits this one channel index, and every record names it.
constexpr int kChannel = 2;
// Band index 10 is the one the live-tuning comment below calls EQ band 11.
constexpr int kBand = 10;

// The area's byte offset of a field of it.
int offsetIn(const DspParamArea& area, const void* field)
{
    // Gives the distance in bytes from the start of the area to the field. The field must lie
    // inside that same area. For the mix writes this value goes into the record's `offset`.
    return int(static_cast<const quint8*>(field) - reinterpret_cast<const quint8*>(&area));
}

// One row: the command the write uses, the edit applied to the target copy, and the effect
// `effectOf` must report.
struct Case
{
    const char* name;
    CmdCode cmd;
    std::function<void(DspParamArea&)> change;
    SaferOrder::Effect expected;
};

ChannelParams& channel(DspParamArea& area)
{
    return area.block.channels[kChannel];
}

FilterParams& filter(DspParamArea& area, int band)
{
    return channel(area).filters[band];
}

} // namespace

// What each write of a whole-tuning change does to the sound, which decides
// the order the writes go out in: quieter first, louder last.
class TestSafeTuningWrite : public QObject
{
    Q_OBJECT

private slots:
    void effectOfEachKindOfWrite()
    {
        using E = SaferOrder::Effect;
        // Each factory returns an edit. The edit sets the filter's `enable`, which carries the
        // slope order (0 is off, and 4 is the 24 dB/oct of the live tuning), and sets its
        // frequency.
        const auto highPass = [](float order, float hz) {
            return [order, hz](DspParamArea& area) {
                filter(area, kHighPassFilter).enable = order;
                filter(area, kHighPassFilter).freqHz = hz;
            };
        };
        const auto lowPass = [](float order, float hz) {
            return [order, hz](DspParamArea& area) {
                filter(area, kLowPassFilter).enable = order;
                filter(area, kLowPassFilter).freqHz = hz;
            };
        };
        // The EQ band edit sets the band on or off and sets its gain.
        const auto band = [](float on, float gainDb) {
            return [on, gainDb](DspParamArea& area) {
                filter(area, kBand).enable = on;
                filter(area, kBand).gainDb = gainDb;
            };
        };
        // The live tuning: channel gain 0.5 dB and on, high-pass 24 dB/oct at
        // 1 kHz, low-pass 24 dB/oct at 8 kHz, EQ band 11 on at +3 dB, mix
        // input 3 alone on, both volumes at 0 dB and on, the sub on.
        const auto live = std::make_unique<DspParamArea>();
        // Defaults are filled for all output channels and mix inputs first, and the live tuning's
        // changes are then laid on top.
        DspParamStore::fillDefaults(*live, kMaxOutputChannels, kMixInputs);
        highPass(4, 1000)(*live);
        lowPass(4, 8000)(*live);
        band(1, 3)(*live);
        live->subMic.subOn = 1;

        // Some rows show which change wins when several move at once. A high-pass 2 kHz higher
        // with a gentler slope, order 1 at 3 kHz against order 4 at 1 kHz, is still quieter. A
        // band switched off is quieter even though it had been boosting.
        const Case cases[] = {
            {"gain lowered", CmdSetChannelOutput, [](DspParamArea& a) { channel(a).gainDb = -3; },
             E::Quieter},
            {"gain raised", CmdSetChannelOutput, [](DspParamArea& a) { channel(a).gainDb = 4; },
             E::Louder},
            {"channel off, gain raised", CmdSetChannelOutput,
             [](DspParamArea& a) {
                 // Switching the channel off outweighs the raised gain, so the row expects
                 // `Quieter`.
                 channel(a).gainDb = 6;
                 channel(a).channelSwitch = 0;
             },
             E::Quieter},
            {"delay and phase", CmdSetChannelOutput,
             [](DspParamArea& a) {
                 // Delay and phase change timing, not level, so the row expects `Neutral`.
                 channel(a).delayMs = 2;
                 channel(a).phaseDeg = 180;
             },
             E::Neutral},
            {"high-pass raised", CmdSetHighPass, highPass(4, 2000), E::Quieter},
            {"high-pass lowered", CmdSetHighPass, highPass(4, 500), E::Louder},
            {"high-pass off", CmdSetHighPass, highPass(0, 1000), E::Louder},
            {"high-pass steeper", CmdSetHighPass, highPass(8, 1000), E::Quieter},
            {"high-pass gentler", CmdSetHighPass, highPass(2, 1000), E::Louder},
            {"high-pass raised, gentler", CmdSetHighPass, highPass(1, 3000), E::Quieter},
            {"low-pass lowered", CmdSetLowPass, lowPass(4, 5000), E::Quieter},
            {"low-pass off", CmdSetLowPass, lowPass(0, 8000), E::Louder},
            {"low-pass steeper", CmdSetLowPass, lowPass(8, 8000), E::Quieter},
            {"EQ band cut", CmdSetEqBand, band(1, -6), E::Quieter},
            {"EQ band boosted", CmdSetEqBand, band(1, 6), E::Louder},
            {"EQ band off", CmdSetEqBand, band(0, 3), E::Quieter},
            {"mix input off", CmdSetMixMask,
             [](DspParamArea& a) { channel(a).analogMix[0].on[kChannel] = 0; }, E::Quieter},
            {"mix input on", CmdSetMixMask,
             [](DspParamArea& a) { channel(a).analogMix[0].on[0] = 1; }, E::Louder},
            {"one mix input for another", CmdSetMixMask,
             [](DspParamArea& a) {
                 // Swapping one active mix input for another counts as `Louder`, not `Neutral`.
                 channel(a).analogMix[0].on[kChannel] = 0;
                 channel(a).analogMix[0].on[0] = 1;
             },
             E::Louder},
            {"mix gain lowered", CmdSetMixGain,
             [](DspParamArea& a) { channel(a).analogMix[0].gainDb[kChannel] = -10; },
             E::Quieter},
            {"output volume off", CmdSetInVolume,
             [](DspParamArea& a) { a.block.settings.outVolSwitch = 0; }, E::Quieter},
            {"input up, output down", CmdSetInVolume,
             [](DspParamArea& a) {
                 // Equal and opposite volume moves of 3 dB still count as `Louder`.
                 a.block.settings.inVolDb = 3;
                 a.block.settings.outVolDb = -3;
             },
             E::Louder},
            {"sub gain raised", CmdSetSubChannel, [](DspParamArea& a) { a.subMic.subGain = 9; },
             E::Louder},
            {"speaker type", CmdSetSpeakerType, [](DspParamArea& a) { channel(a).speakerType = 3; },
             E::Neutral},
        };
        for (const Case& test : cases) {
            // Every case starts from a fresh copy of the live area, so edits never add up across
            // rows.
            const auto target = std::make_unique<DspParamArea>(*live);
            test.change(*target);
            // Only the commands that need a band, an offset or a size get them set below.
            TuningWriter::Record record{test.cmd, {}, kChannel, -1, 0, 0};
            if (test.cmd == CmdSetHighPass)
                record.band = kHighPassFilter;
            else if (test.cmd == CmdSetLowPass)
                record.band = kLowPassFilter;
            else if (test.cmd == CmdSetEqBand)
                record.band = kBand;
            // The mix writes name their values by where they lie.
            ChannelParams& mixed = channel(*target);
            // The mask write covers the whole `on` array of mix entry 0. The gain write covers
            // just one little-endian float, the entry for `kChannel`.
            if (test.cmd == CmdSetMixMask) {
                record.offset = offsetIn(*target, &mixed.analogMix[0].on);
                record.size = int(sizeof mixed.analogMix[0].on);
            } else if (test.cmd == CmdSetMixGain) {
                record.offset = offsetIn(*target, &mixed.analogMix[0].gainDb[kChannel]);
                record.size = int(sizeof(f32le));
            }
            // The case name is shown when the effect does not match.
            QVERIFY2(SafeTuningWrite::effectOf(*live, *target, record) == test.expected,
                     test.name);
        }
    }
};

QTEST_GUILESS_MAIN(TestSafeTuningWrite)
#include "tst_safetuningwrite.moc"
