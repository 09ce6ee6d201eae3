/*
 * Serves the HID backend interface from in-memory ports, each wrapping a SimAmplifier. A write
 * decodes the request and logs it, then hands it to the amplifier under the backend mutex. Each
 * answer then gets a due time after nextFault has chosen whether to drop, corrupt, alter or delay
 * it. A read waits on the condition variable until the earliest queued answer is due, the timeout
 * passes or the handle dies. Handles keep the port's generation from open, and unplugging raises
 * it and drops queued answers, so earlier handles fail with -1 even after the port is plugged
 * again.
 */
#include "sim/SimHidBackend.h"

#include "base/Logging.h"
#include "sim/SimAmplifier.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;
} // namespace

// An answer waiting on a port: due decides when a read may return it; requested is when its
// request was written (or when it was injected) and feeds answerTime.
struct SimHidBackend::QueuedAnswer
{
    Clock::time_point due;
    Clock::time_point requested;
    UCharBuffer bytes;
};

struct SimHidBackend::Port
{
    SimAmplifier* amplifier = nullptr;
    quint16 vendorId = 0;
    int number = 0;
    bool plugged = true;
    bool accessDenied = false;
    int generation = 0; // a handle opened before an unplug stays dead
    SimFaults faults;
    quint64 answerCount = 0;
    std::deque<QueuedAnswer> answers; // by the time they become due
    QList<CmdPacket> received;
    int openAttempts = 0;
    int openHandles = 0;
    int overlappingCalls = 0;
    int handlesUsedByTwoThreads = 0;
    int deliveredAnswers = 0;
    Clock::duration answerTime{};
};

// The object behind a Handle, created by open and deleted by close. Its port pointer stays valid
// because ports live behind unique_ptr and m_ports only grows.
struct SimHidBackend::SimHandle
{
    Port* port;
    int generation;
    int callsRunning = 0;
    std::thread::id caller;
    bool sharedByThreads = false;

    // Notes one read or write starting on the handle (under the mutex).
    void enter()
    {
        // The post-increment tests the count from before this call, so a call entering while
        // another runs on the handle counts as an overlap.
        if (callsRunning++ > 0)
            ++port->overlappingCalls;
        const std::thread::id self = std::this_thread::get_id();
        // The first caller claims the handle; a call from another thread marks it shared once, so
        // each handle adds at most one to handlesUsedByTwoThreads.
        if (caller == std::thread::id())
            caller = self;
        else if (caller != self && !sharedByThreads) {
            sharedByThreads = true;
            ++port->handlesUsedByTwoThreads;
        }
    }
};

SimHidBackend::SimHidBackend() = default;
SimHidBackend::~SimHidBackend() = default;

int SimHidBackend::attach(SimAmplifier* amplifier, quint16 vendorId)
{
    std::lock_guard lock(m_mutex);
    auto port = std::make_unique<Port>();
    port->amplifier = amplifier;
    port->vendorId = vendorId;
    // The port number equals its index in m_ports, so it matches the returned value.
    port->number = int(m_ports.size());
    m_ports.push_back(std::move(port));
    return int(m_ports.size()) - 1;
}

SimAmplifier* SimHidBackend::amplifier(int port) const
{
    std::lock_guard lock(m_mutex);
    return portOf(port)->amplifier;
}

void SimHidBackend::unplug(int port)
{
    {
        std::lock_guard lock(m_mutex);
        Port* p = portOf(port);
        // A repeated unplug returns early: the generation rises once and no second deviceRemoved
        // is emitted.
        if (!p->plugged)
            return;
        p->plugged = false;
        // Raising the generation kills every handle opened so far; dropping the queue makes a
        // re-plugged port start empty.
        ++p->generation;
        p->answers.clear();
    }
    // Wakes readers blocked in readAnswer so they see the dead handle and return -1 at once
    // instead of waiting out their timeout.
    m_answerReady.notify_all();
    qCDebug(lcSim, "port %d unplugged", port);
    // Emitted outside the lock: notifiesHotplug and devicePath lock m_mutex themselves, and
    // std::mutex is not recursive.
    if (notifiesHotplug())
        emit deviceRemoved(devicePath(port));
}

