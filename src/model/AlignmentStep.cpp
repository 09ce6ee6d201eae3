/*
 * Builds an alignment step from a proposal and writes its before or after values through the data
 * manager; apply and revert share one loop that differs only in the side it reads.
 */
#include "model/AlignmentStep.h"

#include "model/DataManager.h"
#include "model/QuietBulkChange.h"

AlignmentStep AlignmentStep::fromProposal(const QList<TimeAlignment::ChannelProposal>& proposal)
{
    AlignmentStep step;
    for (const TimeAlignment::ChannelProposal& entry : proposal) {
        // Unaligned channels, and channels whose delay and phase both stay unchanged, are left
        // out.
        if (!entry.isAligned() || (entry.newDelayMs == entry.presentDelayMs &&
                                   entry.newPhaseDeg == entry.presentPhaseDeg))
            continue;
        step.m_changes.append({entry.channel, entry.presentDelayMs, entry.newDelayMs,
                               entry.presentPhaseDeg, entry.newPhaseDeg});
    }
    return step;
}

void AlignmentStep::apply(DataManager& data) const
{
    write(data, Side::After);
}

void AlignmentStep::revert(DataManager& data) const
{
    write(data, Side::Before);
}

void AlignmentStep::write(DataManager& data, Side side) const
{
    // Two writes per change, so three changed channels announce six.
    const QuietBulkChange quiet(2 * int(m_changes.size())); // a delay and a phase each
    const bool after = side == Side::After;
    for (const Change& change : m_changes) {
        data.placeChannelDelay(change.channel, after ? change.delayAfterMs : change.delayBeforeMs);
        data.setChannelPhase(change.channel, after ? change.phaseAfterDeg : change.phaseBeforeDeg);
    }
}
