/*
 * Works out slot actions, the slot blocking a write, the marker colour and the checked button from
 * the occupancy list and indexes alone. Nothing is stored between calls.
 */
#include "ui/logic/SceneSlotRules.h"

#include <algorithm>

namespace {

bool isShown(int slot, int count)
{
    return slot >= 0 && slot < count;
}

} // namespace

SlotActions slotActions(const QList<bool>& occupied, int slot)
{
    if (slot < 0 || slot >= occupied.size())
        return {};
    const bool held = occupied.at(slot);
    SlotActions actions;
    actions.read = held;
    // With occupancy {true, false, false}, slot 1 may be written because slot 0 holds a scene, but
    // slot 2 may not.
    actions.write = slot == 0 || held || occupied.at(slot - 1);
    // Deleting the only scene is never offered.
    actions.remove = held && std::count(occupied.cbegin(), occupied.cend(), true) >= 2;
    return actions;
}

int slotToSaveFirst(const QList<bool>& occupied, int slot)
{
    if (slot < 0 || slot >= occupied.size() || slotActions(occupied, slot).write)
        return -1;
    // A refused write means slot is above 0 with slot - 1 empty, so the search always finds an
    // empty slot below. For {true, false, false} and slot 2 it returns 1.
    const auto firstEmpty = std::find(occupied.cbegin(), occupied.cbegin() + slot, false);
    return int(firstEmpty - occupied.cbegin());
}

QColor slotMarkerColor(bool defaultMark, bool loadedMark)
{
    if (defaultMark)
        return QColor(255, 0, 0);
    if (loadedMark)
        return QColor(0, 255, 0);
    return {};
}

int slotToCheck(int checked, int loaded, int count)
{
    // Out-of-range indexes, -1 included, fall through to the next choice.
    if (isShown(loaded, count))
        return loaded;
    return isShown(checked, count) ? checked : 0;
}
