/*
 * Fills a combo box with scene slots, each item carrying its slot number as data, and reports the
 * slot of the current item when the caller asks. The list is built once at construction from the
 * model's occupied flags and the device manager's slot count, and does not follow later changes.
 * Item texts are set only by retranslate, from the stored slot numbers.
 */
#include "ui/scenes/SceneSelector.h"

#include "device/DevManager.h"
#include "model/DataManager.h"
#include "ui/base/Scale.h"
#include "ui/controls/ComboBox.h"
#include "ui/frame/Dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The one mode that offers occupied slots only; every other value offers all of them.
constexpr int kOccupiedOnly = 0;

} // namespace

SceneSelector::SceneSelector(int mode, QWidget* parent)
    : DialogContent(parent), m_mode(mode), m_pSlotList(new ComboBox(this)),
      m_pOkBtn(new QPushButton(this)), m_pCancelBtn(new QPushButton(this))
{
    m_pSlotList->setFont(Scale::font(12));
    m_pSlotList->setFixedSize(Scale::x(110), Scale::y(20));
    for (QPushButton* button : {m_pOkBtn, m_pCancelBtn}) {
        button->setFont(Scale::font(12));
        button->setFixedSize(Scale::x(80), Scale::y(20));
    }

    auto* grid = new QGridLayout;
    grid->addWidget(m_pSlotList, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_pOkBtn);
    buttonRow->addWidget(m_pCancelBtn);
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Scale::x(9), Scale::y(9), Scale::x(9), Scale::y(9));
    layout->addLayout(grid, 1);
    layout->addLayout(buttonRow);

    connect(m_pOkBtn, &QPushButton::clicked, this, &SceneSelector::doOkBtnClicked);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &SceneSelector::doCancelBtnClicked);
    fillSlots();
    retranslate();
}

// Only slots the model has are offered: a scene written into a slot beyond
// them could never be used.
void SceneSelector::fillSlots()
{
    const QList<bool> occupied = DataManager::instance()->validScenes();
    const int count = DevManager::instance()->sceneCount();
    for (int slot = 0; slot < count; ++slot) {
        // value() yields false past the end of the occupied list, so slots it does not cover count
        // as empty in mode 0.
        if (m_mode != kOccupiedOnly || occupied.value(slot))
            m_pSlotList->addItem(QString(), slot);
    }
    // With nothing to offer, a single -1 entry keeps the list from being empty; it reads "None"
    // and selects no slot.
    if (m_pSlotList->count() == 0)
        m_pSlotList->addItem(QString(), -1);
}

int SceneSelector::pick(int mode, const QString& title)
{
    auto* selector = new SceneSelector(mode);
    Dialog frame(selector, title);
    // The frame lives on the stack and the selector is read after exec, so closing must not delete
    // it.
    frame.setAttribute(Qt::WA_DeleteOnClose, false);
    return frame.exec() == 0 ? selector->selectedSlot() : -1;
}

int SceneSelector::selectedSlot() const
{
    const int index = m_pSlotList->currentIndex();
    return index < 0 ? -1 : m_pSlotList->itemData(index).toInt();
}

void SceneSelector::doOkBtnClicked()
{
    emit closeRequest(0);
}

void SceneSelector::doCancelBtnClicked()
{
    emit closeRequest(1);
}

void SceneSelector::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    DialogContent::changeEvent(event);
}

void SceneSelector::retranslate()
{
    for (int i = 0; i < m_pSlotList->count(); ++i) {
        const int slot = m_pSlotList->itemData(i).toInt();
        // Slot 0 reads "Scene 1".
        m_pSlotList->setItemText(i, slot < 0 ? tr("None") : tr("Scene %1").arg(slot + 1));
    }
    m_pOkBtn->setText(tr("OK"));
    m_pCancelBtn->setText(tr("Cancel"));
}
