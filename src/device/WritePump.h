#pragma once

#include "device/CmdCode.h"
#include "device/WriteQueue.h"

#include <QEvent>
#include <QHash>
#include <QObject>

class DataTransfer;
class DeviceLink;
class QEventLoop;

// Works off the write queue on the GUI thread, one command at a time: the
// next one is sent when the amplifier has acknowledged the previous (or it
// was given up); nothing in the queue waits in a nested loop. A parameter
// write for a target that already has a write waiting replaces that one's
// values (see WriteQueue), so that a fast edit never leaves the amplifier
// behind the screen. When the link drops, queued writes are discarded and
// callers waiting for one get false: the next connection reloads the whole
// block, so stale commands must not reach a new link. A load aborts every
// pending request; a write it interrupts is sent again.
class WritePump : public QObject
{
    Q_OBJECT
public:
    static constexpr QEvent::Type kTriggerEvent = QEvent::Type(1002);

    WritePump(DataTransfer* transfer, const DeviceLink& link, QObject* parent = nullptr);
    ~WritePump() override;

    // Queues one command and returns at once (false, queuing nothing, without
    // a link).
    bool post(CmdCode cmd, const void* payload, int size);
    // Also waits, with events flowing, until the command has been acknowledged
    // or given up.
    bool postAndWait(CmdCode cmd, const void* payload, int size);
    template <typename Record> bool postRecord(CmdCode cmd, const Record& record)
    {
        return post(cmd, &record, int(sizeof record));
    }
    // Number of commands queued or being sent.
    int pending() const { return m_queue.size() + (m_inFlight ? 1 : 0); }

    // A load is about to abort every request: the write on the link goes again.
    void noteLoadAbort() { m_interrupted = bool(m_inFlight); }
    // Gives up every queued write (the link is going).
    void dropQueued();
    // The transfer engine's end of a write.
    void writeEnded(CmdCode cmd, bool success);

signals:
    // The amplifier did not acknowledge a write (it was given up).
    void writeFailed();

protected:
    bool event(QEvent* e) override;

private:
    WriteQueue::Item enqueue(CmdCode cmd, const void* payload, int size, bool callerWaits);
    void workOff();
    void finish(const WriteQueue::Item& item, bool result);

    DataTransfer* m_transfer;
    const DeviceLink& m_link;
    WriteQueue m_queue;
    QHash<const QueuedWrite*, QEventLoop*> m_waiters;
    WriteQueue::Item m_inFlight; // the write on the link
    bool m_interrupted = false;  // a load aborted the write being sent
};
