#pragma once

class DataManager;

// Before a scene slot of the amplifier replaces the live settings: reads the
// slot's channel section and lets the speaker guard check it against the live
// one. True when the load may go ahead: nothing to ask, the user agreed, or
// the slot could not be read (the load then meets the same fault and says so).
bool sceneSlotAllowed(DataManager& data, int slot);
