/*
 * Runs the link thread: it takes one packet at a time from a mutex-guarded queue, writes it to the
 * device and awaits its answer. Early re-sends are timed from past round trips. Every input report
 * read is emitted as answerRead, whether or not it answers the packet. A follow-up armed from
 * another thread is written right after its matching answer, and the wait then continues on the
 * follow-up.
 */
#include "device/HidIoThread.h"

#include "base/Logging.h"
#include "base/Timing.h"
#include "device/CmdPacket.h"
#include "device/HidDevice.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace {
// After a failed read the device is usually gone; wait a little before the
// next attempt instead of spinning until the controller drops it.
constexpr int kReadErrorPauseMs = 10;

// Milliseconds until the deadline, rounded up; the longest wait for one that
// never expires.
qint64 msUntil(const QDeadlineTimer& deadline)
{
    // Example: 1.2 ms left is 1,200,000 ns; adding 999,999 and dividing by 1,000,000 gives 2, so a
    // wait never ends before the deadline.
    if (deadline.isForever())
        return std::numeric_limits<int>::max();
    return (deadline.remainingTimeNSecs() + 999999) / 1000000;
}

QDeadlineTimer deadlineIn(double ms)
{
    return QDeadlineTimer(std::chrono::nanoseconds(qint64(ms * 1e6)));
}

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}
} // namespace

HidIoThread::HidIoThread(QObject* parent) : QThread(parent)
{
    qRegisterMetaType<LinkAnswer>("LinkAnswer");
}

HidIoThread::~HidIoThread()
{
    stopLink();
}

void HidIoThread::setDevice(const QWeakPointer<HidDevice>& device)
{
    QMutexLocker lock(&m_mutex);
    m_device = device;
    m_deviceChanged = true;
    // Packets queued and the follow-up armed for the old device are dropped. The flag makes run()
    // clear the round-trip history before its next packet.
    m_queue.clear();
    m_followUp.reset();
    m_wake.wakeAll();
}

void HidIoThread::startLink()
{
    // exchange makes a second call a no-op while the link is marked running.
    if (m_running.exchange(true))
        return;
    start(QThread::InheritPriority);
}

void HidIoThread::stopLink()
{
    {
        QMutexLocker lock(&m_mutex);
        // Set under the mutex so run() cannot miss the wake between testing the flag and waiting;
        // wait() then joins the thread.
        m_running = false;
        m_wake.wakeAll();
    }
    wait();
}

void HidIoThread::send(const LinkPacket& packet)
{
    QMutexLocker lock(&m_mutex);
    // Packets sent while no device is set are dropped rather than queued.
    if (!m_device)
        return;
    m_queue.push_back(packet);
    m_wake.wakeAll();
}

void HidIoThread::armFollowUp(quint32 after, const LinkPacket& next, int wholeWords)
{
    QMutexLocker lock(&m_mutex);
    m_followUp = FollowUp{after, next, wholeWords};
}

void HidIoThread::disarm(quint32 after)
{
    QMutexLocker lock(&m_mutex);
    if (m_followUp && m_followUp->after == after)
        m_followUp.reset();
}

void HidIoThread::run()
{
    while (m_running) {
        QSharedPointer<HidDevice> device;
        LinkPacket packet;
        {
            QMutexLocker lock(&m_mutex);
            while (m_running && m_queue.empty())
                m_wake.wait(&m_mutex);
            if (!m_running)
                break;
            packet = m_queue.front();
            m_queue.pop_front();
            // The strong reference is taken under the mutex and held for the whole exchange, so
            // the device cannot be closed during a read or write.
            device = m_device.toStrongRef();
            if (std::exchange(m_deviceChanged, false))
                m_roundTrips.clear(); // a new connection has round trips of its own
        }
        if (!device)
            continue;
        // Reports left over from earlier exchanges are read and emitted first, so they are not
        // taken as the answer to this packet.
        drain(*device);
        if (write(*device, packet))
            awaitAnswer(*device, packet);
        // Dropping the strong reference here may close the device when it
        // was the last one: the close, too, happens on this thread.
    }
}

bool HidIoThread::write(HidDevice& device, const LinkPacket& packet)
{
    if (device.write(packet.report) != packet.report.size()) {
        emit writeDataError();
        qCDebug(lcTransfer, "hid_write(): write data failed !!!");
        return false;
    }
    // Stored so that answers read afterwards carry the sequence of the last packet written.
    m_lastWritten = packet.sequence;
    return true;
}

