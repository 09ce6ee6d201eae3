#pragma once

#include "model/TweeterGuard.h"

#include <QByteArray>
#include <QList>
#include <QSet>

class DspParamStore;

// Asks the user before a change leaves a tweeter channel without its
// high-pass (TweeterGuard has the rule), once for all channels of the change,
// through the user-prompt seam. A channel the user let go is not asked about
// again while it stays unprotected, so that a drag below the guard asks once;
// the consent ends when the channel is protected again or the parameters are
// loaded afresh.
class SpeakerGuard
{
public:
    // One channel's high-pass as a change would leave it.
    struct Proposal
    {
        int channel;
        TweeterGuard::HighPass after;
    };

    explicit SpeakerGuard(const DspParamStore& live) : m_live(live) {}

    // Whether the change may go ahead: nothing to ask, or the user said yes.
    bool allows(const QList<Proposal>& proposals);
    // Whether allows() would put the question for this change (it asks nothing).
    bool wouldAsk(const QList<Proposal>& proposals) const;
    // The same for a whole channel section (11908 bytes) replacing the live one:
    // the check of a scene, a file, an undo step or an A/B switch before
    // anything of it is sent.
    bool allowsSection(const QByteArray& afterSection);
    // The same for two sections, when the change starts from another one.
    bool allowsSections(const QByteArray& beforeSection, const QByteArray& afterSection);

    void forgetConsents() { m_consented.clear(); }

private:
    QList<int> channelsAtRisk(const QList<Proposal>& proposals) const;
    // The channels without a consent that still holds.
    QList<int> unconsented(QList<int> channels) const;
    bool askAbout(QList<int> channels);

    const DspParamStore& m_live;
    QSet<int> m_consented;
};
