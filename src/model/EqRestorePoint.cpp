#include "model/EqRestorePoint.h"

#include "model/DataManager.h"
#include "model/QuietBulkChange.h"
#include "model/SaferOrder.h"

EqRestorePoint::EqRestorePoint(DataManager* data, QObject* parent)
    : QObject(parent), m_data(data)
{
    const auto editedElsewhere = [this] {
        if (!m_writing)
            forget();
    };
    connect(m_data, &DataManager::eqParamChanged, this, editedElsewhere);
    connect(m_data, &DataManager::chnGainChanged, this, editedElsewhere);
    connect(m_data, &DataManager::dspParamLoaded, this, &EqRestorePoint::forget);
    connect(m_data, &DataManager::connectStateChanged, this, &EqRestorePoint::forget);
}

void EqRestorePoint::change(const QHash<int, QVector<EqBand>>& bands,
                            const QHash<int, double>& gains)
{
    QHash<int, Before> before;
    for (auto it = bands.cbegin(); it != bands.cend(); ++it) {
        Before& kept = before[it.key()];
        for (int band = 0; band < m_data->eqBandCount(); ++band)
            kept.bands.append(m_data->eqBand(it.key(), band));
    }
    for (auto it = gains.cbegin(); it != gains.cend(); ++it)
        before[it.key()].gainDb = m_data->channelGain(it.key());
    write(bands, gains);
    m_before = before;
    emit undoAvailableChanged(true);
}

void EqRestorePoint::undo()
{
    if (!canUndo())
        return;
    QHash<int, QVector<EqBand>> bands;
    QHash<int, double> gains;
    for (auto it = m_before.cbegin(); it != m_before.cend(); ++it) {
        if (!it->bands.isEmpty())
            bands.insert(it.key(), it->bands);
        if (it->gainDb)
            gains.insert(it.key(), *it->gainDb);
    }
    write(bands, gains);
    forget();
}

void EqRestorePoint::forget()
{
    if (m_before.isEmpty())
        return;
    m_before.clear();
    emit undoAvailableChanged(false);
}

// Quietly (QuietBulkChange): gains that go down before the bands, gains that
// go up after them.
void EqRestorePoint::write(const QHash<int, QVector<EqBand>>& bands,
                           const QHash<int, double>& gains)
{
    int writes = int(gains.size());
    for (const QVector<EqBand>& channelBands : bands)
        writes += int(channelBands.size());
    const QuietBulkChange quiet(writes);
    m_writing = true;
    QList<int> raised;
    for (auto it = gains.cbegin(); it != gains.cend(); ++it) {
        if (SaferOrder::levelChange(m_data->channelGain(it.key()), it.value()) == SaferOrder::Louder)
            raised.append(it.key());
        else
            m_data->setChannelGain(it.key(), it.value(), m_data->channelSwitch(it.key()));
    }
    m_data->writeEqBands(bands);
    for (int chn : raised)
        m_data->setChannelGain(chn, gains.value(chn), m_data->channelSwitch(chn));
    m_writing = false;
}
