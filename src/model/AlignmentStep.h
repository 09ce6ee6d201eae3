#pragma once

#include "model/TimeAlignment.h"

#include <QList>

class DataManager;

// One alignment as the values it changes: for each channel its delay and
// phase before and after. Applying writes the values after, reverting the
// values before, through the model, which sends only what differs from the
// amplifier's present values (one write per changed value). A delay group
// does not move its members along: the step sets each of them itself. Free of
// any one way of offering undo, so that an undo history can keep it as a step.
class AlignmentStep
{
public:
    struct Change
    {
        int channel = 0;
        double delayBeforeMs = 0.0;
        double delayAfterMs = 0.0;
        double phaseBeforeDeg = 0.0;
        double phaseAfterDeg = 0.0;
    };

    // The aligned channels of a proposal whose delay or phase changes.
    static AlignmentStep fromProposal(const QList<TimeAlignment::ChannelProposal>& proposal);

    const QList<Change>& changes() const { return m_changes; }
    bool isEmpty() const { return m_changes.isEmpty(); }

    void apply(DataManager& data) const;
    void revert(DataManager& data) const;

private:
    enum class Side
    {
        Before,
        After
    };
    void write(DataManager& data, Side side) const;

    QList<Change> m_changes;
};