void HidIoThread::awaitAnswer(HidDevice& device, LinkPacket packet)
{
    if (packet.answerCodes.isEmpty())
        return;
    Exchange exchange = startExchange(packet);
    QDeadlineTimer hold(Timing::ms(packet.holdMs));
    while (m_running && !hold.hasExpired()) {
        UCharBuffer bytes(kPacketSize, 0);
        // Each read waits until the hold ends, the next re-send is due or one read slice passes,
        // whichever comes first.
        const int wait = int(std::min({msUntil(hold), msUntil(exchange.resendAt),
                                       qint64(Timing::ms(kReadSliceMs))}));
        const int count = device.read(bytes.data(), kPacketSize, wait);
        if (count < 0) {
            emit readError();
            msleep(kReadErrorPauseMs);
            return;
        }
        if (count == 0) {
            if (exchange.resendAt.hasExpired() && !hold.hasExpired())
                resendEarly(device, packet, exchange);
            continue;
        }
        LinkAnswer answer = answerOf(bytes, count);
        const bool answered = answers(answer, packet);
        if (answered)
            finishExchange(packet, exchange);
        // The follow-up is written before answerRead is emitted, so the answer already tells
        // receivers that it was followed up and by which sequence.
        std::optional<LinkPacket> next = answered ? takeFollowUp(answer, packet) : std::nullopt;
        if (next && write(device, *next)) {
            answer.followedUp = true;
            answer.followUpSequence = next->sequence;
        } else {
            next.reset();
        }
        emit answerRead(answer);
        if (!answered)
            continue;
        if (!next)
            return;
        // A written follow-up becomes the awaited packet with a fresh exchange and hold; without
        // one, the wait ends on the answer.
        packet = *next;
        exchange = startExchange(packet);
        hold = QDeadlineTimer(Timing::ms(packet.holdMs));
    }
}

HidIoThread::Exchange HidIoThread::startExchange(const LinkPacket& packet) const
{
    Exchange exchange;
    exchange.sinceWrite.start();
    if (packet.resendsEarly) {
        // The first re-send time comes from the round-trip history; with no estimate, resendAt is
        // not set here.
        if (const std::optional<double> silence = m_roundTrips.silenceBeforeResend(0))
            exchange.resendAt = deadlineIn(*silence);
    }
    return exchange;
}

void HidIoThread::resendEarly(HidDevice& device, const LinkPacket& packet, Exchange& exchange)
{
    qCDebug(lcTransfer,
            "re-send %d of %s (offset %d, sequence %u): no answer %.1f ms after the first send, "
            "silence %.1f ms from the median round trip %.3f ms of the last %d",
            exchange.resends + 1, cmdName(packet.answerCodes.first()).constData(),
            packet.answerOffset, packet.sequence, elapsedMs(exchange.sinceWrite),
            m_roundTrips.silenceBeforeResend(exchange.resends).value_or(0.0),
            m_roundTrips.medianMs(), m_roundTrips.count());
    ++exchange.resends;
    write(device, packet);
    const std::optional<double> silence = m_roundTrips.silenceBeforeResend(exchange.resends);
    // When the history gives no silence for this many re-sends, the deadline becomes Forever and
    // no further copy is sent.
    exchange.resendAt = silence ? deadlineIn(*silence) : QDeadlineTimer(QDeadlineTimer::Forever);
}

void HidIoThread::finishExchange(const LinkPacket& packet, const Exchange& exchange)
{
    if (!packet.resendsEarly)
        return;
    // From the first write: when a copy brought the answer this is longer than
    // the true round trip, which errs towards waiting longer.
    m_roundTrips.record(elapsedMs(exchange.sinceWrite));
}

void HidIoThread::drain(HidDevice& device)
{
    for (;;) {
        UCharBuffer bytes(kPacketSize, 0);
        const int count = device.read(bytes.data(), kPacketSize, 0);
        if (count <= 0)
            return;
        emit answerRead(answerOf(bytes, count));
    }
}

LinkAnswer HidIoThread::answerOf(const UCharBuffer& packet, int count) const
{
    // An answer is bad when anything but a full packet was read or its checksum fails; it is still
    // emitted.
    const bool bad = count != kPacketSize || !verifyChecksum(packet.constData());
    return LinkAnswer{packet, bad, m_lastWritten, false, 0};
}

bool HidIoThread::answers(const LinkAnswer& answer, const LinkPacket& packet)
{
    const CmdPacket received = CmdPacket::fromBytes(answer.packet);
    if (!packet.answerCodes.contains(received.cmd))
        return false;
    // A bad packet whose command code matches still ends the wait; a negative answerOffset accepts
    // any chunk offset.
    return answer.bad || packet.answerOffset < 0 ||
           ChunkHeader::of(received).offsetWords == quint32(packet.answerOffset);
}

std::optional<LinkPacket> HidIoThread::takeFollowUp(const LinkAnswer& answer,
                                                    const LinkPacket& packet)
{
    QMutexLocker lock(&m_mutex);
    if (!m_followUp || m_followUp->after != packet.sequence)
        return std::nullopt;
    const FollowUp followUp = *m_followUp;
    // The follow-up is consumed even when it is refused below, so it is never written later for
    // another answer. It is refused for a bad answer or for one whose chunk covers fewer words
    // than wholeWords.
    m_followUp.reset();
    if (answer.bad ||
        ChunkHeader::of(CmdPacket::fromBytes(answer.packet)).countWords <
            quint32(followUp.wholeWords))
        return std::nullopt;
    return followUp.packet;
}
