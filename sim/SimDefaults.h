#pragma once

#include "params/DspParamBlock.h"

// The parameter area of an amplifier fresh from the factory, for a model with
// the given output and input counts. Built here from the documented default
// values, independently of the program's own default filling, so that a wrong
// default in the program shows up against the simulator.
DspParamArea simDefaultArea(int outputs, int inputs);

// A speaker of the simulated car as the amplifier's speaker test finds it.
struct SimSpeaker
{
    float distanceM; // from the microphone at the driver's head; 0: nothing connected
    bool reversed;   // wired with its terminals swapped
};

// The speakers of a left-hand-drive car on output channels 0..11, in the
// order of the factory speaker types: front tweeters, front woofers, rear
// speakers, a subwoofer in the boot and a centre speaker; channels 8..11 have
// nothing connected. The front-left woofer and the rear-right speaker are
// wired reversed.
SimSpeaker simCarSpeaker(int channel);
