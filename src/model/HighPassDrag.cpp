/*
 * Keeps the press-time frequencies and the last held move of one drag; finish() reports them and
 * resets every field.
 */
#include "model/HighPassDrag.h"

void HighPassDrag::begin(const QHash<int, int>& startFreqs)
{
    if (m_open)
        return;
    m_open = true;
    m_startFreqs = startFreqs;
    m_heldFreq.reset();
}

std::optional<HighPassDrag::Held> HighPassDrag::finish()
{
    std::optional<Held> held;
    if (m_open && m_heldFreq)
        held = Held{*m_heldFreq, m_startFreqs};
    m_open = false;
    m_startFreqs.clear();
    m_heldFreq.reset();
    return held;
}
