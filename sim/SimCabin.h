#pragma once

#include "params/DspParamBlock.h"

#include <QtGlobal>

// What the simulated amplifier's measurement microphone hears of one output
// channel during a frequency sweep: the speaker in a car cabin (a rising bass,
// a treble roll-off, a cabin resonance, a dip and a presence peak, placed
// differently for every channel) through the channel's own EQ bands and
// crossovers. Every sweep moves the microphone a little, which changes the
// level by a few tenths of a dB.
namespace SimCabin {

// Level in dB at the frequency, within the range a sweep answer may carry.
double sweepLevelDb(const ChannelParams& channel, int channelIndex, double freqHz,
                    double sampleRateHz, quint32 sweepNumber);

// The cabin alone, without the channel's filters and the microphone's level.
double cabinDb(int channelIndex, double freqHz, quint32 sweepNumber);

} // namespace SimCabin
