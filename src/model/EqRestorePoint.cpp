/*
 * Records a bulk write of EQ bands and channel gains as one OwnStep. change() hands the step a
 * callback that runs write(). write() sorts the gains with SaferOrder so that a level going down
 * lands before the bands and a level going up lands after them. All of it runs inside one
 * QuietBulkChange sized to the number of writes.
 */
#include "model/EqRestorePoint.h"

#include "model/DataManager.h"
#include "model/OwnStep.h"
#include "model/QuietBulkChange.h"
#include "model/SaferOrder.h"

EqRestorePoint::EqRestorePoint(DataManager* data, QObject* parent)
    : QObject(parent), m_data(data), m_step(new OwnStep(this))
{
    connect(m_step, &OwnStep::undoAvailableChanged, this, &EqRestorePoint::undoAvailableChanged);
}

void EqRestorePoint::change(const std::function<QString()>& name,
                            const QHash<int, QVector<EqBand>>& bands,
                            const QHash<int, double>& gains)
{
    // The callback captures bands and gains by reference, so it is valid only while this call
    // runs.
    m_step->record(name, [&] { write(bands, gains); });
}

bool EqRestorePoint::canUndo() const
{
    return m_step->canUndo();
}

void EqRestorePoint::undo()
{
    m_step->undo();
}

// Quietly (QuietBulkChange): gains that go down before the bands, gains that
// go up after them.
void EqRestorePoint::write(const QHash<int, QVector<EqBand>>& bands,
                           const QHash<int, double>& gains)
{
    // One write per gain plus one per band of every channel; for example, two channels of 10 bands
    // and one gain count 21.
    int writes = int(gains.size());
    for (const QVector<EqBand>& channelBands : bands)
        writes += int(channelBands.size());
    const QuietBulkChange quiet(writes);
    QList<int> raised;
    for (auto it = gains.cbegin(); it != gains.cend(); ++it) {
        // A gain SaferOrder calls Louder than the current one waits until after the bands; any
        // other is written now, keeping the channel's current switch.
        if (SaferOrder::levelChange(m_data->channelGain(it.key()), it.value()) == SaferOrder::Louder)
            raised.append(it.key());
        else
            m_data->setChannelGain(it.key(), it.value(), m_data->channelSwitch(it.key()));
    }
    m_data->writeEqBands(bands);
    // The raised gains also keep each channel's switch as it stands after the band write.
    for (int chn : raised)
        m_data->setChannelGain(chn, gains.value(chn), m_data->channelSwitch(chn));
}
