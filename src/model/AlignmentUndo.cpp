/*
 * Wraps alignment steps as recorded edit-history steps through an OwnStep and forwards its undo
 * availability; the first instance made is kept as the process-wide one.
 */
#include "model/AlignmentUndo.h"

#include "model/DataManager.h"
#include "model/OwnStep.h"

namespace {

AlignmentUndo* g_instance = nullptr;

} // namespace

AlignmentUndo::AlignmentUndo(DataManager* data, QObject* parent)
    : QObject(parent), m_data(data), m_step(new OwnStep(this))
{
    // Later instances still work, but instance() does not return them.
    if (!g_instance)
        g_instance = this;
    connect(m_step, &OwnStep::undoAvailableChanged, this, &AlignmentUndo::undoAvailableChanged);
}

AlignmentUndo::~AlignmentUndo()
{
    // Clears the global only when this object is the registered one.
    if (g_instance == this)
        g_instance = nullptr;
}

AlignmentUndo* AlignmentUndo::instance()
{
    return g_instance;
}

void AlignmentUndo::apply(const AlignmentStep& step)
{
    if (step.isEmpty())
        return;
    m_step->record([] { return tr("time alignment"); }, [&] { step.apply(*m_data); });
}

bool AlignmentUndo::canUndo() const
{
    return m_step->canUndo();
}

void AlignmentUndo::undo()
{
    m_step->undo();
}
