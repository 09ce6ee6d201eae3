#pragma once

#include "base/StoredKey.h"

#include <QList>

#include <functional>

// Membership of the delay page's channels in the four delay groups, free of
// widgets. A channel belongs to at most one group; -1 means none. Membership is
// a setting of this computer: it is read when the page is built and written on
// every change.
class DelayGroups
{
public:
    static constexpr int kGroups = 4;
    static constexpr int kNone = -1;

    // How the memberships are kept: read one channel's stored group, store one.
    struct Storage
    {
        std::function<int(int channel)> read;
        std::function<void(int channel, int group)> write;
    };

    // One channel's group as kept between runs ("Delay/Group/CH<n>", -1 for none).
    static StoredKey<int> storedGroup(int channel);
    // The storage of the kept groups.
    static Storage settings();

    // Reads the groups of channels 0 .. channels-1 from the storage.
    DelayGroups(int channels, Storage storage);

    int channelCount() const { return int(m_groups.size()); }
    // The channel's group, -1 for none or for a channel outside the page.
    int groupOf(int channel) const;

    // A click on group button g of a channel, leaving it checked or not: the
    // channel joins g (leaving any other group) or leaves g. Returns the
    // channel's new group; the change is stored.
    int click(int channel, int group, bool checked);

    // The other members of the channel's group in channel order; empty when
    // the channel is in no group.
    QList<int> partnersOf(int channel) const;

    // A stored value as a group: anything outside -1 .. 3 reads as none.
    static int fromStored(int stored);

private:
    void set(int channel, int group);

    QList<int> m_groups;
    Storage m_storage;
};
