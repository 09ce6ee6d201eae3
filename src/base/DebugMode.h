#pragma once

// The run's debug mode flag. The settings object sets it; lower layers (the
// firmware name check) read it here without knowing the settings object.
namespace DebugMode {
bool isOn();
void set(bool on);
} // namespace DebugMode
