/*
 * Builds a row holding the POS label, Write, Read, Delete and the hint line, above an exclusive
 * group of slot buttons whose ids are the slot numbers. syncDisplay marks each slot from the data
 * manager (flat when empty, plus the default and loaded marks), picks the slot to check, and then
 * refreshes the enabling and the visible slot count. setActionsEnabled derives the buttons'
 * enabled states and tooltips from slotActions and slotToSaveFirst, and reruns on every slot click
 * and every runningChanged of SceneActivity. doBtnClicked dispatches Write, Read and Delete by
 * sender, while a SceneActivity::Run marks the operation as running.
 */
#include "ui/scenes/ReadWriteOptionBox.h"

#include "base/QEventWaiter.h"
#include "base/UserPrompt.h"
#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "model/QuietBulkChange.h"
#include "model/SceneSlotGuard.h"
#include "params/DspParamBlock.h"
#include "ui/base/ModelFollow.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/logic/SceneSlotRules.h"
#include "ui/scenes/SceneActivity.h"
#include "ui/scenes/ScenePosButton.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The write progress counts from 1 to 100 with this wait per step, 100 steps of 20 ms or about two
// seconds, and the last notice then stays for kSaveShownMs.
constexpr int kSaveProgressStepMs = 20;
constexpr int kSaveShownMs = 1000;
// The wait after a scene load, before the quiet bulk change is finished and the parameters are
// reloaded.
constexpr int kLoadSettleMs = 3500;
// The wait between showing the delete notice and calling deleteScene.
constexpr int kDeleteStartMs = 20;

} // namespace

ReadWriteOptionBox::ReadWriteOptionBox(QWidget* parent)
    : QFrame(parent), m_pPosLabel(new QLabel(this)), m_pWriteBtn(new QPushButton(this)),
      m_pReadBtn(new QPushButton(this)), m_pDelBtn(new QPushButton(this)),
      m_hintLabel(new QLabel(this)), m_posGroup(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("ReadWriteOptionBox_Style20"));
    m_pPosLabel->setObjectName(QStringLiteral("m_pPosLabel"));
    m_pWriteBtn->setObjectName(QStringLiteral("RWButton"));
    m_pReadBtn->setObjectName(QStringLiteral("RWButton"));
    m_pDelBtn->setObjectName(QStringLiteral("DelButton"));
    m_hintLabel->setObjectName(QStringLiteral("SlotHint"));

    auto* rwRow = new QHBoxLayout;
    rwRow->setObjectName(QStringLiteral("rw_h_layout"));
    rwRow->addWidget(m_pPosLabel);
    for (QPushButton* button : {m_pWriteBtn, m_pReadBtn, m_pDelBtn}) {
        rwRow->addWidget(button);
        connect(button, &QPushButton::clicked, this, &ReadWriteOptionBox::doBtnClicked);
    }
    rwRow->addWidget(m_hintLabel, 1);

    auto* posRow = new QHBoxLayout;
    posRow->setObjectName(QStringLiteral("pos_btn_layout"));
    m_posGroup->setExclusive(true);
    for (int slot = 0; slot < kSceneSlots; ++slot) {
        auto* button = new ScenePosButton(this);
        button->setObjectName(QStringLiteral("m_pPosBtn%1").arg(slot + 1));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        m_posGroup->addButton(button, slot);
        m_posButtons.append(button);
        posRow->addWidget(button);
    }
    // Slot 0 starts checked, so checkedSlot names a valid slot from the start; syncDisplay may
    // move the check.
    m_posButtons.first()->setChecked(true);

    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("top_layout"));
    top->addLayout(rwRow);
    top->addLayout(posRow);

    connect(m_posGroup, &QButtonGroup::buttonClicked, this, &ReadWriteOptionBox::doPosBtnClicked);
    // updateSceneCount is handed to ModelFollow::follow, and syncDisplay also calls it at its end.
    ModelFollow::follow(this, [this] { updateSceneCount(); });
    // The signal's bool is dropped; setActionsEnabled reads isRunning itself.
    connect(SceneActivity::instance(), &SceneActivity::runningChanged, this,
            &ReadWriteOptionBox::setActionsEnabled);

    auto* hooks = new PanelHooks(this, {[this] { rescale(); }, [this] { retranslate(); },
                                        [this] { syncDisplay(); }});
    hooks->syncOn(&DataManager::paramStateChanged);
    hooks->refreshAll();
}

int ReadWriteOptionBox::checkedSlot() const
{
    return m_posGroup->checkedId();
}

