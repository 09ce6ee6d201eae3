#pragma once

#include "model/params/DspParamBlock.h"

// The parameter area of an amplifier fresh from the factory, for a model with
// the given output and input counts. Built here from the documented default
// values, independently of the program's own default filling, so that a wrong
// default in the program shows up against the simulator.
DspParamArea simDefaultArea(int outputs, int inputs);
