/*
 * Keeps each channel's delay group in a list, loaded at construction through a Storage pair of
 * functions and written back on each set. settings() binds that pair to per-channel stored keys.
 * Values outside 0 .. 3 always become none.
 */
#include "ui/logic/DelayGroups.h"

StoredKey<int> DelayGroups::storedGroup(int channel)
{
    // One key per channel; a missing value reads as kNone.
    return {QStringLiteral("Delay/Group/CH%1").arg(channel), kNone};
}

DelayGroups::Storage DelayGroups::settings()
{
    return {[](int channel) { return storedGroup(channel).read(); },
            [](int channel, int group) { storedGroup(channel).write(group); }};
}

DelayGroups::DelayGroups(int channels, Storage storage) : m_storage(std::move(storage))
{
    for (int channel = 0; channel < channels; ++channel)
        m_groups.append(fromStored(m_storage.read ? m_storage.read(channel) : kNone));
}

int DelayGroups::groupOf(int channel) const
{
    return channel >= 0 && channel < m_groups.size() ? m_groups.at(channel) : kNone;
}

int DelayGroups::click(int channel, int group, bool checked)
{
    // Unchecking leaves only the group the channel is in, e.g. unchecking group 2 while in group 1
    // changes nothing.
    if (checked)
        set(channel, fromStored(group));
    else if (groupOf(channel) == group)
        set(channel, kNone);
    return groupOf(channel);
}

QList<int> DelayGroups::partnersOf(int channel) const
{
    QList<int> partners;
    const int group = groupOf(channel);
    if (group == kNone)
        return partners;
    for (int other = 0; other < m_groups.size(); ++other) {
        if (other != channel && m_groups.at(other) == group)
            partners.append(other);
    }
    return partners;
}

int DelayGroups::fromStored(int stored)
{
    return stored >= 0 && stored < kGroups ? stored : kNone;
}

void DelayGroups::set(int channel, int group)
{
    if (channel < 0 || channel >= m_groups.size())
        return;
    m_groups[channel] = group;
    // The change is stored only when a write function is given.
    if (m_storage.write)
        m_storage.write(channel, group);
}