void ReadWriteOptionBox::rescale()
{
    setFixedHeight(Scale::y(68));
    for (QPushButton* button : {m_pWriteBtn, m_pReadBtn})
        button->setFixedSize(Scale::x(66), Scale::y(22));
    m_pDelBtn->setFixedSize(Scale::y(22), Scale::y(22));
    const QFont buttonFont = Scale::font(12);
    for (QPushButton* button : {m_pWriteBtn, m_pReadBtn, m_pDelBtn})
        button->setFont(buttonFont);
    for (ScenePosButton* button : m_posButtons) {
        button->setFixedHeight(Scale::y(26));
        button->setFont(buttonFont);
    }
    m_pPosLabel->setFont(Scale::font(16, true));
    m_hintLabel->setFont(Scale::font(12));

    auto* top = static_cast<QVBoxLayout*>(layout());
    top->setContentsMargins(Scale::x(8), Scale::y(4), Scale::x(8), Scale::y(4));
    top->setSpacing(Scale::y(5));
    // itemAt(0) is rwRow because it was added to the top layout first; reordering the adds would
    // change which row gets this spacing.
    top->itemAt(0)->layout()->setSpacing(Scale::x(10));
}

void ReadWriteOptionBox::retranslate()
{
    m_pPosLabel->setText(tr("POS"));
    m_pWriteBtn->setText(tr("Write"));
    m_pReadBtn->setText(tr("Read"));
    m_pDelBtn->setText(tr("Delete"));
    for (int slot = 0; slot < m_posButtons.size(); ++slot)
        m_posButtons.at(slot)->setText(QString::number(slot + 1));
    // The delete button is drawn by the style sheet alone.
    m_pDelBtn->setText(QString());
    // The accessible name keeps the word that the button no longer shows.
    m_pDelBtn->setAccessibleName(tr("Delete"));
    for (int slot = 0; slot < m_posButtons.size(); ++slot)
        m_posButtons.at(slot)->setAccessibleName(tr("Scene slot %1").arg(slot + 1));
    // Rerun so that the tooltips and the hint line are rebuilt in the new language.
    setActionsEnabled();
}

void ReadWriteOptionBox::syncDisplay()
{
    DataManager* model = DataManager::instance();
    const QList<bool> occupied = model->validScenes();
    const int defaultSlot = model->defaultScene();
    const int loaded = model->loadedScene();
    for (int slot = 0; slot < m_posButtons.size(); ++slot) {
        ScenePosButton* button = m_posButtons.at(slot);
        const bool empty = !occupied.value(slot);
        // Repolishing only when the flat state actually changes keeps a resync from restyling
        // every button.
        if (button->isFlat() != empty) {
            button->setFlat(empty);
            // The style sheet tells empty slots by the flat property.
            button->style()->unpolish(button);
            button->style()->polish(button);
        }
        button->setDefaultMark(slot == defaultSlot);
        button->setLoadedMark(slot == loaded);
    }
    // The check moves without a click signal, so doPosBtnClicked is called by hand to refresh the
    // actions.
    checkSlot(slotToCheck(checkedSlot(), loaded, DevManager::instance()->sceneCount()));
    doPosBtnClicked();
    updateSceneCount();
}

void ReadWriteOptionBox::updateSceneCount()
{
    const int count = DevManager::instance()->sceneCount();
    for (int slot = 0; slot < m_posButtons.size(); ++slot)
        m_posButtons.at(slot)->setVisible(slot < count);
    // A hidden slot must never stay chosen: actions would address a slot the
    // model does not have.
    const int chosen = slotToCheck(checkedSlot(), -1, count);
    if (chosen != checkedSlot()) {
        checkSlot(chosen);
        doPosBtnClicked();
    }
}

void ReadWriteOptionBox::checkSlot(int slot)
{
    // posButton returns null for an index out of range, including -1, so such a slot leaves the
    // check as it is; the group's signals are blocked while the check moves.
    if (ScenePosButton* button = posButton(slot)) {
        const QSignalBlocker blocker(m_posGroup);
        button->setChecked(true);
    }
}

void ReadWriteOptionBox::doPosBtnClicked()
{
    setActionsEnabled();
}

