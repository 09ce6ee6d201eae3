#pragma once

#include "base/UCharBuffer.h"

class DSPDevice;

// The amplifier's scene slots: saving the live setting into a slot, loading
// and deleting a slot (choosing a new default when the default goes), the
// default scene, reading and writing a slot's channel section in the form the
// amplifier's product id uses (ModelTable::SceneTransfer: one chunked transfer
// or six pairs of channel records), and the factory reset. Every operation
// runs to its end with events flowing and talks to the user through the shared
// message box.
class SceneStorage
{
public:
    enum SceneOp
    {
        SaveScene = 0,
        LoadScene = 1,
        DeleteScene = 2,
    };

    explicit SceneStorage(DSPDevice* device);

    bool sceneCommand(int op, int slot);
    bool setDefaultScene(int slot);
    bool readScene(UCharBuffer& dest, int slot);
    bool writeScene(const UCharBuffer& section, int slot);
    bool writeCurrentScene(int slot);
    bool factoryReset();

private:
    bool chooseNewDefault(int deletedSlot);
    bool readScenePairs(UCharBuffer& dest, int slot);
    bool writeScenePairs(const UCharBuffer& section, int slot);
    bool selectSlot(int slot);
    void keepSnapshotOf(int slot, const UCharBuffer& section);
    void markOccupied(int slot);

    DSPDevice* m_device;
};
