/*
 * Works out time-alignment proposals in two passes. The first pass gives every channel an outcome
 * and its present values and finds the farthest aligned distance. The second sets each aligned
 * channel's delay from its distance to that farthest speaker and flips the phase of reversed ones.
 * channelsWith and splitGroups only read a finished proposal, for the preview and for delay groups
 * whose members would part.
 */
#include "model/TimeAlignment.h"

#include "model/DataManager.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace TimeAlignment {

namespace {

// Tolerance that lets a phase computed as a tiny nonzero number still count as 0.
constexpr double kZeroPhase = 1e-12;

} // namespace

bool isUsableDistance(double metres)
{
    return std::isfinite(metres) && metres > 0.0 && metres <= kMaxDistanceM;
}

double oppositePhase(double phaseDeg)
{
    // A phase of 0 becomes 180, and any other phase, 180 included, becomes 0.
    return std::abs(phaseDeg) <= kZeroPhase ? 180.0 : 0.0;
}

double delayForMs(double metres)
{
    // Example: 1.0 m gives 1000 / 343 = 2.9155 ms, times 100 is 291.55, which rounds to 292, so
    // the result is 2.92 ms.
    return std::round(metres * 1000.0 / kSpeedOfSoundMps * kDelayStepsPerMs) / kDelayStepsPerMs;
}

QList<ChannelProposal> propose(const QList<ChannelState>& channels, const QList<bool>& included)
{
    QList<ChannelProposal> proposal;
    double farthest = 0.0;
    for (int chn = 0; chn < channels.size(); ++chn) {
        const ChannelState& state = channels.at(chn);
        ChannelProposal entry;
        entry.channel = chn;
        entry.distanceM = state.distanceM;
        // A channel starts from its present values, so one that is left alone keeps them
        // unchanged.
        entry.presentDelayMs = entry.newDelayMs = state.delayMs;
        entry.presentPhaseDeg = entry.newPhaseDeg = state.phaseDeg;
        if (!isUsableDistance(state.distanceM))
            entry.outcome = Outcome::Unusable;
        else if (chn < included.size() && !included.at(chn))
            entry.outcome = Outcome::LeftOut;
        else
            entry.outcome = Outcome::Aligned;
        if (entry.isAligned())
            farthest = std::max(farthest, state.distanceM);
        proposal.append(entry);
    }
    for (ChannelProposal& entry : proposal) {
        if (!entry.isAligned())
            continue;
        // Example: with the farthest at 3.0 m, a channel at 2.0 m waits delayForMs(1.0) = 2.92 ms
        // and the farthest one waits 0; the result is held within DataManager's delay range.
        entry.newDelayMs =
            std::clamp(delayForMs(farthest - entry.distanceM), DataManager::channelDelayMin(),
                       DataManager::channelDelayMax());
        if (channels.at(entry.channel).reversed)
            entry.newPhaseDeg = oppositePhase(entry.presentPhaseDeg);
    }
    return proposal;
}

QList<int> channelsWith(const QList<ChannelProposal>& proposal, Outcome outcome)
{
    QList<int> found;
    for (const ChannelProposal& entry : proposal)
        if (entry.outcome == outcome)
            found.append(entry.channel);
    return found;
}

QList<SplitGroup> splitGroups(const QList<ChannelProposal>& proposal,
                              const std::function<int(int channel)>& groupOf)
{
    QMap<int, QList<const ChannelProposal*>> members;
    for (const ChannelProposal& entry : proposal) {
        // Channels that are not aligned keep their delays and so cannot split a group; they are
        // never collected.
        const int group = entry.isAligned() ? groupOf(entry.channel) : -1;
        if (group >= 0)
            members[group].append(&entry);
    }
    QList<SplitGroup> split;
    // QMap walks its groups in ascending key order, and members were appended in proposal order,
    // which is channel order.
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        const QList<const ChannelProposal*>& group = it.value();
        // Each member's new delay is compared exactly with the first member's, so any difference
        // at all counts.
        const bool differ = std::any_of(group.cbegin(), group.cend(), [&](const auto* entry) {
            return entry->newDelayMs != group.first()->newDelayMs;
        });
        if (!differ)
            continue;
        SplitGroup entry{it.key(), {}};
        for (const ChannelProposal* member : group)
            entry.channels.append(member->channel);
        split.append(entry);
    }
    return split;
}

} // namespace TimeAlignment
