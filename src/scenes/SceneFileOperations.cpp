/*
 * Runs the scene menu actions between the amplifier, scene files and the user. Each action holds a
 * SceneActivity::Run for its whole length, and most refuse to start without an open device. Every
 * step is announced with tell() and followed by a pause before the next call to the DataManager.
 * Scene data from files passes the speaker guard before it can reach the live settings. Loading a
 * slot runs inside a QuietBulkChange that is finished before reloadParams reads everything back.
 */
#include "scenes/SceneFileOperations.h"

#include "base/QEventWaiter.h"
#include "base/UserPrompt.h"
#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "model/QuietBulkChange.h"
#include "model/SceneSlotGuard.h"
#include "model/params/DspParamBlock.h"
#include "scenes/SceneActivity.h"
#include "scenes/SceneFileSelctor.h"
#include "scenes/SceneSelector.h"
#include "scenes/file/SceneFile.h"

#include <QDir>
#include <QStringList>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kOccupiedSlots = 0;
constexpr int kAllSlots = 1;
// Passed to SceneFileSelctor::pick in the place where importScene passes its target slot.
constexpr int kAllRows = -1;
const QString kSceneFileFilter = QStringLiteral("*.dspcfg");

void waitMs(int ms)
{
    QEventWaiter{ms};
}

void tell(const QString& text, bool okVisible = true)
{
    showNotice(text, okVisible);
}

DataManager* model()
{
    return DataManager::instance();
}

// The header of a file written now: the slot and the current model's counts.
SceneFileHeader headerFor(int slot)
{
    // The counts are stored so that a later import can compare them through matchesConnectedModel.
    const DevManager* devices = DevManager::instance();
    return {slot, quint32(devices->inputs()), quint32(devices->outputs())};
}

bool matchesConnectedModel(const SceneInfo& scene)
{
    const DevManager* devices = DevManager::instance();
    return scene.inputChannels == quint32(devices->inputs()) &&
           scene.outputChannels == quint32(devices->outputs());
}

// "2, 5" for slots 1 and 4.
QString shownSlots(const QList<int>& slotList)
{
    QStringList numbers;
    for (int slot : slotList)
        numbers.append(QString::number(slot + 1));
    return numbers.join(QStringLiteral(", "));
}

QString sceneFilePath(const QString& dir, int slot)
{
    // Slot 0 gives "scene-1.dspcfg" in dir. exportAllScene's overwrite check uses the same names.
    return QDir(dir).filePath(QStringLiteral("scene-%1.dspcfg").arg(slot + 1));
}

// After writing into a slot, loading it makes the amplifier use it; then the
// whole parameter set is read again.
void refreshFromSlot(int slot, int settleMs)
{
    // quiet is finished only after the settle wait and before reloadParams, so the reload runs
    // outside it. A failed load leaves by return without calling finish().
    QuietBulkChange quiet(QuietBulkChange::kWholeScene, QuietBulkChange::Notice::LeftToCaller);
    if (!model()->loadScene(slot)) {
        tell(SceneFileOperations::tr("Refresh parameter failed !"));
        return;
    }
    tell(SceneFileOperations::tr("Refresh parameter ..."), false);
    waitMs(settleMs);
    quiet.finish();
    model()->reloadParams();
}

// A scene about to replace the live settings may leave a tweeter without its
// high-pass: the speaker guard asks first.
bool guardAllows(const SceneInfo& scene)
{
    // The guard gets the section as a QByteArray. A false result ends the calling action before
    // any write.
    return model()->speakerGuard().allowsSection(toByteArray(scene.data));
}

bool refuseWithoutAmplifier()
{
    // Returns true when the action must stop, after the user has been told.
    if (model()->isDeviceOpen())
        return false;
    tell(SceneFileOperations::tr("Dsp disconnect"));
    return true;
}

} // namespace

void SceneFileOperations::loadDefaultScene()
{
    if (refuseWithoutAmplifier())
        return;
    // As in every action here, this is held until the function returns.
    const SceneActivity::Run running;
    const int slot = model()->defaultScene();
    // An empty default slot holds nothing to load.
    const bool occupied = model()->validScenes().value(slot);
    // A slot that sceneSlotAllowed refuses ends the action without a notice from this function.
    if (occupied && !sceneSlotAllowed(*model(), slot))
        return;
    QuietBulkChange quiet(QuietBulkChange::kWholeScene, QuietBulkChange::Notice::LeftToCaller);
    if (!occupied || !model()->loadScene(slot)) {
        tell(tr("Load default scene %1 failed !").arg(slot + 1));
        return;
    }
    tell(tr("Loading default scene ..."), false);
    waitMs(1000);
    quiet.finish();
    model()->reloadParams();
}