void SimHidBackend::plug(int port)
{
    {
        std::lock_guard lock(m_mutex);
        Port* p = portOf(port);
        if (p->plugged)
            return;
        // The generation is left as it is, so handles from before the unplug stay dead.
        p->plugged = true;
    }
    qCDebug(lcSim, "port %d plugged", port);
    if (notifiesHotplug())
        emit deviceArrived(devicePath(port));
}

bool SimHidBackend::isPlugged(int port) const
{
    std::lock_guard lock(m_mutex);
    return portOf(port)->plugged;
}

void SimHidBackend::setAccessDenied(int port, bool denied)
{
    std::lock_guard lock(m_mutex);
    portOf(port)->accessDenied = denied;
}

void SimHidBackend::setFaults(int port, const SimFaults& faults)
{
    std::lock_guard lock(m_mutex);
    Port* p = portOf(port);
    p->faults = faults;
    // Restarts the periodic faults: with loseEvery 10, the tenth answer after this call is the
    // first lost.
    p->answerCount = 0;
}

void SimHidBackend::setLatency(int port, int latencyMs)
{
    std::lock_guard lock(m_mutex);
    portOf(port)->faults.latencyMs = latencyMs;
}

void SimHidBackend::setNotifiesHotplug(bool on)
{
    std::lock_guard lock(m_mutex);
    m_notifies = on;
}

bool SimHidBackend::notifiesHotplug() const
{
    std::lock_guard lock(m_mutex);
    return m_notifies;
}

QList<CmdPacket> SimHidBackend::received(int port) const
{
    std::lock_guard lock(m_mutex);
    return portOf(port)->received;
}

void SimHidBackend::clearReceived(int port)
{
    std::lock_guard lock(m_mutex);
    portOf(port)->received.clear();
}

int SimHidBackend::openAttempts(int port) const
{
    std::lock_guard lock(m_mutex);
    return portOf(port)->openAttempts;
}

int SimHidBackend::openHandles(int port) const
{
    std::lock_guard lock(m_mutex);
    return portOf(port)->openHandles;
}

QStringList SimHidBackend::handleLog() const
{
    std::lock_guard lock(m_mutex);
    return m_handleLog;
}

int SimHidBackend::overlappingCalls(int port) const
{
    std::lock_guard lock(m_mutex);
    return portOf(port)->overlappingCalls;
}

int SimHidBackend::handlesUsedByTwoThreads(int port) const
{
    std::lock_guard lock(m_mutex);
    return portOf(port)->handlesUsedByTwoThreads;
}

void SimHidBackend::inject(int port, CmdPacket answer)
{
    {
        std::lock_guard lock(m_mutex);
        // Sealed like any other answer, but it skips nextFault, does not advance answerCount and
        // is due at once, queued after every answer already due.
        answer.seal();
        const auto now = Clock::now();
        enqueue(*portOf(port), {now, now, answer.toBytes()});
    }
    m_answerReady.notify_all();
}

int SimHidBackend::deliveredAnswers(int port) const
{
    std::lock_guard lock(m_mutex);
    return portOf(port)->deliveredAnswers;
}

double SimHidBackend::answerTimeMs(int port) const
{
    std::lock_guard lock(m_mutex);
    return std::chrono::duration<double, std::milli>(portOf(port)->answerTime).count();
}

void SimHidBackend::clearAnswerTime(int port)
{
    std::lock_guard lock(m_mutex);
    portOf(port)->deliveredAnswers = 0;
    portOf(port)->answerTime = {};
}

QString SimHidBackend::devicePath(int port) const
{
    std::lock_guard lock(m_mutex);
    const Port* p = portOf(port);
    // The port number makes paths differ between ports with equal vendor and product ids.
    return QString::asprintf("sim/HID#VID_%04X&PID_%04X#%d", p->vendorId, p->amplifier->productId(),
                             p->number);
}

