#pragma once

#include "base/UCharBuffer.h"
#include "device/CmdCode.h"
#include "device/RoundTrips.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <QWeakPointer>

#include <atomic>
#include <deque>
#include <optional>

class HidDevice;

// One output report on its way to the amplifier, with what tells its answer.
struct LinkPacket
{
    UCharBuffer report;         // 65 bytes: report number 0, then the packet
    quint32 sequence = 0;       // the packet's sequence number
    QList<CmdCode> answerCodes; // an answer with one of these codes is this packet's
    int answerOffset = -1;      // chunk requests: the offsetWords of the answer
    int holdMs = 0;             // how long the link waits for the answer
    bool resendsEarly = false;  // a read the link sends again after a silence
};

// One input report as read, with where it stands among the written requests.
struct LinkAnswer
{
    UCharBuffer packet;
    bool bad = false;
    quint32 writtenBefore = 0; // sequence of the last request written before it was read
    bool followedUp = false;   // the answer made the link send the armed follow-up...
    quint32 followUpSequence = 0; // ...with this sequence
};
Q_DECLARE_METATYPE(LinkAnswer)

// The one thread that calls the HID device: every write and every read of the
// open handle happens here, so no two calls on it ever run at once. The
// protocol has one request outstanding at a time: the thread writes a request
// and then reads until its answer arrives or its hold time passes, posting
// every report it reads; further requests wait their turn. Before each write
// it takes in what is already waiting, so that an answer can always be placed
// before or after the request it is compared with.
//
// A chunked transfer may hand in the next chunk's request together with the
// current one: when the answer carries the whole expected chunk, the thread
// sends that follow-up at once instead of waiting for the GUI thread to build
// it, which keeps hand-offs between threads off the path from one answer to
// the next request.
//
// A read that is safe to repeat (resendsEarly) is written again, unchanged,
// when its answer has not come after a silence sized from the round trips of
// this connection's reads (RoundTrips), so that a lost answer costs a few
// round trips instead of the request's time-out. Each further copy waits
// twice as long as the one before, and there are only a few: an answer
// slower than the silence but quicker than three of them meets one copy. The
// request's own time-out, kept by DataTransfer, is unchanged. The answers the
// other copies bring later are posted like any answer and do not fit what
// DataTransfer waits for then: a chunk's answer names a chunk already taken,
// and a single-packet read has ended (or a newer request of its code was
// written after the answer was read). Only a newer request for the same
// single-packet read, written before such an answer arrives, takes it: the
// same read, one silence older.
class HidIoThread : public QThread
{
    Q_OBJECT
public:
    explicit HidIoThread(QObject* parent = nullptr);
    ~HidIoThread() override;

    // Replaces the device the thread uses; requests still waiting are dropped.
    void setDevice(const QWeakPointer<HidDevice>& device);
    // Starts the thread once; later calls do nothing.
    void startLink();
    // Asks the loop to finish and waits for it.
    void stopLink();

    // Queues a request; without a device it is dropped silently.
    void send(const LinkPacket& packet);
    // Gives the request with sequence `after`, while its answer is awaited,
    // the packet to send as soon as an answer of wholeWords words arrives for
    // it. Ignored once that answer has come.
    void armFollowUp(quint32 after, const LinkPacket& next, int wholeWords);
    // Withdraws the follow-up of the request with that sequence.
    void disarm(quint32 after);

    static constexpr int kReadSliceMs = 1000; // the longest single blocking read

signals:
    void answerRead(LinkAnswer answer);
    void readError();
    void writeDataError();

protected:
    void run() override;

private:
    struct FollowUp
    {
        quint32 after = 0;
        LinkPacket packet;
        int wholeWords = 0;
    };
    // One packet on the link while its answer is awaited.
    struct Exchange
    {
        QElapsedTimer sinceWrite; // since its first write
        int resends = 0;          // early copies written
        QDeadlineTimer resendAt{QDeadlineTimer::Forever};
    };

    bool write(HidDevice& device, const LinkPacket& packet);
    // Reads until the answer of `packet` (and of the follow-ups it releases)
    // or the end of its hold.
    void awaitAnswer(HidDevice& device, LinkPacket packet);
    Exchange startExchange(const LinkPacket& packet) const;
    void resendEarly(HidDevice& device, const LinkPacket& packet, Exchange& exchange);
    // Notes the round trip of an answered read.
    void finishExchange(const LinkPacket& packet, const Exchange& exchange);
    // Posts what the device holds already, without blocking.
    void drain(HidDevice& device);
    LinkAnswer answerOf(const UCharBuffer& packet, int count) const;
    static bool answers(const LinkAnswer& answer, const LinkPacket& packet);
    std::optional<LinkPacket> takeFollowUp(const LinkAnswer& answer, const LinkPacket& packet);

    QMutex m_mutex;
    QWaitCondition m_wake;            // a request was queued, or the thread is stopping
    QWeakPointer<HidDevice> m_device; // guarded by m_mutex
    std::deque<LinkPacket> m_queue;   // guarded by m_mutex
    std::optional<FollowUp> m_followUp; // guarded by m_mutex
    bool m_deviceChanged = false;       // guarded by m_mutex
    std::atomic<bool> m_running{false};
    // Touched only in the thread:
    quint32 m_lastWritten = 0;
    RoundTrips m_roundTrips; // of the current connection
};
