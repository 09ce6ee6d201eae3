/*
 * Checks whether the selected channel's EQ group can take imported filters, then writes them as
 * one restorable change through the restore point. Undo and the undo-available signal are passed
 * through from that restore point. refusal must come back empty before apply writes anything.
 */
#include "model/EqFilterImport.h"

#include "model/DataManager.h"
#include "model/EqRestorePoint.h"
#include "model/OutputChannel.h"

EqFilterImport::EqFilterImport(DataManager* data, QObject* parent)
    : QObject(parent), m_data(data), m_restore(new EqRestorePoint(data, this))
{
    // Forwarding the restore point's signal lets listeners of this object hear when undo becomes
    // or stops being available, without knowing the restore point.
    connect(m_restore, &EqRestorePoint::undoAvailableChanged, this,
            &EqFilterImport::undoAvailableChanged);
}

QString EqFilterImport::refusal() const
{
    if (!m_data->selectedChannel() || m_data->eqChannels().isEmpty())
        return tr("Select a channel first: the filters go to the EQ of the selected channel.");
    if (m_data->eqType() == kGraphicEq)
        return tr("The graphic EQ keeps every band at its fixed frequency, so filters with "
                  "frequencies of their own cannot be imported. Choose the parametric EQ to "
                  "import filters.");
    for (const OutputChannel* chn : m_data->eqChannels()) {
        if (m_data->eqBypass(chn->index()))
            return tr("The EQ of CH%1 is bypassed. Switch its bypass off to import filters.")
                .arg(chn->index() + 1);
    }
    return {};
}

void EqFilterImport::apply(const QVector<EqBand>& filters, std::optional<double> preampDb)
{
    // apply repeats the check, so a caller that skipped refusal cannot write to a graphic or
    // bypassed group; it returns silently, and only refusal gives the reason.
    if (!refusal().isEmpty())
        return;
    QHash<int, QVector<EqBand>> bands;
    QHash<int, double> gains;
    for (const OutputChannel* chn : m_data->eqChannels()) {
        const int index = chn->index();
        QVector<EqBand>& target = bands[index];
        for (int band = 0; band < m_data->eqBandCount(); ++band)
            target.append(band < filters.size() ? filters.at(band) : DataManager::flatEqBand(band));
        if (preampDb)
            gains.insert(index, *preampDb);
    }
    m_restore->change([] { return tr("EQ filter import"); }, bands, gains);
}

bool EqFilterImport::canUndo() const
{
    return m_restore->canUndo();
}

void EqFilterImport::undo()
{
    m_restore->undo();
}
