#include "model/AlignmentUndo.h"

#include "model/DataManager.h"

#include <QScopedValueRollback>

namespace {

AlignmentUndo* g_instance = nullptr;

} // namespace

AlignmentUndo::AlignmentUndo(DataManager* data, QObject* parent) : QObject(parent), m_data(data)
{
    if (!g_instance)
        g_instance = this;
    const auto editedElsewhere = [this] {
        if (!m_writing)
            forget();
    };
    connect(m_data, &DataManager::chnDelayChanged, this, editedElsewhere);
    connect(m_data, &DataManager::chnPhaseChanged, this, editedElsewhere);
    connect(m_data, &DataManager::dspParamLoaded, this, &AlignmentUndo::forget);
    connect(m_data, &DataManager::connectStateChanged, this, &AlignmentUndo::forget);
}

AlignmentUndo::~AlignmentUndo()
{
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
    {
        const QScopedValueRollback writing(m_writing, true);
        step.apply(*m_data);
    }
    m_last = step;
    emit undoAvailableChanged(true);
}

void AlignmentUndo::undo()
{
    if (!m_last)
        return;
    {
        const QScopedValueRollback writing(m_writing, true);
        m_last->revert(*m_data);
    }
    forget();
}

void AlignmentUndo::forget()
{
    if (!m_last)
        return;
    m_last.reset();
    emit undoAvailableChanged(false);
}
