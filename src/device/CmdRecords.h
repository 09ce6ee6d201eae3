#pragma once

#include "params/DspParamBlock.h"

#include <cstddef>

// Every payload record of the commands, byte for byte as it travels. Reserved
// bytes carry no meaning and are sent as zeros.

// A single word: input priority, remote time, input source, relay mask.
struct U32Record
{
    u32le value;
};

// Both volume commands carry all four values; the code tells which volume the
// user changed.
struct VolumeRecord
{
    f32le inVolDb;
    f32le outVolDb;
    f32le inVolSwitch;
    f32le outVolSwitch;
};

// Gain, delay, phase and the two switches of one output channel.
struct ChannelOutputRecord
{
    i32le channel;
    f32le gainDb;
    f32le delayMs;
    f32le phaseDeg;
    f32le channelSwitch;
    f32le eqBypass;
};

// Level of one input in a channel's mix for the current input source.
struct MixGainRecord
{
    i32le channel;
    i32le zero1;
    i32le input;
    f32le gainDb;
    i32le zero2;
    i32le inputSource;
};

// The inputs that feed a channel for the current input source, one bit each.
struct MixMaskRecord
{
    i32le channel;
    u32le mask;
    i32le zero[3];
    i32le inputSource;
};

struct SpeakerTypeRecord
{
    i32le channel;
    i32le speakerType;
    i32le speakerExtra;
};

// EQ band, high-pass, low-pass and microphone EQ band commands.
struct FilterRecord
{
    i32le channel;
    i32le band;
    quint8 reserved8[8];
    FilterParams filter;
    quint8 reserved36[12];
};

// Scene slot commands (save, load, delete, select, make default).
struct SlotRecord
{
    u32le slot;
};

// Selects one pair of channel records of a slot before it is read or written.
struct SlotPairRecord
{
    u32le slot;
    u32le pair;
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

// Start of a sweep: level, channel, then zeros.
struct SweepStartRecord
{
    f32le level;
    f32le channel;
    quint8 reserved[40];
};

// Start of the speaker test: level, 0.0, 1000.0, then zeros.
struct SpeakerTestRecord
{
    f32le level;
    f32le zero;
    f32le thousand;
    quint8 reserved[36];
};

// Sweep poll: the next point wanted and the points of a whole sweep.
struct SweepPollRecord
{
    u32le first;
    u32le points;
    quint8 reserved[40];
};

// The answer of the speaker delay and phase reads: one value per channel.
using ChannelValuesRecord = f32le[kMaxOutputChannels];

// The microphone and sub-channel commands carry parts of SubMicParams as held.
constexpr int kSubChannelRecordOffset = offsetof(SubMicParams, subOn);
constexpr int kSubChannelRecordSize = offsetof(SubMicParams, reserved32) - kSubChannelRecordOffset;
constexpr int kMicRecordOffset = offsetof(SubMicParams, micMute);
constexpr int kMicRecordSize = offsetof(SubMicParams, micEq) - kMicRecordOffset;

static_assert(sizeof(U32Record) == 4 && alignof(VolumeRecord) == 1);
static_assert(sizeof(VolumeRecord) == 16 && sizeof(ChannelOutputRecord) == 24 &&
              sizeof(MixGainRecord) == 24 && sizeof(MixMaskRecord) == 24 &&
              sizeof(SpeakerTypeRecord) == 12);
static_assert(sizeof(FilterRecord) == 48 && offsetof(FilterRecord, filter) == 16);
static_assert(sizeof(SlotRecord) == 4 && sizeof(SlotPairRecord) == 8);
static_assert(sizeof(ScenePairRecord) == 1996 && offsetof(ScenePairRecord, channels) == 8);
static_assert(sizeof(SweepStartRecord) == 48 && sizeof(SpeakerTestRecord) == 48 &&
              sizeof(SweepPollRecord) == 48 && sizeof(ChannelValuesRecord) == 48);
static_assert(kSubChannelRecordSize == 28 && kMicRecordSize == 20);
