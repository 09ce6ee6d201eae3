/*
 * Tracks the history step that one operation recorded. record notes the newest step id after its
 * change, and canUndo requires that id to still be the newest. update runs after record and on
 * every newestStepChanged signal, and emits only when availability flips.
 */
#include "model/OwnStep.h"

#include "model/EditHistory.h"

OwnStep::OwnStep(QObject* parent) : QObject(parent)
{
    if (EditHistory* history = EditHistory::instance())
        connect(history, &EditHistory::newestStepChanged, this, &OwnStep::update);
}

void OwnStep::record(const std::function<QString()>& name, const std::function<void()>& change)
{
    EditHistory* history = EditHistory::instance();
    // With no history both ids are 0, so the step held before is kept.
    const quint64 before = history ? history->newestStep() : 0;
    {
        const EditHistory::Scope step(name);
        change();
    }
    const quint64 after = history ? history->newestStep() : 0;
    // An unchanged id means the change added no step, so m_step keeps the earlier one.
    if (after != before)
        m_step = after;
    update();
}

bool OwnStep::canUndo() const
{
    const EditHistory* history = EditHistory::instance();
    // A step still being built also blocks the undo.
    return m_step != 0 && history && history->newestStep() == m_step &&
           !history->hasPendingChange();
}

void OwnStep::undo()
{
    if (canUndo())
        EditHistory::instance()->undo();
}

void OwnStep::update()
{
    const bool available = canUndo();
    if (available == m_available)
        return;
    m_available = available;
    emit undoAvailableChanged(available);
}
