/*
 * Holds one list of write callbacks per effect, indexed by the enum value 0 to 2. send runs the
 * lists in index order, from Quieter to Louder.
 */
#include "model/SaferOrder.h"

#include <utility>

SaferOrder::Effect SaferOrder::levelChange(double before, double after)
{
    if (after < before)
        return Quieter;
    if (after > before)
        return Louder;
    return Neutral;
}

SaferOrder::Effect SaferOrder::bandChange(const EqBand& before, const EqBand& after)
{
    return levelChange(before.on ? before.gainDb : 0.0, after.on ? after.gainDb : 0.0);
}

void SaferOrder::add(Effect effect, std::function<void()> write)
{
    m_writes[size_t(effect)].append(std::move(write));
}

void SaferOrder::send()
{
    for (QList<std::function<void()>>& writes : m_writes) {
        // std::exchange empties each list before its writes run, so the order holds nothing after
        // send.
        for (const std::function<void()>& write : std::exchange(writes, {}))
            write();
    }
}
