#pragma once

#include "device/CmdPacket.h"
#include "device/HidBackend.h"
#include "device/ModelTable.h"
#include "sim/SimFaults.h"

#include <QList>

#include <condition_variable>
#include <memory>
#include <mutex>

class SimAmplifier;

// HID backend over simulated amplifiers: the program's threads, packets and
// transfer engine run unchanged against it. Each attached amplifier sits on
// its own simulated port that can be unplugged and plugged again, refuse to
// open ("present but access denied"), delay its answers and inject faults.
// Every request packet the port receives is logged.
//
// Thread safety: read() and write() run in the program's link thread,
// everything else usually on the GUI thread; one mutex guards the ports. The
// backend notes when two calls on one handle overlap or come from more than
// one thread, which hidapi does not allow. Plug and unplug are reported through deviceArrived()/deviceRemoved()
// on the calling thread (unless notifications are switched off, in which case
// HidWatcher polls enumerate()).
class SimHidBackend : public HidBackend
{
    Q_OBJECT
public:
    SimHidBackend();
    ~SimHidBackend() override;

    // Adds an amplifier (owned by the caller, must outlive the backend) on a
    // new port, plugged in; returns the port number.
    int attach(SimAmplifier* amplifier, quint16 vendorId = ModelTable::kVendorId);
    SimAmplifier* amplifier(int port) const;

    void unplug(int port);
    void plug(int port);
    bool isPlugged(int port) const;
    void setAccessDenied(int port, bool denied);
    void setFaults(int port, const SimFaults& faults);
    void setLatency(int port, int latencyMs);
    void setNotifiesHotplug(bool on);

    // Request packets received on the port, oldest first.
    QList<CmdPacket> received(int port) const;
    void clearReceived(int port);
    // Open attempts on the port (successful or not) and the handles open now.
    int openAttempts(int port) const;
    int openHandles(int port) const;
    // "open"/"close" in the order they happened, over all ports.
    QStringList handleLog() const;
    // Reads and writes on a handle of the port that started while another
    // call on the same handle was running, and handles of the port that were
    // called from more than one thread.
    int overlappingCalls(int port) const;
    int handlesUsedByTwoThreads(int port) const;
    // Puts an answer on the port now, as if a late answer had come.
    void inject(int port, CmdPacket answer);
    // Answers delivered on the port and the time, summed over them, from the
    // request that caused each to the read that returned it: the device's
    // own share of the link's time.
    int deliveredAnswers(int port) const;
    double answerTimeMs(int port) const;
    void clearAnswerTime(int port);

    QString devicePath(int port) const;

    QList<DeviceEntry> enumerate(quint16 vendorId, quint16 productId) override;
    Handle open(quint16 vendorId, quint16 productId) override;
    bool isAccessDenied(quint16 vendorId, quint16 productId) override;
    int read(Handle handle, quint8* buffer, int length, int timeoutMs) override;
    int write(Handle handle, const quint8* data, int length) override;
    void close(Handle handle) override;
    bool notifiesHotplug() const override;

private:
    struct QueuedAnswer;
    struct Port;
    struct SimHandle;

    Port* portOf(int port) const;
    bool isLive(const SimHandle* handle) const;
    int readAnswer(std::unique_lock<std::mutex>& lock, SimHandle* handle, quint8* buffer,
                   int length, int timeoutMs);
    void queueAnswers(Port& port, const QList<CmdPacket>& answers);
    // Queues the answer among the others by the time it becomes due.
    static void enqueue(Port& port, QueuedAnswer answer);
    SimFault nextFault(Port& port);

    mutable std::mutex m_mutex;
    std::condition_variable m_answerReady;
    std::vector<std::unique_ptr<Port>> m_ports;
    QStringList m_handleLog;
    bool m_notifies = true;
};
