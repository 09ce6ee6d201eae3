#pragma once

#include <QList>

#include <functional>

// Delays and polarities that make the sound of every speaker arrive together
// at the listening position, worked out from each speaker's distance to it.
// The farthest aligned speaker gets no delay; a nearer one waits the time
// sound needs for the difference, rounded to the delay step and limited to
// the delay range. A speaker measured reversed gets the opposite of its
// present phase. Widget-free: the proposal previews and the apply step build
// on it.
namespace TimeAlignment {

// Speed of sound in air at 20 °C.
constexpr double kSpeedOfSoundMps = 343.0;
// Longest distance taken as a measurement; beyond it the result is a failure.
constexpr double kMaxDistanceM = 10.0;
// Delays are set in steps of 0.01 ms.
constexpr double kDelayStepsPerMs = 100.0;

// What is known of one output channel.
struct ChannelState
{
    double distanceM = 0.0; // to the listening position; not usable: unknown
    bool reversed = false;  // wired reversed: its phase is to be flipped
    double delayMs = 0.0;   // present delay and phase
    double phaseDeg = 0.0;
};

enum class Outcome
{
    Aligned,  // gets the new delay and phase
    Unusable, // no usable distance: left alone
    LeftOut,  // the user left it out: left alone
};

struct ChannelProposal
{
    int channel = 0;
    Outcome outcome = Outcome::Unusable;
    double distanceM = 0.0;
    double presentDelayMs = 0.0;
    double newDelayMs = 0.0; // the present values where the channel is left alone
    double presentPhaseDeg = 0.0;
    double newPhaseDeg = 0.0;

    bool isAligned() const { return outcome == Outcome::Aligned; }
};

// A distance is usable when it is finite, above 0 and at most 10 m (a failed
// or too weak measurement gives 0).
bool isUsableDistance(double metres);
// 180 for a phase of 0 (within 1e-12) and 0 for any other.
double oppositePhase(double phaseDeg);
// The time sound needs for the distance, rounded to the delay step.
double delayForMs(double metres);

// One proposal per channel, in the order of `channels` (the channel number is
// the index). `included` (empty: all) leaves channels out; left-out channels
// neither change nor count as the farthest speaker.
QList<ChannelProposal> propose(const QList<ChannelState>& channels,
                               const QList<bool>& included = {});

// The channels of a proposal with the given outcome, in channel order.
QList<int> channelsWith(const QList<ChannelProposal>& proposal, Outcome outcome);

// A delay group whose aligned members get different delays: from then on the
// group moves them by the same amount but no longer keeps them equal.
struct SplitGroup
{
    int group = -1;
    QList<int> channels; // its aligned members, in channel order
};

// The delay groups (groupOf gives a channel's group, -1 for none) whose
// aligned members get more than one new delay, in group order.
QList<SplitGroup> splitGroups(const QList<ChannelProposal>& proposal,
                              const std::function<int(int channel)>& groupOf);

} // namespace TimeAlignment