QList<HidBackend::DeviceEntry> SimHidBackend::enumerate(quint16 vendorId, quint16 productId)
{
    QList<DeviceEntry> entries;
    std::lock_guard lock(m_mutex);
    for (const auto& port : m_ports) {
        const quint16 pid = port->amplifier->productId();
        // A zero vendor or product id matches any port.
        if (port->plugged && (vendorId == 0 || vendorId == port->vendorId) &&
            (productId == 0 || productId == pid))
            entries.append({port->vendorId, pid, QString("sim/%1").arg(port->number)});
    }
    return entries;
}

HidBackend::Handle SimHidBackend::open(quint16 vendorId, quint16 productId)
{
    std::lock_guard lock(m_mutex);
    for (const auto& port : m_ports) {
        // Unlike enumerate, open needs both ids to match exactly and takes the first such plugged
        // port; only a matching port counts the attempt.
        if (!port->plugged || port->vendorId != vendorId ||
            port->amplifier->productId() != productId)
            continue;
        ++port->openAttempts;
        // A refused open counts as an attempt but not as an open handle and adds nothing to the
        // handle log.
        if (port->accessDenied)
            return nullptr;
        ++port->openHandles;
        m_handleLog.append("open");
        // The handle keeps the current generation, which isLive compares on every read and write.
        return new SimHandle{port.get(), port->generation};
    }
    return nullptr;
}

bool SimHidBackend::isAccessDenied(quint16 vendorId, quint16 productId)
{
    std::lock_guard lock(m_mutex);
    for (const auto& port : m_ports) {
        if (port->plugged && port->accessDenied && port->vendorId == vendorId &&
            port->amplifier->productId() == productId)
            return true;
    }
    return false;
}

// Needs m_mutex held by the caller.
bool SimHidBackend::isLive(const SimHandle* handle) const
{
    return handle->port->plugged && handle->port->generation == handle->generation;
}

int SimHidBackend::read(Handle handle, quint8* buffer, int length, int timeoutMs)
{
    auto* h = static_cast<SimHandle*>(handle);
    std::unique_lock lock(m_mutex);
    // The lock is released only while waiting, so a waiting read stays counted as running and any
    // call entering meanwhile counts as an overlap.
    h->enter();
    const int count = readAnswer(lock, h, buffer, length, timeoutMs);
    --h->callsRunning;
    return count;
}

int SimHidBackend::readAnswer(std::unique_lock<std::mutex>& lock, SimHandle* h, quint8* buffer,
                              int length, int timeoutMs)
{
    // A negative timeout waits with no deadline; a timeout of 0 returns a due answer or 0 at once.
    const auto deadline = timeoutMs < 0 ? Clock::time_point::max()
                                        : Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (!isLive(h))
            return -1;
        auto& answers = h->port->answers;
        const auto now = Clock::now();
        // Only the front needs checking: enqueue keeps the deque sorted by due time.
        if (!answers.empty() && answers.front().due <= now) {
            const QueuedAnswer answer = answers.front();
            answers.pop_front();
            ++h->port->deliveredAnswers;
            h->port->answerTime += now - answer.requested;
            // A buffer shorter than the answer gets its first length bytes; the rest is dropped
            // with the answer.
            const int count = qMin(length, int(answer.bytes.size()));
            std::memcpy(buffer, answer.bytes.constData(), size_t(count));
            return count;
        }
        if (now >= deadline)
            return 0;
        // Sleeps until the earlier of the deadline and the front's due time; write, inject and
        // unplug wake it sooner, and a spurious wake just loops.
        const auto wake = answers.empty() ? deadline : qMin(deadline, answers.front().due);
        m_answerReady.wait_until(lock, wake);
    }
}

