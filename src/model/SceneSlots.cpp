#include "model/SceneSlots.h"

#include "device/DSPDevice.h"
#include "device/SceneStorage.h"
#include "model/EditHistory.h"
#include "params/DspParamStore.h"

namespace {

bool isSlot(int slot)
{
    return slot >= 0 && slot < kSceneSlots;
}

// A scene read into the live settings is one step of the edit history: its
// load is recorded instead of starting the history afresh.
void noteSceneRead(int slot)
{
    if (EditHistory* history = EditHistory::instance())
        history->expectSceneRead(slot);
}

} // namespace

SceneSlots::SceneSlots(DSPDevice& device, QObject* parent) : QObject(parent), m_device(device)
{
}

int SceneSlots::defaultScene() const
{
    return m_device.params().defaultScene();
}

QList<bool> SceneSlots::occupiedSlots() const
{
    return m_device.params().occupiedSlots();
}

int SceneSlots::loadedScene() const
{
    const int slot = m_device.currentScene();
    return isSlot(slot) && occupiedSlots().at(slot) ? slot : -1;
}

bool SceneSlots::readScene(QByteArray& out, int slot)
{
    UCharBuffer section;
    const bool ok = m_device.readScene(section, slot);
    out = toByteArray(section);
    return ok;
}

bool SceneSlots::setDefaultScene(int slot)
{
    return announced(isSlot(slot) && m_device.setDefaultScene(slot));
}

bool SceneSlots::saveScene(int slot)
{
    return announced(m_device.sceneCommand(SceneStorage::SaveScene, slot));
}

bool SceneSlots::loadScene(int slot)
{
    noteSceneRead(slot);
    return announced(m_device.sceneCommand(SceneStorage::LoadScene, slot));
}

bool SceneSlots::deleteScene(int slot)
{
    return announced(m_device.sceneCommand(SceneStorage::DeleteScene, slot));
}

bool SceneSlots::writeScene(const QByteArray& data, int slot)
{
    if (slot < 0)
        noteSceneRead(slot);
    return announcedWhenStored(m_device.writeScene(toUCharBuffer(data), slot), slot);
}

bool SceneSlots::storeCurrentScene(int slot)
{
    return announcedWhenStored(m_device.writeCurrentScene(slot), slot);
}

// The slot operations announce a possible change of the slots whatever their outcome.
bool SceneSlots::announced(bool ok)
{
    emit slotsChanged();
    return ok;
}

// A section written into a slot (not into the live block) changes the slots.
bool SceneSlots::announcedWhenStored(bool ok, int slot)
{
    if (ok && slot >= 0)
        emit slotsChanged();
    return ok;
}
