/*
 * Builds the factory parameter area of a simulated amplifier and the speaker layout its speaker
 * test reports. simDefaultArea zeroes the whole area, then fills the sub/mic record, the global
 * settings and the speaker types of the first eight channels. It then gives each output channel of
 * the model flat EQ bands, high- and low-pass records with enable 0, and a mix in which each
 * output follows its own input. simCarSpeaker looks up a fixed per-channel table and answers with
 * an unconnected speaker outside it.
 */
#include "sim/SimDefaults.h"

#include <algorithm>
#include <cstring>

namespace {

// Mirror of FilterParams' five fields, so the constant tables can be written as brace lists; put()
// copies it field by field.
struct Filter
{
    float enable;
    float freqHz;
    float gainDb;
    float q;
    float type;
};

constexpr float kBandFrequencies[kEqBands] = {
    20,  25,   31,   40,   50,   63,   80,   100,  125,  160,  200,  250,   315,   400,   500,  630,
    800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
constexpr float kMicBandFrequencies[kMicEqBands] = {70, 100, 600, 1000, 8000};
// Speaker types of the first eight channels; the others have none.
constexpr int kFirstSpeakerTypes[8] = {3, 4, 1, 2, 19, 20, 0, 0};
// Indexed by output channel: a distance of 0 means nothing is connected, and channels 2 and 5 are
// the reversed ones.
constexpr SimSpeaker kCarSpeakers[kMaxOutputChannels] = {
    {0.95f, false}, {1.42f, false}, {0.78f, true}, {1.36f, false}, {1.55f, false}, {1.85f, true},
    {2.40f, false}, {1.12f, false}, {0, false},    {0, false},     {0, false},     {0, false}};
constexpr float kBandQ = 5.8f;
constexpr float kMicBandQ = 3.0f;
constexpr Filter kHighPass = {0, 20, -3, 0.70710677f, 3};
constexpr Filter kLowPass = {0, 20000, -3, 0.70710677f, 4};
constexpr float kMutedMixDb = -40.0f;
constexpr float kStereoInputDb = -15.0f;

void put(FilterParams& record, const Filter& value)
{
    record.enable = value.enable;
    record.freqHz = value.freqHz;
    record.gainDb = value.gainDb;
    record.q = value.q;
    record.type = value.type;
}

// Fills output channel c, with `inputs` already clamped to kMixInputs. Example: c 3 with 8 inputs
// gets input 3 at 0 dB and on, and inputs 0..2 and 4..7 at -40 dB and off. A channel at or past
// the input count has every analog input off.
void fillChannel(ChannelParams& channel, int c, int inputs)
{
    channel.gainDb = 0.5f;
    channel.channelSwitch = 1.0f;
    for (int b = 0; b < kEqBands; ++b)
        put(channel.filters[b], {1, kBandFrequencies[b], 0, kBandQ, 0});
    put(channel.filters[kHighPassFilter], kHighPass);
    put(channel.filters[kLowPassFilter], kLowPass);
    // Input c feeds channel c at 0 dB; every other input is off at -40 dB.
    for (AnalogMix& row : channel.analogMix) {
        for (int i = 0; i < inputs; ++i) {
            row.gainDb[i] = i == c ? 0.0f : kMutedMixDb;
            row.on[i] = i == c ? 1.0f : 0.0f;
        }
    }
    // Even channels take the left input of a two-input source, odd the right.
    const int own = c % 2;
    // Example: channel 3 has own 1, so each stereo row plays the right input at -15 dB and mutes
    // the left.
    for (StereoMix& row : channel.stereoMix) {
        row.gainDb[own] = kStereoInputDb;
        row.gainDb[1 - own] = kMutedMixDb;
        row.on[own] = 1.0f;
        row.on[1 - own] = 0.0f;
    }
}

} // namespace

DspParamArea simDefaultArea(int outputs, int inputs)
{
    DspParamArea area;
    // Zeroed first, so every field not set below reads as zero: channels past `outputs`, mix
    // entries past `inputs` and all unset settings.
    std::memset(&area, 0, sizeof area);

    SubMicParams& subMic = area.subMic;
    subMic.subSource = 2;
    subMic.reserved32[1] = -100.0f;
    subMic.reserved32[2] = 50.0f;
    subMic.reserved32[3] = 50.0f;
    for (int k = 0; k < kMicEqBands; ++k)
        put(subMic.micEq[k], {1, kMicBandFrequencies[k], 0, kMicBandQ, 0});

    DspSettings& settings = area.block.settings;
    settings.inVolSwitch = 1.0f;
    settings.outVolSwitch = 1.0f;
    settings.dspVersion = 0x20180104u;
    // Set for channels 0..7 whatever the output count.
    for (int c = 0; c < 8; ++c)
        area.block.channels[c].speakerType = kFirstSpeakerTypes[c];

    // Clamped so a negative count or one larger than the mix rows cannot index past analogMix;
    // outputs is held to 0..kMaxOutputChannels the same way.
    const int mixInputs = std::clamp(inputs, 0, kMixInputs);
    for (int c = 0; c < std::clamp(outputs, 0, kMaxOutputChannels); ++c)
        fillChannel(area.block.channels[c], c, mixInputs);
    return area;
}

SimSpeaker simCarSpeaker(int channel)
{
    // Negative or too large channel numbers answer as an unconnected speaker (distance 0).
    return channel >= 0 && channel < kMaxOutputChannels ? kCarSpeakers[channel]
                                                        : SimSpeaker{0, false};
}
