#pragma once

#include "device/TuningWriter.h"
#include "model/SaferOrder.h"

class DSPDevice;
class SpeakerGuard;

// Brings the live tuning to a whole other tuning as one user action (an undo
// or redo step, an A/B switch) in the way that protects the speakers: more
// than a handful of writes go out as a quiet bulk change (the output muted
// first and its switch put back last), and the writes that make a channel
// quieter or raise its high-pass go before those that make it louder or
// lower its high-pass. The caller asks the tweeter guard first, before
// anything of its own moves (the history's index, the live slot).
namespace SafeTuningWrite {

// Whether the tweeter guard lets the live tuning become the target: nothing
// to ask, or the user said yes to the one question naming the channels.
bool allowedByGuard(SpeakerGuard& guard, const DspParamArea& target);

// What one write does to the sound of its channel (or of the whole output):
// quieter for a lower level, a switch or mix input turned off, a high-pass
// raised or switched on, a low-pass lowered or switched on, an EQ band cut;
// louder for the opposite; neutral for the rest (delay, phase, speaker type,
// relays, input choice). A write that does both counts as louder.
SaferOrder::Effect effectOf(const DspParamArea& live, const DspParamArea& target,
                            const TuningWriter::Record& record);

// Sends the change; returns the number of records written.
int write(DSPDevice& device, DspParamArea target);

} // namespace SafeTuningWrite
