/*
 * Carries out the scene-slot operations against the amplifier. Each sends its command through the
 * WritePump and waits for it, then mirrors the result in the DspParamStore's scene mask and
 * default scene and in the current-scene slot. A channel section moves either as one chunked
 * DataTransfer or as kScenePairs select-then-transfer exchanges, chosen by ModelTable from the
 * product id. A broken pair run clears the pair count in TransferProgress. Fixed QEventWaiter
 * pauses separate the steps and let events run. Deleting the default scene goes on to pick, set
 * and load a replacement, then asks for a reload through a timer.
 */
#include "device/SceneStorage.h"

#include "base/Logging.h"
#include "base/QEventWaiter.h"
#include "base/Timing.h"
#include "base/UserPrompt.h"
#include "device/CmdRecords.h"
#include "device/DSPDevice.h"
#include "device/DataTransfer.h"
#include "device/DeviceLink.h"
#include "device/ModelTable.h"
#include "device/TransferProgress.h"
#include "device/WritePump.h"
#include "params/DspParamStore.h"

#include <QTimer>

#include <cstring>

namespace {

// Each pair record carries two channel records, so kMaxOutputChannels / 2 exchanges cover the
// whole section.
constexpr int kScenePairs = kMaxOutputChannels / 2;
constexpr int kSceneTimeoutMs = 1000;
constexpr int kSelectSceneWaitMs = 1000;
constexpr int kSelectPairReadWaitMs = 50;
constexpr int kSelectSceneWriteWaitMs = 10;
constexpr int kSelectPairWriteWaitMs = 300;
constexpr int kNewDefaultWaitMs = 1000;
constexpr int kReloadDelayMs = 1000;
constexpr int kFactoryResetWaitMs = 2000;
constexpr int kFactoryResetShownMs = 1000;

bool isSlot(int slot)
{
    return slot >= 0 && slot < kSceneSlots;
}

} // namespace

SceneStorage::SceneStorage(WritePump& pump, DataTransfer* transfer, const DeviceLink& link,
                           DspParamStore& params, TransferProgress& progress, QObject* parent)
    : QObject(parent), m_pump(pump), m_transfer(transfer), m_link(link), m_params(params),
      m_progress(progress)
{
}

bool SceneStorage::sceneCommand(int op, int slot)
{
    // Indexed by SceneOp, so the enum values 0..2 must stay in this order.
    static const CmdCode commands[] = {CmdSaveScene, CmdLoadScene, CmdDeleteScene};
    // Rejects any slot outside 0..kSceneSlots-1 and any op outside the enum before anything is
    // sent.
    if (!isSlot(slot) || op < SaveScene || op > DeleteScene)
        return false;
    const SlotRecord record{quint32(slot)};
    if (!m_pump.postAndWait(commands[op], &record, sizeof record))
        return false;

    // Reached only after the amplifier accepted the command, so the local mask and default follow
    // what was confirmed.
    DspSettings& settings = m_params.settings();
    switch (op) {
    case SaveScene:
        markOccupied(slot);
        // Saving also makes the slot the default and current one, exactly as a load does.
        [[fallthrough]];
    case LoadScene:
        settings.defaultScene = slot;
        setCurrentScene(slot);
        return true;
    default:
        // Clears only this slot's bit. For example, slot 3 clears bit 3 (value 8).
        settings.sceneMask = settings.sceneMask & ~(1u << slot);
        if (m_currentScene == slot)
            setCurrentScene(-1);
        if (slot != m_params.defaultScene())
            return true;
        // The delete itself has succeeded, so true is returned whatever chooseNewDefault manages,
        // since it always returns true.
        return chooseNewDefault(slot);
    }
}

// The amplifier lost its default scene: the nearest occupied slot below, else
// above, becomes the default and is loaded, and the block is read again.
bool SceneStorage::chooseNewDefault(int deletedSlot)
{
    const QList<bool> occupied = m_params.occupiedSlots();
    int chosen = -1;
    // Example: with slots 1 and 5 occupied and slot 3 deleted, the downward scan finds 1 first,
    // and 5 is never checked.
    for (int s = deletedSlot - 1; s >= 0 && chosen < 0; --s) {
        if (occupied[s])
            chosen = s;
    }
    for (int s = deletedSlot + 1; s < kSceneSlots && chosen < 0; ++s) {
        if (occupied[s])
            chosen = s;
    }
    // No other slot is occupied: there is nothing to load, and the delete still counts as done.
    if (chosen < 0)
        return true;

    QEventWaiter{kNewDefaultWaitMs};
    if (!setDefaultScene(chosen))
        return true;
    QEventWaiter{kNewDefaultWaitMs};
    // Goes through sceneCommand, which also records the chosen slot as default and current.
    if (!sceneCommand(LoadScene, chosen))
        return true;
    // The timer is bound to this object, so the reload request is dropped if the object is
    // destroyed first. The delay is scaled by Timing.
    QTimer::singleShot(Timing::ms(kReloadDelayMs), this, &SceneStorage::reloadWanted);
    return true;
}

