/*
 * Reads a scene slot and asks the speaker guard about it; a failed read lets the load go ahead.
 */
#include "model/SceneSlotGuard.h"

#include "model/DataManager.h"

#include <QByteArray>

bool sceneSlotAllowed(DataManager& data, int slot)
{
    QByteArray section;
    if (!data.readScene(section, slot))
        return true;
    return data.speakerGuard().allowsSection(section);
}
