#pragma once

#include "model/params/DspParamBlock.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The rule that keeps a full-range signal away from a tweeter. A channel whose
// speaker type is a tweeter position (FL TW, FR TW, RL TW, RR TW) is protected
// while its high-pass is on at or above the guard frequency; the low-pass, the
// filter family and the slope do not change that. An edit needs the user's
// consent when it leaves a tweeter channel unprotected and either it was
// protected before, or the edit makes it worse: the high-pass switched off or
// moved lower, or the channel newly made a tweeter. Edits that leave an
// unprotected channel as exposed as it was, or better, pass without a question.
namespace TweeterGuard {

constexpr int kDefaultGuardHz = 1000;

// What the guard looks at in one channel.
struct HighPass
{
    int speakerType = 0;
    double order = 0.0;  // slope order, 0 = the high-pass is off
    double freqHz = 0.0; // corner frequency

    bool operator==(const HighPass&) const = default;
};

bool isTweeterType(int speakerType);
HighPass highPassOf(const ChannelParams& channel);

// A tweeter position whose high-pass is off or below the guard frequency
// (a frequency that is not a number counts as below).
bool isUnprotected(const HighPass& state, int guardHz);

// Whether going from `before` to `after` needs the user's consent (above).
bool needsConsent(const HighPass& before, const HighPass& after, int guardHz);

// For a proposed change of many values: the channels among the first
// `channels` that would need consent, in channel order.
QList<int> channelsAtRisk(const ChannelParams* before, const ChannelParams* after, int channels,
                          int guardHz);
// The same for two channel sections (the first 11908 bytes of the parameter
// block, as scenes hold them); nothing when either is shorter.
QList<int> channelsAtRisk(const QByteArray& beforeSection, const QByteArray& afterSection,
                          int channels, int guardHz);

// The question naming the channels ("CH3 drives a tweeter. A high-pass below
// 1 kHz can destroy it. Continue?"), translated.
QString question(const QList<int>& channels, int guardHz);

} // namespace TweeterGuard
