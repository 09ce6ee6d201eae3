#pragma once

#include "base/UCharBuffer.h"

#include <QString>

#include <optional>

// The value check a channel section passes before it may reach the amplifier:
// every field of every checked channel (gain, delay, phase, switches, speaker
// type, mix gains and flags, EQ bands, crossovers) against the values the
// amplifier works with. A value outside them, NaN or infinite makes the
// section unfit; the first such field is reported so that the user learns
// which one.

// The first field found outside its allowed values.
struct SceneFieldFault
{
    int channel = 0; // 0-based
    QString field;   // translated name of the field within the channel
    QString value;   // the value found, as text
    QString allowed; // translated description of the allowed values
};

// Checks the first `channels` channels of a whole channel section (a section
// of another size has no fields to check).
std::optional<SceneFieldFault> firstFaultyField(const UCharBuffer& section, int channels);

// One translated line naming the channel, the field, the value and what is allowed.
QString sceneFaultText(const SceneFieldFault& fault);
