/*
 * Decides whether a change to output high-passes may go ahead. It first finds the channels the
 * change would leave at risk, then drops those whose earlier consent still holds, and asks once
 * about the rest. Consents are kept in m_consented; askAbout prunes them and adds new ones, while
 * wouldAsk only reads them.
 */
#include "model/SpeakerGuard.h"

#include "base/UserPrompt.h"
#include "model/ProtectionSettings.h"
#include "params/DspParamStore.h"

#include <algorithm>

bool SpeakerGuard::allows(const QList<Proposal>& proposals)
{
    return askAbout(channelsAtRisk(proposals));
}

bool SpeakerGuard::wouldAsk(const QList<Proposal>& proposals) const
{
    // This skips the pruning that askAbout does, but it gives the same answer: unconsented ignores
    // any consent for a channel that is protected again.
    return !unconsented(channelsAtRisk(proposals)).isEmpty();
}

QList<int> SpeakerGuard::channelsAtRisk(const QList<Proposal>& proposals) const
{
    const int guardHz = ProtectionSettings::guardHz();
    QList<int> risky;
    for (const Proposal& proposal : proposals) {
        const ChannelParams* channel = m_live.channel(proposal.channel);
        // A channel number the live store does not know gives no channel and is never asked about.
        if (channel && TweeterGuard::needsConsent(TweeterGuard::highPassOf(*channel),
                                                  proposal.after, guardHz))
            risky.append(proposal.channel);
    }
    return risky;
}

QList<int> SpeakerGuard::unconsented(QList<int> channels) const
{
    const int guardHz = ProtectionSettings::guardHz();
    channels.removeIf([&](int chn) {
        const ChannelParams* channel = m_live.channel(chn);
        // A consent counts only while the live channel is still unprotected, so a channel that was
        // consented and then protected again is asked about anew.
        return m_consented.contains(chn) && channel &&
               TweeterGuard::isUnprotected(TweeterGuard::highPassOf(*channel), guardHz);
    });
    return channels;
}

bool SpeakerGuard::allowsSection(const QByteArray& afterSection)
{
    // The live channel section stands as the "before" side of the comparison.
    return allowsSections(toByteArray(m_live.channelSection()), afterSection);
}

bool SpeakerGuard::allowsSections(const QByteArray& beforeSection,
                                  const QByteArray& afterSection)
{
    return askAbout(TweeterGuard::channelsAtRisk(beforeSection, afterSection,
                                                 m_live.outputCount(),
                                                 ProtectionSettings::guardHz()));
}

bool SpeakerGuard::askAbout(QList<int> channels)
{
    const int guardHz = ProtectionSettings::guardHz();
    // Consents end for channels that are protected again.
    for (auto it = m_consented.begin(); it != m_consented.end();) {
        const ChannelParams* channel = m_live.channel(*it);
        // Erasing through the returned iterator lets the set shrink while it is walked; a channel
        // the store no longer knows loses its consent too.
        if (!channel || !TweeterGuard::isUnprotected(TweeterGuard::highPassOf(*channel), guardHz))
            it = m_consented.erase(it);
        else
            ++it;
    }
    channels = unconsented(channels);
    if (channels.isEmpty())
        return true;
    // Sorted so that the question lists the channels in ascending order.
    std::sort(channels.begin(), channels.end());
    // A No refuses the change and records no consent, so the next attempt asks again.
    if (!askQuestion(TweeterGuard::question(channels, guardHz)))
        return false;
    for (int chn : channels)
        m_consented.insert(chn);
    return true;
}
