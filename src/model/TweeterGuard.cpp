/*
 * Decides, per output channel, whether an edit leaves a tweeter position with its high-pass off or
 * below a guard frequency in a way that needs the user's consent, and builds the translated
 * question naming those channels. highPassOf reduces a channel record to its speaker type plus the
 * high-pass filter's enable word (the slope order) and frequency. needsConsent compares two such
 * states through isUnprotected and losesProtection. Both channelsAtRisk overloads apply
 * needsConsent channel by channel.
 */
#include "model/TweeterGuard.h"

#include "model/ChannelName.h"
#include "model/FrequencyText.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace TweeterGuard {

namespace {

constexpr int kTweeterTypes[] = {3, 4, 11, 12}; // FL TW, FR TW, RL TW, RR TW

// Less protection than before: the high-pass went off or lower, or the
// channel became a tweeter.
bool losesProtection(const HighPass& before, const HighPass& after)
{
    // A channel that was not a tweeter position before has newly become one, which counts as
    // losing protection.
    if (!isTweeterType(before.speakerType))
        return true;
    if (after.order == 0.0 && before.order != 0.0)
        return true;
    // Also true when either frequency is not a number. Example: 1200 Hz moved to 800 Hz returns
    // true, while 500 Hz moved to 600 Hz returns false.
    return !(after.freqHz >= before.freqHz);
}

} // namespace

bool isTweeterType(int speakerType)
{
    return std::find(std::begin(kTweeterTypes), std::end(kTweeterTypes), speakerType) !=
           std::end(kTweeterTypes);
}

HighPass highPassOf(const ChannelParams& channel)
{
    const FilterParams& filter = channel.filters[kHighPassFilter];
    return {channel.speakerType, filter.enable, filter.freqHz};
}

bool isUnprotected(const HighPass& state, int guardHz)
{
    if (!isTweeterType(state.speakerType))
        return false;
    // Written so that a frequency that is not a number is unprotected too.
    return state.order == 0.0 || !(state.freqHz >= guardHz);
}

bool needsConsent(const HighPass& before, const HighPass& after, int guardHz)
{
    // Example with guard 1000: a tweeter going from 1200 Hz to 800 Hz is unprotected after and
    // protected before, so it needs consent. Going from 500 Hz to 600 Hz, it was already
    // unprotected and lost nothing, so it passes.
    if (!isUnprotected(after, guardHz) || before == after)
        return false;
    return !isUnprotected(before, guardHz) || losesProtection(before, after);
}

QList<int> channelsAtRisk(const ChannelParams* before, const ChannelParams* after, int channels,
                          int guardHz)
{
    QList<int> risky;
    // Counts above twelve are cut to the twelve records; a zero or negative count gives an empty
    // list.
    for (int chn = 0; chn < std::min(channels, kMaxOutputChannels); ++chn) {
        if (needsConsent(highPassOf(before[chn]), highPassOf(after[chn]), guardHz))
            risky.append(chn);
    }
    return risky;
}

QList<int> channelsAtRisk(const QByteArray& beforeSection, const QByteArray& afterSection,
                          int channels, int guardHz)
{
    // Twelve channels need 12 x 992 = 11904 bytes, so a full 11908-byte section passes. A negative
    // count makes this negative, and the pointer overload then finds no channels.
    const qsizetype needed = qsizetype(std::min(channels, kMaxOutputChannels)) *
                             qsizetype(sizeof(ChannelParams));
    if (beforeSection.size() < needed || afterSection.size() < needed)
        return {};
    return channelsAtRisk(reinterpret_cast<const ChannelParams*>(beforeSection.constData()),
                          reinterpret_cast<const ChannelParams*>(afterSection.constData()),
                          channels, guardHz);
}

QString question(const QList<int>& channels, int guardHz)
{
    QStringList names;
    for (int chn : channels)
        names.append(channelName(chn));
    const QString frequency = frequencyText(guardHz);
    // Exactly one channel gets the singular wording; any other count gets the plural wording with
    // the names joined by commas.
    if (names.size() == 1)
        return QCoreApplication::translate(
                   "TweeterGuard",
                   "%1 drives a tweeter. A high-pass below %2 can destroy it. Continue?")
            .arg(names.first(), frequency);
    return QCoreApplication::translate(
               "TweeterGuard",
               "%1 drive tweeters. A high-pass below %2 can destroy them. Continue?")
        .arg(names.join(QStringLiteral(", ")), frequency);
}

} // namespace TweeterGuard
