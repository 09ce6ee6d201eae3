/*
 * Classifies and orders the writes of a whole tuning change. effectOf compares the live and target
 * areas for each planned record, according to its command. write mutes through QuietBulkChange
 * when there are many records, then adds each record to SaferOrder as its own send, so quieter
 * writes go out first. A level behind an off switch counts as minus infinity, so turning a switch
 * off compares as quieter.
 */
#include "model/SafeTuningWrite.h"

#include "device/DSPDevice.h"
#include "model/QuietBulkChange.h"
#include "model/SpeakerGuard.h"

#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>

namespace SafeTuningWrite {

namespace {

// kSilent lies below every level, so any level that is on compares above it. kOpen stands for a
// low-pass that is off and passes everything.
constexpr double kSilent = -std::numeric_limits<double>::infinity();
constexpr double kOpen = std::numeric_limits<double>::infinity();

using Effect = SaferOrder::Effect;

// Louder wins over quieter: a write that does both goes with the louder ones.
Effect combined(std::initializer_list<Effect> effects)
{
    Effect result = SaferOrder::Neutral;
    for (Effect effect : effects) {
        if (effect == SaferOrder::Louder)
            return effect;
        if (effect == SaferOrder::Quieter)
            result = effect;
    }
    return result;
}

// A level behind its switch: nothing while off.
double switched(float on, float level)
{
    // Only exactly 0 means off; any other value counts as on.
    return on != 0.0f ? double(level) : kSilent;
}

// The more a filter of a channel takes away, the quieter: a crossover's
// corner moving into the band it passes, or a steeper slope (the switch word
// of a crossover is its slope order, 0 while off).
Effect crossoverChange(const FilterParams& before, const FilterParams& after, bool highPass)
{
    const auto corner = [highPass](const FilterParams& filter) {
        // An off high-pass acts as a corner at 0 Hz and an off low-pass as one at infinity.
        // Switching either one on therefore moves its corner into the band and compares as
        // quieter.
        if (filter.enable == 0.0f)
            return highPass ? 0.0 : kOpen;
        return double(filter.freqHz);
    };
    // A high-pass moved up and a low-pass moved down both cut more.
    const double sign = highPass ? -1.0 : 1.0;
    // With sign -1, a high-pass moved from 80 to 120 Hz compares -80 with -120. The value falls,
    // so the write is Quieter.
    const Effect moved = SaferOrder::levelChange(sign * corner(before), sign * corner(after));
    if (moved != SaferOrder::Neutral || before.enable == 0.0f || after.enable == 0.0f)
        return moved;
    // When both filters are on at the same corner, the enable word is the slope order. Going from
    // order 2 to 4 calls levelChange(4, 2), which is Quieter.
    return SaferOrder::levelChange(after.enable, before.enable);
}

Effect bandChange(const FilterParams& before, const FilterParams& after)
{
    return SaferOrder::levelChange(switched(before.enable, before.gainDb),
                                   switched(after.enable, after.gainDb));
}

// Mix inputs switched on make the channel louder, inputs switched off quieter.
Effect flagsChange(const quint8* before, const quint8* after, int size)
{
    Effect effect = SaferOrder::Neutral;
    // Steps one float at a time; trailing bytes shorter than a float are not compared.
    for (int at = 0; at + int(sizeof(float)) <= size; at += int(sizeof(float))) {
        f32le was;
        f32le is;
        std::memcpy(&was, before + at, sizeof was);
        std::memcpy(&is, after + at, sizeof is);
        // A set flag counts as 0 dB and a clear one as silent. Any input switched on makes the
        // whole write Louder, because combined returns at the first Louder.
        effect = combined({effect, SaferOrder::levelChange(switched(was, 0.0f), switched(is, 0.0f))});
    }
    return effect;
}

float floatAt(const quint8* area, int offset)
{
    f32le value;
    std::memcpy(&value, area + offset, sizeof value);
    return value;
}

} // namespace

Effect effectOf(const DspParamArea& live, const DspParamArea& target,
                const TuningWriter::Record& record)
{
    const auto* before = reinterpret_cast<const quint8*>(&live);
    const auto* after = reinterpret_cast<const quint8*>(&target);
    const auto channelOf = [&record](const DspParamArea& area) -> const ChannelParams& {
        return area.block.channels[record.channel];
    };
    switch (record.cmd) {
    case CmdSetChannelOutput:
        return SaferOrder::levelChange(
            switched(channelOf(live).channelSwitch, channelOf(live).gainDb),
            switched(channelOf(target).channelSwitch, channelOf(target).gainDb));
    case CmdSetHighPass:
    case CmdSetLowPass:
        return crossoverChange(channelOf(live).filters[record.band],
                               channelOf(target).filters[record.band],
                               record.cmd == CmdSetHighPass);
    case CmdSetEqBand:
        return bandChange(channelOf(live).filters[record.band],
                          channelOf(target).filters[record.band]);
    case CmdSetMicEqBand:
        return bandChange(live.subMic.micEq[record.band], target.subMic.micEq[record.band]);
    case CmdSetMixGain:
        return SaferOrder::levelChange(floatAt(before, record.offset),
                                       floatAt(after, record.offset));
    case CmdSetMixMask:
        return flagsChange(before + record.offset, after + record.offset, record.size);
    case CmdSetInVolume: {
        const DspSettings& was = live.block.settings;
        const DspSettings& is = target.block.settings;
        return combined({SaferOrder::levelChange(switched(was.inVolSwitch, was.inVolDb),
                                                 switched(is.inVolSwitch, is.inVolDb)),
                         SaferOrder::levelChange(switched(was.outVolSwitch, was.outVolDb),
                                                 switched(is.outVolSwitch, is.outVolDb))});
    }
    case CmdSetSubChannel:
        return SaferOrder::levelChange(switched(live.subMic.subOn, live.subMic.subGain),
                                       switched(target.subMic.subOn, target.subMic.subGain));
    case CmdSetMic:
        return SaferOrder::levelChange(
            switched(float(qint32(live.subMic.micMute)), live.subMic.micVolume),
            switched(float(qint32(target.subMic.micMute)), target.subMic.micVolume));
    // Any other command counts as Neutral and is sent between the quieter and louder writes.
    default:
        return SaferOrder::Neutral;
    }
}

bool allowedByGuard(SpeakerGuard& guard, const DspParamArea& target)
{
    return guard.allowsSection(
        QByteArray(reinterpret_cast<const char*>(&target.block), kChannelSectionSize));
}

int write(DSPDevice& device, DspParamArea target)
{
    TuningWriter writer(device);
    // This first plan only sizes the action, so the mute is in place before any record is sent.
    QuietBulkChange quiet(int(writer.plan(target).size()));
    if (quiet.isMuting()) {
        // The output stays off until the last write: the volumes go out with
        // the switch held off, and the target's switch comes back at the end.
        quiet.restoreOutputTo(DspParamStore::isSet(target.block.settings.outVolSwitch));
        // The live switch, now off, is copied into the target, so the volume write keeps the
        // output muted. The target's own switch was saved just above for the restore.
        target.block.settings.outVolSwitch = device.params().liveArea().block.settings.outVolSwitch;
    }
    // The live area is copied before anything is sent. Every effect is then judged against the
    // state before the action, not against writes already made.
    const auto live = std::make_unique<DspParamArea>(device.params().liveArea());
    const QList<TuningWriter::Record> records = writer.plan(target);
    SaferOrder order;
    for (const TuningWriter::Record& record : records) {
        order.add(effectOf(*live, target, record),
                  [&writer, &target, record] { writer.send(target, {record}); });
    }
    order.send();
    // The count comes from the second plan. quiet restores the output when it goes out of scope
    // after this return.
    return int(records.size());
}

} // namespace SafeTuningWrite
