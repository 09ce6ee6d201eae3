#include "model/TuningSlots.h"

#include "device/DSPDevice.h"
#include "model/DataManager.h"
#include "model/EditHistory.h"
#include "model/SafeTuningWrite.h"
#include "model/TuningValues.h"

#include <QPointer>

namespace {

TuningSlots* g_slots = nullptr;

} // namespace

TuningSlots::TuningSlots(DSPDevice* device, DataManager* data, EditHistory* history,
                         QObject* parent)
    : QObject(parent), m_device(device), m_data(data)
{
    if (!g_slots)
        g_slots = this;
    connect(history, &EditHistory::cleared, this, &TuningSlots::forget);
}

TuningSlots::~TuningSlots()
{
    if (g_slots == this)
        g_slots = nullptr;
}

TuningSlots* TuningSlots::instance()
{
    return g_slots;
}

QString TuningSlots::name(Slot slot)
{
    return slot == A ? QStringLiteral("A") : QStringLiteral("B");
}

void TuningSlots::store(Slot slot)
{
    m_stored[slot] = std::make_unique<Stored>(Stored{m_device->params().liveArea(), QTime::currentTime()});
}

void TuningSlots::press(Slot slot)
{
    if (!m_stored[slot]) {
        store(slot);
        m_current = slot;
        emit changed();
        return;
    }
    if (m_current == slot || m_switching)
        return;
    // The slot's tuning is taken before the one left is kept: pressing the
    // only stored slot again from no current one must not lose it.
    const auto target = std::make_unique<DspParamArea>(m_stored[slot]->area);
    // Asked before anything moves: a No keeps the slot that is live. The
    // question waits for the user, and a reload may empty the slots meanwhile.
    if (!SafeTuningWrite::allowedByGuard(m_data->speakerGuard(), *target) || !m_stored[slot])
        return;
    if (m_current)
        store(*m_current);
    m_current = slot;
    const QPointer<TuningSlots> alive(this);
    m_switching = true;
    {
        EditHistory::Scope step([slot] { return tr("switch to %1").arg(name(slot)); });
        SafeTuningWrite::write(*m_device, *target);
    }
    // A quiet switch waits for the amplifier, and the program may have moved on.
    if (!alive)
        return;
    m_switching = false;
    m_data->announceRestored();
    emit changed();
}

QTime TuningSlots::storedAt(Slot slot) const
{
    return m_stored[slot] ? m_stored[slot]->at : QTime();
}

int TuningSlots::differingValues(Slot slot) const
{
    if (!m_stored[slot])
        return 0;
    return int(TuningValues::differing(m_stored[slot]->area, m_device->params().liveArea()).size());
}

QString TuningSlots::summary(Slot slot) const
{
    if (!m_stored[slot])
        return tr("%1: empty, press to store the present tuning").arg(name(slot));
    const int differing = differingValues(slot);
    const QString at = storedAt(slot).toString(QStringLiteral("HH:mm"));
    if (differing == 1)
        return tr("%1: stored %2, 1 value differs from live").arg(name(slot), at);
    return tr("%1: stored %2, %3 values differ from live").arg(name(slot), at).arg(differing);
}

void TuningSlots::forget()
{
    m_stored[A].reset();
    m_stored[B].reset();
    m_current.reset();
    emit changed();
}
