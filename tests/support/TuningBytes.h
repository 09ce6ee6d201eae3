#pragma once

#include "support/CoreRig.h"

// The whole tuning (parameter block and sub/microphone record) as bytes, on
// the simulated amplifier once its write queue is empty, and in the program.
inline UCharBuffer amplifierTuning(CoreRig& rig)
{
    if (!rig.waitForWrites())
        return {};
    return rig.amplifier.blockBytes() + rig.amplifier.subMicBytes();
}

inline UCharBuffer programTuning(const CoreRig& rig)
{
    return rig.device->params().blockBytes() + rig.device->params().subMicBytes();
}
