#pragma once

#include <QHash>

#include <optional>

// A drag of the high-pass frequency (knob or response-curve handle) from press
// to release. Moves that the tweeter guard would ask about must not wait for
// an answer inside a mouse-move handler: the channels are held at the guard
// frequency instead and the frequency the user dragged to is kept, to be
// asked about once when the drag ends. The frequencies the group had at the
// press are kept too, for a refusal to return to.
class HighPassDrag
{
public:
    // What a drag left to ask about at its end.
    struct Held
    {
        int freqHz;                       // where the user let go
        QHash<int, int> startFreqs;    // channel -> its frequency at the press
    };

    // A press starts a drag; a second press before the release keeps the first.
    void begin(const QHash<int, int>& startFreqs);
    bool isOpen() const { return m_open; }

    // A move to `freqHz` that the guard would ask about.
    void hold(int freqHz) { m_heldFreq = freqHz; }
    // A move that needs no question: nothing is left to ask about.
    void letGo() { m_heldFreq.reset(); }

    // The release: closes the drag; the held move, if the last one was held.
    std::optional<Held> finish();

private:
    bool m_open = false;
    QHash<int, int> m_startFreqs;
    std::optional<int> m_heldFreq;
};
