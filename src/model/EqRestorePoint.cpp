#include "model/EqRestorePoint.h"

#include "model/DataManager.h"
#include "model/OwnStep.h"

EqRestorePoint::EqRestorePoint(DataManager* data, QObject* parent)
    : QObject(parent), m_data(data), m_step(new OwnStep(this))
{
    connect(m_step, &OwnStep::undoAvailableChanged, this, &EqRestorePoint::undoAvailableChanged);
}

void EqRestorePoint::change(const std::function<QString()>& name,
                            const QHash<int, QVector<EqBand>>& bands,
                            const QHash<int, double>& gains)
{
    m_step->record(name, [&] {
        for (auto it = gains.cbegin(); it != gains.cend(); ++it)
            m_data->setChannelGain(it.key(), it.value(), m_data->channelSwitch(it.key()));
        m_data->writeEqBands(bands);
    });
}

bool EqRestorePoint::canUndo() const
{
    return m_step->canUndo();
}

void EqRestorePoint::undo()
{
    m_step->undo();
}
