#include "model/EqFilterImport.h"

#include "model/DataManager.h"
#include "model/OutputChannel.h"

EqFilterImport::EqFilterImport(DataManager* data, QObject* parent)
    : QObject(parent), m_data(data)
{
    // Any other EQ or channel gain change ends the chance to undo; so does a
    // new block.
    const auto editedElsewhere = [this] {
        if (!m_writing)
            forget();
    };
    connect(m_data, &DataManager::eqParamChanged, this, editedElsewhere);
    connect(m_data, &DataManager::chnGainChanged, this, editedElsewhere);
    connect(m_data, &DataManager::dspParamLoaded, this, &EqFilterImport::forget);
    connect(m_data, &DataManager::connectStateChanged, this, &EqFilterImport::forget);
}

QString EqFilterImport::refusal() const
{
    if (!m_data->selectedChannel() || m_data->eqChannels().isEmpty())
        return tr("Select a channel first: the filters go to the EQ of the selected channel.");
    if (m_data->eqType() == 1)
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
    if (!refusal().isEmpty())
        return;
    QHash<int, Before> before;
    QHash<int, QVector<EqBand>> bands;
    QHash<int, double> gains;
    for (const OutputChannel* chn : m_data->eqChannels()) {
        const int index = chn->index();
        Before& kept = before[index];
        QVector<EqBand>& target = bands[index];
        for (int band = 0; band < m_data->eqBandCount(); ++band) {
            kept.bands.append(m_data->eqBand(index, band));
            target.append(band < filters.size() ? filters.at(band) : DataManager::flatEqBand(band));
        }
        if (preampDb) {
            kept.gainDb = m_data->channelGain(index);
            gains.insert(index, *preampDb);
        }
    }
    write(bands, gains);
    m_before = before;
    emit undoAvailableChanged(true);
}

void EqFilterImport::undo()
{
    if (!canUndo())
        return;
    QHash<int, QVector<EqBand>> bands;
    QHash<int, double> gains;
    for (auto it = m_before.cbegin(); it != m_before.cend(); ++it) {
        bands.insert(it.key(), it->bands);
        if (it->gainDb)
            gains.insert(it.key(), *it->gainDb);
    }
    write(bands, gains);
    forget();
}

void EqFilterImport::forget()
{
    if (m_before.isEmpty())
        return;
    m_before.clear();
    emit undoAvailableChanged(false);
}

void EqFilterImport::write(const QHash<int, QVector<EqBand>>& bands,
                           const QHash<int, double>& gains)
{
    m_writing = true;
    for (auto it = gains.cbegin(); it != gains.cend(); ++it)
        m_data->setChannelGain(it.key(), it.value(), m_data->channelSwitch(it.key()));
    m_data->writeEqBands(bands);
    m_writing = false;
}