void SceneFileOperations::saveAsDefaultScene()
{
    if (refuseWithoutAmplifier())
        return;
    const SceneActivity::Run running;
    const int slot = SceneSelector::pick(kOccupiedSlots, tr("Select a scene ..."));
    // A negative slot means the pick gave no slot, and nothing is changed.
    if (slot < 0)
        return;
    tell(model()->setDefaultScene(slot) ? tr("Save scene %1 as default successful !").arg(slot + 1)
                                        : tr("Failed to save scene %1 as default !").arg(slot + 1));
}

void SceneFileOperations::delDefaultScene()
{
    if (refuseWithoutAmplifier())
        return;
    const SceneActivity::Run running;
    const int slot = model()->defaultScene();
    tell(tr("Deleting default scene ..."));
    waitMs(20);
    tell(model()->deleteScene(slot) ? tr("Delete default sence successfully !")
                                    : tr("Delete default sence failed !"));
}

void SceneFileOperations::exportScene()
{
    const SceneActivity::Run running;
    QString path = chooseSaveFile(tr("Select a file to save scene ..."), kSceneFileFilter);
    if (path.isEmpty())
        return;
    // A bare name gets the extension, or the import's file filter would hide the file.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".dspcfg");
    QByteArray live;
    if (model()->isDeviceOpen()) {
        // The current setting is written, tagged with the default slot.
        const int slot = model()->defaultScene();
        tell(tr("Reading scene %1 from device ...").arg(slot + 1));
        waitMs(1000);
        // If live does not end up exactly kScenePayloadSize bytes long, writeSceneFile refuses it
        // and the failure notice is shown.
        model()->readScene(live, -1);
        tell(tr("Write scene %1 to file ...").arg(slot + 1));
        waitMs(1000);
        if (writeSceneFile(path, headerFor(slot), toUCharBuffer(live))) {
            tell(tr("Write scene %1 to file successful !").arg(slot + 1));
        } else {
            tell(tr("Write scene %1 to file failed !").arg(slot + 1));
            waitMs(200);
        }
        return;
    }
    // Without a device the same read is made, but the file is tagged with slot 0 instead of the
    // default slot.
    model()->readScene(live, -1);
    tell(tr("Writing current scene configuration to file..."));
    waitMs(1000);
    if (writeSceneFile(path, headerFor(0), toUCharBuffer(live))) {
        tell(tr("Save the current scene configuration to the file successfully!"));
    } else {
        tell(tr("Save the current scene configuration to the file failed!"));
        waitMs(200);
    }
}

void SceneFileOperations::importScene()
{
    const SceneActivity::Run running;
    if (!model()->isDeviceOpen()) {
        const QString path =
            chooseOpenFile(tr("Select a scene file to import ..."), kSceneFileFilter);
        if (path.isEmpty())
            return;
        // An unreadable file yields index -1, which invalid() refuses. refusalText adds the faulty
        // field when the values are the reason.
        SceneInfo scene = readSceneFile(path);
        if (scene.invalid()) {
            tell(refusalText(tr("The selected file is invalid!"), scene));
            return;
        }
        // Forcing the crossover types before the guard runs lets it judge the types that will
        // actually be written.
        forceCrossoverTypes(scene.data);
        if (!guardAllows(scene))
            return;
        tell(tr("Importing scene file ..."));
        waitMs(500);
        // Slot -1 writes the live settings directly, so there is no slot to load and no refresh
        // afterwards.
        model()->writeScene(toByteArray(scene.data), -1);
        waitMs(2500);
        tell(tr("Scene file imported successfully!"));
        return;
    }

    const int slot = SceneSelector::pick(kAllSlots, tr("Import to scene ..."));
    if (slot < 0)
        return;
    const QList<SceneInfo> scenes = SceneFileSelctor::pick(slot, tr("Select scene file ..."));
    if (scenes.isEmpty())
        return;
    // Only the first selected scene is used for the chosen slot.
    SceneInfo scene = scenes.first();
    if (!matchesConnectedModel(scene) &&
        !askQuestion(tr("The scene file was saved for a model with other input or output "
                        "counts than the connected amplifier. Import it anyway?")))
        return;
    forceCrossoverTypes(scene.data);
    // The slot is loaded into the live settings afterwards.
    if (!guardAllows(scene))
        return;
    const int shown = slot + 1;
    tell(tr("Write data to scene %1 ...").arg(shown));
    waitMs(500);
    const bool written = model()->writeScene(toByteArray(scene.data), slot);
    waitMs(2500);
    tell(written ? tr("Write data to scene %1 success !").arg(shown)
                 : tr("Write data to scene %1 failed !").arg(shown));
    // The model's settle time is waited once here and again inside refreshFromSlot after the load.
    const int settleMs = ModelTable::sceneSettleMsOf(model()->devicePid());
    waitMs(settleMs);
    // Only a successful write is loaded into the live settings.
    if (written)
        refreshFromSlot(slot, settleMs);
}

