#pragma once

#include "model/EqBand.h"

#include <QList>

#include <array>
#include <functional>

// The writes of a change of many values, sent so that a stop half way leaves
// the speakers in the safer state: every write that makes a channel quieter
// goes before every write that changes nothing audible, and those before the
// writes that make it louder; writes of one kind keep the order they were
// added in.
class SaferOrder
{
public:
    enum Effect
    {
        Quieter = 0,
        Neutral = 1,
        Louder = 2,
    };

    // A level (dB) moving from `before` to `after`.
    static Effect levelChange(double before, double after);
    // An EQ band's change: what it adds to the sound is its gain while on,
    // nothing while off.
    static Effect bandChange(const EqBand& before, const EqBand& after);

    void add(Effect effect, std::function<void()> write);
    // Sends everything added, in the safe order, and forgets it.
    void send();

private:
    std::array<QList<std::function<void()>>, 3> m_writes;
};
