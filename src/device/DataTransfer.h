#pragma once

#include "base/UCharBuffer.h"
#include "device/CmdCode.h"
#include "device/DataWriter.h"
#include "device/HidIoThread.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>

class HidDevice;
class ReqInfo;

// The request and response engine. Turns "read n bytes with this command" or
// "write these bytes and wait for the acknowledgement" into packet exchanges:
// sends the first packet, matches answers to pending requests by command code,
// walks long transfers chunk by chunk, repeats packets after time-outs and bad
// answers, reports progress, and either wakes a waiting caller or announces
// the data with dataRecieved().
//
// All bookkeeping runs on the GUI thread; one link thread makes every call on
// the HID device (a write, then reads until its answer). A waiting caller runs
// a nested event loop, so events keep flowing (and further requests can be
// made) while it waits. An answer read before a request's first packet was
// written is never taken as that request's answer. At most one request per code is pending: a second request for the
// same code joins the pending one and re-sends its current packet.
//
// Answers are untrusted: copies are bounded by the packet and by the transfer
// buffer whatever the answer's word counts say. A chunk answer advances the
// transfer by min(its countWords, the words of one chunk, the words remaining);
// a read copies exactly those words' bytes, cut at the end of the buffer, and
// progress counts them. A packet is sent at most three times without progress,
// whether its answers are missing (time-out) or bad (checksum, or a chunk
// answer that advances nothing); progress starts the count again.
//
// Reads that are safe to repeat (CmdResend::Early in the command table) are
// also sent again by the link thread after a short silence, within each of
// these sends (see HidIoThread); the time-outs and the bound above stay as
// they are, so an amplifier that does not answer is given up as soon as ever.
class DataTransfer : public QObject
{
    Q_OBJECT
public:
    explicit DataTransfer(QObject* parent = nullptr);
    ~DataTransfer() override;

    // The core operation. cmds: the first code is sent, an answer with any of
    // them is taken. payload: request payload of a single-packet read. data:
    // for a write the bytes to send, for a read the destination (null: do not
    // wait, announce by dataRecieved()). answerCode receives the code of the
    // last answer. Chunked when length > 48 or forced. timeoutMs <= 0: no
    // time-out. A write, or a read with a destination, waits.
    bool request(const QList<CmdCode>& cmds, const UCharBuffer& payload, bool isWrite, int length,
                 void* data, CmdCode* answerCode, bool force, int timeoutMs);

    bool requestRead(CmdCode cmd, int length, void* dest, bool force = false, int timeoutMs = 1000);
    bool requestReadWith(CmdCode cmd, const void* payload, int payloadSize, int length, void* dest,
                         bool force = false, int timeoutMs = 1000);
    bool requestWrite(CmdCode cmd, const void* data, int length, bool force = false,
                      int timeoutMs = 1000);
    bool requestWriteAny(const QList<CmdCode>& cmds, const void* data, int length,
                         CmdCode* answerCode, bool force = false, int timeoutMs = 1000);
    // A single-packet write that does not wait: false when it could not be
    // sent; otherwise writeEnded() tells its outcome once the amplifier has
    // acknowledged it or it was given up, cancelled or aborted.
    bool startWrite(CmdCode cmd, const void* data, int length, int timeoutMs = 1000);

    // Ends the request pending under cmd (under all its codes): a waiting caller
    // gets false, otherwise the request is dropped.
    void cancelRequest(CmdCode cmd);
    // The same for every pending request; then aborted().
    void abortAll();
    // Hands the device (or none) to the reader and the writer; the reader
    // thread starts the first time an open device is given.
    void setDevice(const QSharedPointer<HidDevice>& device);

    bool isPending(CmdCode cmd) const { return m_requests.contains(cmd); }
    // Whether a caller waits for the outcome of a pending request.
    bool hasWaitingRequest() const;

signals:
    void dataRecieved(CmdCode cmd, UCharBuffer dat);
    void progressChanged(CmdCode cmd, int cur, int total);
    void cmdSendError(CmdCode cmd);
    void reloadTimeOut();
    // The end of a write started with startWrite().
    void writeEnded(CmdCode cmd, bool success);
    // abortAll() ended every pending request.
    void aborted();

public slots:
    // An answer whose place among the written requests is not known.
    void doDataRecieved(UCharBuffer dat, bool bError);
    // An answer as the link thread read it.
    void takeAnswer(const LinkAnswer& answer);
    void reloadData();

private:
    ReqInfo* createRequest(const QList<CmdCode>& cmds, const UCharBuffer& payload, bool isWrite,
                           int length, const void* data, bool waits, bool force, int timeoutMs);
    void handleAnswer(ReqInfo* req, UCharBuffer dat, bool bError, const LinkAnswer* link);
    // Completes the request or sends its next (or current) packet.
    bool advance(ReqInfo* req, const LinkAnswer* link = nullptr);
    bool sendPacket(ReqInfo* req);
    // Hands the link the packet that follows a whole answer to the current one.
    void armFollowUp(ReqInfo* req);
    UCharBuffer packetPayload(const ReqInfo* req, int offsetWords) const;
    LinkPacket answerOf(const ReqInfo* req, int offsetWords) const;
    int wholeStep(const ReqInfo* req, int offsetWords) const;
    // Takes a good chunk answer; returns the words it advanced.
    int takeChunk(ReqInfo* req, const UCharBuffer& packet);
    // Sends the current packet again, or gives up after the third send
    // without progress.
    void repeat(ReqInfo* req);
    void giveUp(ReqInfo* req);
    // Ends a waiting caller's wait with the given outcome.
    void endWait(ReqInfo* req, bool success);
    // Ends a request nobody waits for; a write started with startWrite()
    // reports its outcome.
    void discard(ReqInfo* req, bool success = false);
    void unregister(ReqInfo* req);
    bool isRegistered(ReqInfo* req) const;

    QHash<CmdCode, ReqInfo*> m_requests;
    HidIoThread* m_link;
    DataWriter m_writer;
};