void SceneFileOperations::exportAllScene()
{
    if (refuseWithoutAmplifier())
        return;
    const SceneActivity::Run running;
    const QList<bool> occupied = model()->validScenes();
    QList<int> held;
    // Slots are 0-based positions in validScenes, so held lists them in ascending order.
    for (int slot = 0; slot < occupied.size(); ++slot) {
        if (occupied.at(slot))
            held.append(slot);
    }
    if (held.isEmpty()) {
        tell(tr("No valid scene !"));
        return;
    }
    const QString dir = chooseDirectory(tr("Select a directory to save scene ..."));
    if (dir.isEmpty())
        return;
    // One question covers all the files; it is asked when any target name already exists.
    const bool overwrites = std::any_of(held.cbegin(), held.cend(), [&dir](int slot) {
        return QFileInfo::exists(sceneFilePath(dir, slot));
    });
    if (overwrites && !askQuestion(tr("Scene files of the same names in this directory will be "
                                      "replaced. Do you want to continue?")))
        return;

    QList<int> failed;
    for (int slot : held) {
        const int shown = slot + 1;
        tell(tr("Read scene %1 ...").arg(shown));
        waitMs(1000);
        QByteArray payload;
        // A failed slot is recorded and the loop goes on with the next, so one bad slot does not
        // stop the export.
        if (!model()->readScene(payload, slot)) {
            tell(tr("Read scene %1 failed !").arg(shown));
            waitMs(200);
            failed.append(slot);
            continue;
        }
        tell(tr("Write scene %1 to file ...").arg(shown));
        waitMs(1000);
        if (!writeSceneFile(sceneFilePath(dir, slot), headerFor(slot), toUCharBuffer(payload))) {
            tell(tr("Write scene %1 to file failed !").arg(shown));
            waitMs(200);
            failed.append(slot);
            continue;
        }
        tell(tr("Write scene %1 to file successful !").arg(shown));
        waitMs(1500);
    }
    // Example: failures in slots 1 and 4 end with "scene 2, 5 failed".
    tell(failed.isEmpty() ? tr("Export scene finished !")
                          : tr("Export scene finished, scene %1 failed !").arg(shownSlots(failed)));
}

void SceneFileOperations::importAllScene()
{
    if (refuseWithoutAmplifier())
        return;
    const SceneActivity::Run running;
    const QList<SceneInfo> scenes = SceneFileSelctor::pick(kAllRows, tr("Select scene files ..."));
    if (scenes.isEmpty())
        return;
    // The question is asked once for the whole set, not once per file.
    const bool allMatch = std::all_of(scenes.cbegin(), scenes.cend(), matchesConnectedModel);
    if (!allMatch &&
        !askQuestion(tr("Some scene files were saved for a model with other input or output "
                        "counts than the connected amplifier. Import them anyway?")))
        return;

    const int defaultSlot = model()->defaultScene();
    // The default slot is loaded into the live settings at the end.
    for (const SceneInfo& scene : scenes) {
        // Every scene aimed at the default slot is checked before anything is written, so a
        // refusal ends the action with nothing written. Scenes for other slots skip the guard
        // because only the default slot is loaded here.
        if (scene.index == defaultSlot && !guardAllows(scene))
            return;
    }
    bool defaultRewritten = false;
    QList<int> failed;
    for (const SceneInfo& scene : scenes) {
        const int shown = scene.index + 1;
        tell(tr("Write data to scene %1 ...").arg(shown));
        waitMs(500);
        // Scenes are written in the selector's order. Two scenes with the same index are both
        // written, and the later one is written last.
        const bool written = model()->writeScene(toByteArray(scene.data), scene.index);
        waitMs(2500);
        if (written) {
            tell(tr("Write data to scene %1 success !").arg(shown));
            // Only a successful write to the default slot triggers the final refresh.
            defaultRewritten = defaultRewritten || scene.index == defaultSlot;
        } else {
            tell(tr("Write data to scene %1 failed !").arg(shown));
            failed.append(scene.index);
        }
        waitMs(1000);
    }
    waitMs(1000);
    tell(failed.isEmpty() ? tr("Import scene finished !")
                          : tr("Import scene finished, scene %1 failed !").arg(shownSlots(failed)));
    if (defaultRewritten)
        refreshFromSlot(defaultSlot, 1000);
}
