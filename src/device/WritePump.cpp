#include "device/WritePump.h"

#include "device/DataTransfer.h"
#include "device/DeviceLink.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <utility>

namespace {

constexpr int kWriteTimeoutMs = 1000;

} // namespace

WritePump::WritePump(DataTransfer* transfer, const DeviceLink& link, QObject* parent)
    : QObject(parent), m_transfer(transfer), m_link(link)
{
}

WritePump::~WritePump()
{
    dropQueued();
}

bool WritePump::event(QEvent* e)
{
    if (e->type() == kTriggerEvent) {
        workOff();
        return true;
    }
    return QObject::event(e);
}

WriteQueue::Item WritePump::enqueue(CmdCode cmd, const void* payload, int size, bool callerWaits)
{
    const WriteQueue::Item item = m_queue.push(cmd, payload, size, callerWaits);
    QCoreApplication::postEvent(this, new QEvent(kTriggerEvent));
    return item;
}

bool WritePump::post(CmdCode cmd, const void* payload, int size)
{
    if (!m_link.isConnected())
        return false;
    enqueue(cmd, payload, size, false);
    return true;
}

bool WritePump::postAndWait(CmdCode cmd, const void* payload, int size)
{
    if (!m_link.isConnected())
        return false;
    const WriteQueue::Item item = enqueue(cmd, payload, size, true);
    if (!item->finished) {
        QEventLoop loop;
        m_waiters.insert(item.get(), &loop);
        loop.exec();
        m_waiters.remove(item.get());
    }
    return item->result;
}

// Sends the first queued item and returns: the transfer engine's writeEnded()
// takes the next. One write is on the link at a time, in queue order, and no
// pass ever waits, so a waiting write started from anywhere (even from a
// slot that runs while another write awaits its acknowledgement) waits only
// for its own item.
void WritePump::workOff()
{
    while (!m_inFlight && !m_queue.isEmpty() && m_link.isConnected()) {
        const WriteQueue::Item item = m_queue.takeNext();
        if (m_transfer->startWrite(item->cmd, item->payload.constData(),
                                   int(item->payload.size()), kWriteTimeoutMs))
            m_inFlight = item;
        else
            finish(item, false);
    }
}

void WritePump::writeEnded(CmdCode cmd, bool success)
{
    if (!m_inFlight || m_inFlight->cmd != cmd)
        return;
    const WriteQueue::Item item = std::exchange(m_inFlight, {});
    if (!success && std::exchange(m_interrupted, false) && m_link.isConnected())
        m_queue.putBack(item);
    else
        finish(item, success);
    if (!success && item->finished)
        emit writeFailed();
    // The next item goes out from the event loop: this may run inside an
    // abort, which must not meet a new request.
    QCoreApplication::postEvent(this, new QEvent(kTriggerEvent));
}

void WritePump::finish(const WriteQueue::Item& item, bool result)
{
    item->finished = true;
    item->result = result;
    if (QEventLoop* waiter = m_waiters.value(item.get()))
        waiter->quit();
}

void WritePump::dropQueued()
{
    for (const WriteQueue::Item& item : m_queue.takeAll())
        finish(item, false);
}