bool SceneStorage::setDefaultScene(int slot)
{
    if (!isSlot(slot))
        return false;
    const SlotRecord record{quint32(slot)};
    if (!m_pump.postAndWait(CmdSetDefaultScene, &record, sizeof record))
        return false;
    m_params.settings().defaultScene = slot;
    return true;
}

bool SceneStorage::readScene(UCharBuffer& dest, int slot)
{
    // dest starts as the live section. A negative slot, or a product without scene transfer,
    // therefore returns the live setting. When disconnected, dest still holds it but false is
    // returned.
    dest = m_params.channelSection();
    if (!m_link.isConnected())
        return false;
    if (slot < 0)
        return true;
    if (slot >= kSceneSlots)
        return false;
    switch (ModelTable::sceneTransferOf(m_link.productId())) {
    case ModelTable::SceneTransfer::WholeSection:
        if (!selectSlot(slot))
            return false;
        QEventWaiter{kSelectSceneWaitMs};
        // Writes kChannelSectionSize bytes into dest's storage, which holds the copy taken above.
        if (!m_transfer->requestRead(CmdReadScene, kChannelSectionSize, dest.data(), true,
                                               kSceneTimeoutMs)) {
            showMessage(DSPDevice::tr("Read data failed !"));
            return false;
        }
        return true;
    case ModelTable::SceneTransfer::ChannelPairs:
        if (readScenePairs(dest, slot))
            return true;
        // A broken pairwise read would leave finished pairs counted in TransferProgress, so they
        // are cleared for the next run.
        m_progress.resetPairs();
        return false;
    // Products without scene transfer report success, with dest left as the live section.
    case ModelTable::SceneTransfer::None:
        break;
    }
    return true;
}

bool SceneStorage::readScenePairs(UCharBuffer& dest, int slot)
{
    for (int pair = 0; pair < kScenePairs; ++pair) {
        const SlotPairRecord select{quint32(slot), quint32(pair)};
        // Each pair is a select command followed, after a short wait, by the read of that pair's
        // record.
        if (!m_pump.postAndWait(CmdSelectScenePairRead, &select, sizeof select)) {
            showMessage(DSPDevice::tr("Send request failed !"));
            return false;
        }
        QEventWaiter{kSelectPairReadWaitMs};
        ScenePairRecord record;
        if (!m_transfer->requestRead(CmdReadScenePair, sizeof record, &record, true,
                                               kSceneTimeoutMs)) {
            showMessage(DSPDevice::tr("Read data failed !"));
            return false;
        }
        // An answer for another pair index is refused rather than copied over the wrong channels.
        if (record.pairIndex != quint32(pair)) {
            qCDebug(lcDevice, "read error");
            return false;
        }
        // Pair p fills channels 2p and 2p+1. For example, pair 2 starts 4 * sizeof(ChannelParams)
        // bytes in.
        std::memcpy(dest.data() + 2 * pair * sizeof(ChannelParams), record.channels,
                    sizeof record.channels);
    }
    // The snapshot changes only after every pair has arrived.
    keepSnapshotOf(slot, dest);
    return true;
}

bool SceneStorage::writeScene(const UCharBuffer& section, int slot)
{
    // A negative slot means the live setting: the section is loaded locally and nothing is sent.
    if (slot < 0) {
        if (!m_params.loadChannelSection(section))
            return false;
        emit liveSectionReplaced();
        return true;
    }
    // Without an amplifier nothing can be stored: that is a failure.
    if (!isSlot(slot) || !m_link.isConnected())
        return false;
    switch (ModelTable::sceneTransferOf(m_link.productId())) {
    case ModelTable::SceneTransfer::WholeSection:
        if (!selectSlot(slot))
            return false;
        QEventWaiter{kSelectSceneWriteWaitMs};
        // The link is checked again because events ran during the wait and the connection may have
        // dropped.
        if (!m_link.isConnected() ||
            !m_transfer->requestWrite(CmdWriteScene, section.constData(),
                                                int(section.size()), true, kSceneTimeoutMs)) {
            showMessage(DSPDevice::tr("Write data failed !"));
            return false;
        }
        // Only a confirmed write marks the slot as occupied.
        markOccupied(slot);
        return true;
    case ModelTable::SceneTransfer::ChannelPairs:
        if (writeScenePairs(section, slot))
            return true;
        m_progress.resetPairs();
        return false;
    case ModelTable::SceneTransfer::None:
        // As in readScene, a product without scene transfer counts as success with nothing sent.
        break;
    }
    return true;
}

