#pragma once

#include "base/UCharBuffer.h"
#include "device/CmdCode.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>

class DataReader;
class DataWriter;
class HidDevice;
class QThread;
class ReqInfo;

// The request and response engine. Turns "read n bytes with this command" or
// "write these bytes and wait for the acknowledgement" into packet exchanges:
// sends the first packet, matches answers to pending requests by command code,
// walks long transfers chunk by chunk, repeats packets after time-outs and bad
// answers, reports progress, and either wakes a waiting caller or announces
// the data with dataRecieved().
//
// All bookkeeping runs on the GUI thread; a reader thread blocks on HID reads
// and a writer thread performs HID writes. A waiting caller runs a nested
// event loop, so events keep flowing (and further requests can be made) while
// it waits. At most one request per code is pending: a second request for the
// same code joins the pending one and re-sends its current packet.
//
// Answers are untrusted: copies are bounded by the packet and by the transfer
// buffer whatever the answer's word counts say. A chunk answer advances the
// transfer by min(its countWords, the words of one chunk, the words remaining);
// a read copies exactly those words' bytes, cut at the end of the buffer, and
// progress counts them. A packet is sent at most three times without progress,
// whether its answers are missing (time-out) or bad (checksum, or a chunk
// answer that advances nothing); progress starts the count again.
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

    // Ends the request pending under cmd (under all its codes): a waiting caller
    // gets false, otherwise the request is dropped.
    void cancelRequest(CmdCode cmd);
    // The same for every pending request.
    void abortAll();
    // Hands the device (or none) to the reader and the writer; the reader
    // thread starts the first time an open device is given.
    void setDevice(const QSharedPointer<HidDevice>& device);

    bool isPending(CmdCode cmd) const { return m_requests.contains(cmd); }

signals:
    void dataRecieved(CmdCode cmd, UCharBuffer dat);
    void progressChanged(CmdCode cmd, int cur, int total);
    void cmdSendError(CmdCode cmd);
    void reloadTimeOut();

public slots:
    void doDataRecieved(UCharBuffer dat, bool bError);
    void reloadData();

private:
    // Completes the request or sends its next (or current) packet.
    bool advance(ReqInfo* req);
    UCharBuffer nextPacketPayload(const ReqInfo* req) const;
    // Takes a good chunk answer; returns the words it advanced.
    int takeChunk(ReqInfo* req, const UCharBuffer& packet);
    // Sends the current packet again, or gives up after the third send
    // without progress.
    void repeat(ReqInfo* req);
    void giveUp(ReqInfo* req);
    // Ends a waiting caller's wait with the given outcome.
    void endWait(ReqInfo* req, bool success);
    // Ends a request nobody waits for.
    void discard(ReqInfo* req);
    void unregister(ReqInfo* req);
    bool isRegistered(ReqInfo* req) const;

    QHash<CmdCode, ReqInfo*> m_requests;
    DataReader* m_reader;
    DataWriter* m_writer;
    QThread* m_writerThread;
};