// The enabling rules of the chosen slot; nothing is enabled while a scene
// operation runs.
void ReadWriteOptionBox::setActionsEnabled()
{
    const int slot = checkedSlot();
    // With no slot checked, the buttons keep their last states.
    if (slot < 0)
        return;
    const bool idle = !SceneActivity::instance()->isRunning();
    const SlotActions actions = slotActions(DataManager::instance()->validScenes(), slot);
    m_pWriteBtn->setEnabled(idle && actions.write);
    m_pReadBtn->setEnabled(idle && actions.read);
    m_pDelBtn->setEnabled(idle && actions.remove);
    for (ScenePosButton* button : m_posButtons)
        button->setEnabled(idle);

    const int saveFirst = slotToSaveFirst(DataManager::instance()->validScenes(), slot);
    // When slotToSaveFirst returns a slot, for example 2, the write tooltip and the hint line both
    // read "Save slot 3 first"; when it returns -1, both are cleared.
    const QString writeHint = saveFirst >= 0 ? tr("Save slot %1 first").arg(saveFirst + 1) : QString();
    const QString readHint = actions.read ? QString() : tr("Slot %1 holds no scene").arg(slot + 1);
    m_pWriteBtn->setToolTip(writeHint);
    m_pReadBtn->setToolTip(readHint);
    // Delete explains itself only when removal is refused for a slot that can be read; an empty
    // slot keeps the plain Delete tooltip.
    m_pDelBtn->setToolTip(actions.remove || !actions.read
                              ? tr("Delete")
                              : tr("The only scene cannot be deleted"));
    m_hintLabel->setText(writeHint);
}

void ReadWriteOptionBox::doBtnClicked()
{
    const int slot = checkedSlot();
    // A click while an operation runs is ignored here, as well as by the disabled buttons.
    if (slot < 0 || SceneActivity::instance()->isRunning())
        return;
    if (!DataManager::instance()->isConnected()) {
        showNotice(tr("Dsp disconnect"), true);
        return;
    }
    QObject* button = sender();
    // It is held for the whole dispatch. Its constructor disables every control through
    // runningChanged, and its destructor enables them again on return, including the early returns
    // inside the actions.
    const SceneActivity::Run running;
    if (button == m_pWriteBtn)
        writeScene(slot);
    else if (button == m_pReadBtn)
        readScene(slot);
    else if (button == m_pDelBtn)
        deleteScene(slot);
}

void ReadWriteOptionBox::writeScene(int slot)
{
    const int shown = slot + 1;
    if (!askQuestion(tr("Save scene %1?").arg(shown)))
        return;
    DataManager* model = DataManager::instance();
    if (ModelTable::sendsScenesInPairs(model->devicePid())) {
        // The pairwise transfer shows its own progress.
        if (!(model->saveScene(slot) && model->storeCurrentScene(slot)))
            showNotice(tr("Failed to save current configuration !"), true);
        return;
    }
    if (!model->saveScene(slot)) {
        showNotice(tr("Failed to save current configuration !"), true);
        return;
    }
    for (int percent = 1; percent <= 100; ++percent) {
        showNotice(tr("Saving ... %1%").arg(percent), true);
        QEventWaiter{kSaveProgressStepMs};
    }
    closeMessageAfter(kSaveShownMs);
}

void ReadWriteOptionBox::readScene(int slot)
{
    const int shown = slot + 1;
    if (!askQuestion(tr("Read scene %1?").arg(shown)))
        return;
    DataManager* model = DataManager::instance();
    if (!sceneSlotAllowed(*model, slot))
        return;
    // It is opened before loadScene and finished only after the settling wait, and reloadParams is
    // called only after finish.
    QuietBulkChange quiet(QuietBulkChange::kWholeScene, QuietBulkChange::Notice::LeftToCaller);
    if (!model->loadScene(slot)) {
        showNotice(tr("Failed to read scene %1 !").arg(shown), true);
        return;
    }
    showNotice(tr("Loading ..."), true);
    QEventWaiter{kLoadSettleMs};
    quiet.finish();
    model->reloadParams();
}

void ReadWriteOptionBox::deleteScene(int slot)
{
    const int shown = slot + 1;
    if (!askQuestion(tr("Delete scene %1?").arg(shown)))
        return;
    showNotice(tr("Delete sence %1 ...").arg(shown), true);
    QEventWaiter{kDeleteStartMs};
    // The box may be destroyed while the deletion runs with events flowing, so the guard is
    // checked before any member is touched again.
    const QPointer<ReadWriteOptionBox> self(this);
    const bool ok = DataManager::instance()->deleteScene(slot);
    showNotice(ok ? tr("Delete sence %1 successfully !").arg(shown)
                  : tr("Delete sence %1 failed !").arg(shown),
               true);
    if (!self)
        return;
    const int loaded = DataManager::instance()->loadedScene();
    // After a delete, the check moves to the loaded scene when there is one other than the deleted
    // slot; otherwise it stays on the deleted slot.
    if (loaded >= 0 && loaded != slot)
        checkSlot(loaded);
    doPosBtnClicked();
}