int SimHidBackend::write(Handle handle, const quint8* data, int length)
{
    auto* h = static_cast<SimHandle*>(handle);
    {
        std::lock_guard lock(m_mutex);
        h->enter();
        // Raised and lowered at once, so a write only counts an overlap when it starts while a
        // read on the handle is running.
        --h->callsRunning; // a write does not wait: it only has to start alone
        // A length below 1 leaves no room even for the report byte.
        if (!isLive(h) || length < 1)
            return -1;
        // Byte 0 is the report number; the packet follows.
        const CmdPacket request =
            CmdPacket::fromBytes(UCharBuffer(data + 1, data + qMin(length, kReportSize)));
        h->port->received.append(request);
        // The amplifier runs under the backend mutex, so requests on all ports are answered one at
        // a time and the answers are queued before a reader can look.
        queueAnswers(*h->port, h->port->amplifier->handle(request));
    }
    m_answerReady.notify_all();
    // The full length is returned even when the request got no answer.
    return length;
}

void SimHidBackend::close(Handle handle)
{
    auto* h = static_cast<SimHandle*>(handle);
    std::lock_guard lock(m_mutex);
    // Closing while a read or write on the handle still runs counts as an overlap; openHandles
    // drops whether or not the handle is still live.
    if (h->callsRunning > 0)
        ++h->port->overlappingCalls;
    --h->port->openHandles;
    m_handleLog.append("close");
    delete h;
}

SimHidBackend::Port* SimHidBackend::portOf(int port) const
{
    // Callers must pass a number returned by attach; the check is an assertion only.
    Q_ASSERT(port >= 0 && port < int(m_ports.size()));
    return m_ports[size_t(port)].get();
}

void SimHidBackend::queueAnswers(Port& port, const QList<CmdPacket>& answers)
{
    const auto now = Clock::now();
    // Taken by value so each fault changes a copy.
    for (CmdPacket answer : answers) {
        answer.seal();
        // All answers of one request share the same now, so with equal latency they keep their
        // order.
        auto due = now + std::chrono::milliseconds(port.faults.latencyMs);
        switch (nextFault(port)) {
        case SimFault::Lose:
            continue;
        case SimFault::BadChecksum:
            // XOR with a nonzero mask always changes the checksum, and no seal follows to repair
            // it.
            answer.checksum ^= 0x5A5A5A5A;
            break;
        case SimFault::WrongOffset:
            // These faults reseal, so the checksum stays valid and only the chunk's offset or
            // count betrays them.
            answer.setPayloadWord(0, answer.payloadWord(0) + 1000);
            answer.seal();
            break;
        case SimFault::ZeroCount:
            answer.setPayloadWord(1, 0);
            answer.seal();
            break;
        case SimFault::ExcessCount:
            answer.setPayloadWord(1, 0xFFFFFFFF);
            answer.seal();
            break;
        case SimFault::Late:
            // Late replaces latencyMs rather than adding to it.
            due = now + std::chrono::milliseconds(port.faults.lateMs);
            break;
        case SimFault::None:
            break;
        }
        enqueue(port, {due, now, answer.toBytes()});
    }
}

void SimHidBackend::enqueue(Port& port, QueuedAnswer answer)
{
    // After every answer due no later: equal times keep their order.
    const auto at = std::upper_bound(
        port.answers.begin(), port.answers.end(), answer.due,
        [](Clock::time_point due, const QueuedAnswer& queued) { return due < queued.due; });
    port.answers.insert(at, std::move(answer));
}

SimFault SimHidBackend::nextFault(Port& port)
{
    // The count rises for scripted answers too, so periodic faults keep counting through the
    // script; ZeroCount, ExcessCount and Late come only from the script.
    const quint64 n = ++port.answerCount;
    if (!port.faults.script.isEmpty())
        return port.faults.script.takeFirst();
    // Example: corruptEvery 10 gives phase 5, hitting answers 5, 15, 25; corruptEvery 1 gives
    // phase 0, hitting every answer. Lose is checked first, so an answer matching both is lost.
    const auto hits = [n](int every, int phase) {
        return every > 0 && n % every == quint64(phase);
    };
    if (hits(port.faults.loseEvery, 0))
        return SimFault::Lose;
    if (hits(port.faults.corruptEvery, port.faults.corruptEvery / 2))
        return SimFault::BadChecksum;
    if (hits(port.faults.misplaceEvery, 0))
        return SimFault::WrongOffset;
    return SimFault::None;
}
