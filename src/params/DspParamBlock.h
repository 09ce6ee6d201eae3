#pragma once

#include "params/LittleEndian.h"

#include <cstddef>
#include <type_traits>

// The amplifier's parameter records, byte for byte as they travel over the
// link and into scene files. Every field is little-endian; flags are f32 0.0
// or 1.0 unless declared i32le and read as set when not 0.0.

constexpr int kMaxOutputChannels = 12;
constexpr int kMixInputs = 14;   // entries of an analog mix row
constexpr int kRelayInputs = 12; // relay flags in the settings record
constexpr int kEqBands = 31;
constexpr int kLastEqBand = kEqBands - 1;
constexpr int kHighPassFilter = 31;
constexpr int kLowPassFilter = 32;
constexpr int kChannelFilters = 33;
constexpr int kStereoMixRows = 5;
constexpr int kMicEqBands = 5;
constexpr int kSceneSlots = 10;

// The standard centre frequencies of EQ bands 0..30 (ISO third octaves), in Hz.
inline constexpr int kEqBandFrequencies[kEqBands] = {
    20,  25,   31,   40,   50,   63,   80,   100,  125,  160,  200,  250,   315,   400,   500,  630,
    800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

// One filter. EQ and microphone EQ bands: enable 1/0, centre frequency, band
// gain, Q, band type (0 peaking, 8 and 9 the other two). Crossovers: enable is
// the slope order (slope = 6 x enable dB/octave, 0 = off), gain is always -3,
// type 3 for the high-pass and 4 for the low-pass.
struct FilterParams
{
    f32le enable;
    f32le freqHz;
    f32le gainDb;
    f32le q;
    f32le type;
};

// How each input feeds one output channel while an analog source is selected.
struct AnalogMix
{
    f32le gainDb[kMixInputs];
    f32le on[kMixInputs];
};

// Left and right input of a two-input source feeding one output channel.
struct StereoMix
{
    f32le gainDb[2];
    f32le on[2];
};

struct ChannelParams
{
    f32le gainDb;
    f32le delayMs;
    f32le phaseDeg;
    f32le channelSwitch;
    f32le eqBypass;
    AnalogMix analogMix[2];              // input sources 0 and 1
    StereoMix stereoMix[kStereoMixRows]; // rows 0..2 serve input sources 2..4
    i32le speakerType;
    i32le speakerExtra;
    FilterParams filters[kChannelFilters]; // 0..30 EQ, 31 high-pass, 32 low-pass
};

struct DspSettings
{
    f32le inVolDb;
    f32le outVolDb;
    f32le inVolSwitch; // 1 while the switch button is released
    f32le outVolSwitch;
    f32le inputRelay[kRelayInputs];
    i32le remoteMs;
    quint8 reserved[4];
    i32le inputPriority;
    i32le inputSource;  // 0 high-level, 1 low-level/AUX, 2 BT, 3 SPDIF, 4 USB/DSD
    i32le defaultScene; // slot the amplifier starts with
    u32le sceneMask;    // bit n set: slot n holds a scene
    u32le modelCode;
    u32le dspVersion; // bits 16..23 major, 8..15 minor, 0..7 patch
};

struct DspParamBlock
{
    ChannelParams channels[kMaxOutputChannels];
    quint8 reserved[4]; // travels with the channel section
    DspSettings settings;
};

// Sub channel and microphone record, kept beside the block.
struct SubMicParams
{
    i32le reserved0;
    f32le subOn;
    i32le subSource;
    f32le subGain;
    quint8 reserved16[16]; // travels in the sub-channel write command
    f32le reserved32[4];   // kept as received
    i32le micMute;         // 1 = microphone sound on, 0 = muted
    f32le micVolume;
    f32le micEcho;
    f32le micTreble;
    f32le micBass;
    FilterParams micEq[kMicEqBands];
};

// The block directly followed by its companion record, as one area.
struct DspParamArea
{
    DspParamBlock block;
    SubMicParams subMic;
};

// A scene is the channel section: the twelve channel records and the reserved
// word that follows them.
constexpr int kChannelSectionSize = offsetof(DspParamBlock, settings);

#define PLIM_CHECK_RECORD(Type, size)                                                              \
    static_assert(sizeof(Type) == (size) && alignof(Type) == 1 &&                                  \
                  std::is_trivially_copyable_v<Type> && std::is_standard_layout_v<Type>)
PLIM_CHECK_RECORD(FilterParams, 20);
PLIM_CHECK_RECORD(AnalogMix, 112);
PLIM_CHECK_RECORD(StereoMix, 16);
PLIM_CHECK_RECORD(ChannelParams, 992);
PLIM_CHECK_RECORD(DspSettings, 96);
PLIM_CHECK_RECORD(DspParamBlock, 12004);
PLIM_CHECK_RECORD(SubMicParams, 168);
PLIM_CHECK_RECORD(DspParamArea, 12172);
#undef PLIM_CHECK_RECORD

static_assert(offsetof(FilterParams, freqHz) == 4 && offsetof(FilterParams, gainDb) == 8 &&
              offsetof(FilterParams, q) == 12 && offsetof(FilterParams, type) == 16);
static_assert(offsetof(AnalogMix, on) == 56);
static_assert(offsetof(StereoMix, on) == 8);
static_assert(offsetof(ChannelParams, delayMs) == 4 && offsetof(ChannelParams, phaseDeg) == 8 &&
              offsetof(ChannelParams, channelSwitch) == 12 &&
              offsetof(ChannelParams, eqBypass) == 16 && offsetof(ChannelParams, analogMix) == 20 &&
              offsetof(ChannelParams, stereoMix) == 244 &&
              offsetof(ChannelParams, speakerType) == 324 &&
              offsetof(ChannelParams, speakerExtra) == 328 &&
              offsetof(ChannelParams, filters) == 332);
static_assert(offsetof(DspSettings, outVolDb) == 4 && offsetof(DspSettings, inVolSwitch) == 8 &&
              offsetof(DspSettings, outVolSwitch) == 12 &&
              offsetof(DspSettings, inputRelay) == 16 && offsetof(DspSettings, remoteMs) == 64 &&
              offsetof(DspSettings, reserved) == 68 && offsetof(DspSettings, inputPriority) == 72 &&
              offsetof(DspSettings, inputSource) == 76 &&
              offsetof(DspSettings, defaultScene) == 80 && offsetof(DspSettings, sceneMask) == 84 &&
              offsetof(DspSettings, modelCode) == 88 && offsetof(DspSettings, dspVersion) == 92);
static_assert(offsetof(DspParamBlock, reserved) == 11904 &&
              offsetof(DspParamBlock, settings) == 11908 && kChannelSectionSize == 11908);
static_assert(offsetof(SubMicParams, subOn) == 4 && offsetof(SubMicParams, subSource) == 8 &&
              offsetof(SubMicParams, subGain) == 12 && offsetof(SubMicParams, reserved16) == 16 &&
              offsetof(SubMicParams, reserved32) == 32 && offsetof(SubMicParams, micMute) == 48 &&
              offsetof(SubMicParams, micVolume) == 52 && offsetof(SubMicParams, micEcho) == 56 &&
              offsetof(SubMicParams, micTreble) == 60 && offsetof(SubMicParams, micBass) == 64 &&
              offsetof(SubMicParams, micEq) == 68);
static_assert(offsetof(DspParamArea, subMic) == 12004);
