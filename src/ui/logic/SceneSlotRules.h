#pragma once

#include <QColor>
#include <QList>

// What the scene slots panel offers and shows, worked out without widgets.

// The actions offered for the chosen slot.
struct SlotActions
{
    bool write = false;
    bool read = false;
    bool remove = false;
};

// Read: the slot holds a scene. Write: slots fill from the first upwards, so
// the first slot, the slot after an occupied one, and an occupied slot itself
// (saved again in place). Delete: the slot holds a scene and another one
// remains. Nothing for a slot outside the list.
SlotActions slotActions(const QList<bool>& occupied, int slot);

// Why Write is not offered for a slot: the lowest empty slot below it, which
// has to be saved first; -1 when Write is offered or the slot is outside the list.
int slotToSaveFirst(const QList<bool>& occupied, int slot);

// The frame drawn around a slot button: red for the default scene (also when
// it is the loaded one), green for the loaded scene, none (invalid) otherwise.
QColor slotMarkerColor(bool defaultMark, bool loadedMark);

// The slot whose button is checked when `count` buttons are shown: the loaded
// slot when it is shown, else the checked slot when it is shown, else the first.
int slotToCheck(int checked, int loaded, int count);