bool SceneStorage::writeScenePairs(const UCharBuffer& section, int slot)
{
    // The pairs are copied straight out of the section, so any other size is refused before a
    // select is sent.
    if (section.size() != kChannelSectionSize) {
        qCDebug(lcDevice, "size is not correct");
        return false;
    }
    for (int pair = 0; pair < kScenePairs; ++pair) {
        const SlotPairRecord select{quint32(slot), quint32(pair)};
        if (!m_pump.postAndWait(CmdSelectScenePairWrite, &select, sizeof select)) {
            showMessage(DSPDevice::tr("Send request failed !"));
            return false;
        }
        // Value-initialised, so any bytes not set below go out as zeros.
        ScenePairRecord record{};
        record.slot = quint32(slot);
        record.pairIndex = quint32(pair);
        std::memcpy(record.channels, section.constData() + 2 * pair * sizeof(ChannelParams),
                    sizeof record.channels);
        QEventWaiter{kSelectPairWriteWaitMs};
        if (!m_link.isConnected() ||
            !m_transfer->requestWrite(CmdWriteScenePair, &record, sizeof record, true,
                                                kSceneTimeoutMs)) {
            showMessage(DSPDevice::tr("Write data failed !"));
            return false;
        }
    }
    // A break midway returns earlier and leaves the snapshot and the slot's bit as they were.
    keepSnapshotOf(slot, section);
    markOccupied(slot);
    return true;
}

bool SceneStorage::writeCurrentScene(int slot)
{
    return writeScene(m_params.channelSection(), slot);
}

bool SceneStorage::factoryReset()
{
    // Nothing is sent unless the user confirms.
    if (!askQuestion(DSPDevice::tr("The device will be restored to the factory settings and all "
                                   "configurations will be erased. Do you want to continue?")))
        return false;
    if (!m_pump.postAndWait(CmdFactoryReset, nullptr, 0)) {
        showMessage(DSPDevice::tr("Factory reset failed !"));
        return false;
    }
    showMessage(DSPDevice::tr("Factory reseting, please wait ..."), QString(), false);
    // The wait is a fixed time, not an answer from the amplifier; success is shown when it ends.
    QEventWaiter{kFactoryResetWaitMs};
    showMessage(DSPDevice::tr("Factory reset success !"));
    QEventWaiter{kFactoryResetShownMs};

    // After the reset, slot 0 is loaded and made current and default locally. A failed load
    // returns false even though the reset was accepted.
    const SlotRecord first{0};
    if (!m_pump.postAndWait(CmdLoadScene, &first, sizeof first))
        return false;
    setCurrentScene(0);
    m_params.settings().defaultScene = 0;
    emit reloadWanted();
    return true;
}

bool SceneStorage::selectSlot(int slot)
{
    // A failed select is reported to the user here, so the callers only return false.
    const SlotRecord record{quint32(slot)};
    if (m_pump.postAndWait(CmdSelectScene, &record, sizeof record))
        return true;
    showMessage(DSPDevice::tr("Send request failed !"));
    return false;
}

// The snapshot is what the amplifier holds for the scene being worked on, the
// one the close question compares the live setting with. Transfers of other
// slots (exports, imports) leave it alone.
void SceneStorage::keepSnapshotOf(int slot, const UCharBuffer& section)
{
    // Example: reading slot 4 while slot 1 is current leaves the snapshot untouched.
    if (slot == m_currentScene)
        m_params.setSnapshot(section);
}

void SceneStorage::markOccupied(int slot)
{
    DspSettings& settings = m_params.settings();
    // Every caller has checked the slot against kSceneSlots before this point, so the shift stays
    // within the range sceneCommand and writeScene allow.
    settings.sceneMask = settings.sceneMask | (1u << slot);
}
