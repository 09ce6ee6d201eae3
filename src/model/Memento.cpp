/*
 * Sources 0 and 1 get one 0 dB level per input; the others get two.
 */
#include "model/Memento.h"

Memento::Memento(int inputs)
{
    levels[0] = QList<float>(inputs, 0.0f);
    levels[1] = QList<float>(inputs, 0.0f);
    for (int source = 2; source < kSources; ++source)
        levels[source] = QList<float>(2, 0.0f);
}
