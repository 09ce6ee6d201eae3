#pragma once

#include "base/UCharBuffer.h"

#include <QObject>

class DataTransfer;
class DeviceLink;
class DspParamStore;
class TransferProgress;
class WritePump;

// The amplifier's scene slots: saving the live setting into a slot, loading
// and deleting a slot (choosing a new default when the default goes), the
// default scene, reading and writing a slot's channel section in the form the
// amplifier's product id uses (ModelTable::SceneTransfer: one chunked transfer
// or six pairs of channel records), and the factory reset. Every operation
// runs to its end with events flowing and talks to the user through the shared
// message box. It keeps the slot the live parameters were last loaded from
// or saved to.
class SceneStorage : public QObject
{
    Q_OBJECT
public:
    enum SceneOp
    {
        SaveScene = 0,
        LoadScene = 1,
        DeleteScene = 2,
    };

    SceneStorage(WritePump& pump, DataTransfer* transfer, const DeviceLink& link,
                 DspParamStore& params, TransferProgress& progress, QObject* parent = nullptr);

    // The slot last loaded or saved, -1 when none.
    int currentScene() const { return m_currentScene; }
    void setCurrentScene(int slot) { m_currentScene = slot; }

    bool sceneCommand(int op, int slot);
    bool setDefaultScene(int slot);
    bool readScene(UCharBuffer& dest, int slot);
    bool writeScene(const UCharBuffer& section, int slot);
    bool writeCurrentScene(int slot);
    bool factoryReset();

signals:
    // The parameters are to be loaded again (a slot was loaded, a default
    // deleted, the factory settings restored).
    void reloadWanted();
    // A channel section replaced the live one.
    void liveSectionReplaced();

private:
    bool chooseNewDefault(int deletedSlot);
    bool readScenePairs(UCharBuffer& dest, int slot);
    bool writeScenePairs(const UCharBuffer& section, int slot);
    bool selectSlot(int slot);
    void keepSnapshotOf(int slot, const UCharBuffer& section);
    void markOccupied(int slot);

    WritePump& m_pump;
    DataTransfer* m_transfer;
    const DeviceLink& m_link;
    DspParamStore& m_params;
    TransferProgress& m_progress;
    int m_currentScene = -1;
};
