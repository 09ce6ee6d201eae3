#pragma once

#include "model/params/DspParamBlock.h"

// Payload records shared by several commands, byte for byte as they travel.

// Both volume commands carry all four values; the code tells which volume the
// user changed.
struct VolumeRecord
{
    f32le inVolDb;
    f32le outVolDb;
    f32le inVolSwitch;
    f32le outVolSwitch;
};

// EQ band, high-pass, low-pass and microphone EQ band commands. Reserved bytes
// carry no meaning and are sent as zeros.
struct FilterRecord
{
    i32le channel;
    i32le band;
    quint8 reserved8[8];
    FilterParams filter;
    quint8 reserved36[12];
};

// One pair of channel records of a scene (channels 2k and 2k + 1); six pairs
// make up a channel section.
struct ScenePairRecord
{
    u32le slot;
    u32le pairIndex;
    ChannelParams channels[2];
    quint8 reserved[4];
};

static_assert(sizeof(VolumeRecord) == 16 && alignof(VolumeRecord) == 1);
static_assert(sizeof(FilterRecord) == 48 && offsetof(FilterRecord, filter) == 16);
static_assert(sizeof(ScenePairRecord) == 1996 && offsetof(ScenePairRecord, channels) == 8);
