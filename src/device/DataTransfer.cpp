/*
 * Runs request and answer exchanges with the amplifier over the HID I/O thread. Each request is a
 * ReqInfo registered in m_requests under every code it accepts as an answer. advance() either
 * sends the next packet or ends the request once all its words are done. Answers arrive from the
 * link thread as queued takeAnswer calls and go through handleAnswer, which copies data, counts
 * progress, and then advances or repeats. Requests longer than 48 bytes, or forced ones, are
 * chunked: every packet carries an offset and count header, and the next chunk is armed with the
 * link so the link can send it itself. Waiting requests run a nested QEventLoop until endWait; the
 * others end through discard and signals.
 */
#include "device/DataTransfer.h"

#include "base/Logging.h"
#include "base/Timing.h"
#include "device/CmdPacket.h"
#include "device/DataWriter.h"
#include "device/HidDevice.h"
#include "device/ReqInfo.h"

#include <QEventLoop>

#include <algorithm>
#include <cstring>

namespace {

// A packet is sent at most this many times without progress.
constexpr int kMaxRepeats = 2;
// The longest the link waits for one answer before it lets other requests go
// (a request without a time-out, or with a long one, keeps its own timer).
constexpr int kHoldMs = 1000;

// Image-data commands move 8 words per chunk, all others 10.
int chunkWordsFor(CmdCode cmd)
{
    return isImageDataCmd(cmd) ? kImageChunkWords : kChunkWords;
}

// Sequence numbers wrap at 2^32: a precedes b when b is less than half the
// range ahead.
bool precedes(quint32 a, quint32 b)
{
    // For example, precedes(0xFFFFFFFF, 1) computes 0xFFFFFFFE, which is -2 as qint32, so it is
    // true across the wrap.
    return qint32(a - b) < 0;
}

} // namespace

// The I/O thread is a QObject child of this object.
DataTransfer::DataTransfer(QObject* parent)
    : QObject(parent), m_link(new HidIoThread(this)), m_writer(m_link)
{
    // The types are registered so that they can travel in queued signals.
    registerUCharBufferType();
    qRegisterMetaType<CmdCode>("CmdCode");
    // The connection is queued because answers are read on the link thread.
    connect(m_link, &HidIoThread::answerRead, this, &DataTransfer::takeAnswer,
            Qt::QueuedConnection);
}

DataTransfer::~DataTransfer()
{
    // A clean stop: the link thread ends after its current read (at most one
    // read slice). Pending requests are not woken.
    m_link->stopLink();
}

ReqInfo* DataTransfer::createRequest(const QList<CmdCode>& cmds, const UCharBuffer& payload,
                                     bool isWrite, int length, const void* data, bool waits,
                                     bool force, int timeoutMs)
{
    // A negative length counts as 0, but transferWords still gives 1 word, so even an empty
    // request needs one answer.
    length = qMax(length, 0);
    auto* req = new ReqInfo(this);
    req->cmds = cmds;
    req->cmd = cmds.first();
    req->isWrite = isWrite;
    req->totalWords = transferWords(length);
    // For example, 100 bytes gives 25 words, sent as chunks of 10, 10 and 5 for ordinary codes.
    req->chunked = length > kPayloadSize || force;
    req->payload = payload;
    req->data = UCharBuffer(length, 0);
    req->timeoutMs = timeoutMs;
    req->waits = waits;
    // Only writes copy the caller's data; a read buffer starts zeroed.
    if (isWrite && data && length > 0)
        std::memcpy(req->data.data(), data, size_t(length));
    connect(req, &ReqInfo::reload, this, &DataTransfer::reloadData);
    // Registered under each code so that an answer with any of them finds the request; unregister
    // removes every entry.
    for (CmdCode each : cmds)
        m_requests.insert(each, req);
    return req;
}

bool DataTransfer::request(const QList<CmdCode>& cmds, const UCharBuffer& payload, bool isWrite,
                           int length, void* data, CmdCode* answerCode, bool force, int timeoutMs)
{
    if (cmds.isEmpty())
        return false;
    // A request already pending for the first code is sent again rather than replaced; this call
    // then neither waits nor copies data.
    if (ReqInfo* pending = m_requests.value(cmds.first()))
        return advance(pending);

    // The caller waits for writes and for reads with a destination; a read without one returns at
    // once, and its data comes through dataRecieved.
    ReqInfo* req = createRequest(cmds, payload, isWrite, length, data, isWrite || data, force,
                                 timeoutMs);
    const bool sent = advance(req);
    if (!req->waits)
        return sent;

    // ended may already be set when advance completed or failed synchronously; the loop is then
    // skipped, because nothing would exit it.
    if (!req->ended) {
        QEventLoop loop;
        req->loop = &loop;
        loop.exec();
        req->loop = nullptr;
    }
    const bool success = req->succeeded;
    if (success) {
        if (answerCode)
            *answerCode = req->cmd;
        if (!isWrite && data && length > 0)
            std::memcpy(data, req->data.constData(), size_t(length));
    }
    // endWait has already removed the request from the map; the caller owns the object and deletes
    // it directly.
    unregister(req);
    delete req;
    return success;
}

bool DataTransfer::hasWaitingRequest() const
{
    return std::any_of(m_requests.cbegin(), m_requests.cend(),
                       [](const ReqInfo* req) { return req->waits; });
}

bool DataTransfer::startWrite(CmdCode cmd, const void* data, int length, int timeoutMs)
{
    // Returns false without queuing anything while a request for this code exists.
    if (m_requests.contains(cmd))
        return false; // one request per code: the caller sends one write at a time
    // Never waits: completion is reported through writeEnded from discard.
    ReqInfo* req = createRequest({cmd}, {}, true, length, data, false, false, timeoutMs);
    return advance(req);
}

bool DataTransfer::requestRead(CmdCode cmd, int length, void* dest, bool force, int timeoutMs)
{
    return request({cmd}, {}, false, length, dest, nullptr, force, timeoutMs);
}

bool DataTransfer::requestReadWith(CmdCode cmd, const void* payload, int payloadSize, int length,
                                   void* dest, bool force, int timeoutMs)
{
    UCharBuffer bytes;
    // The payload is copied into the request, so the caller's buffer need not outlive the call.
    if (payload && payloadSize > 0) {
        const auto* first = static_cast<const quint8*>(payload);
        bytes = UCharBuffer(first, first + payloadSize);
    }
    return request({cmd}, bytes, false, length, dest, nullptr, force, timeoutMs);
}

bool DataTransfer::requestWrite(CmdCode cmd, const void* data, int length, bool force,
                                int timeoutMs)
{
    return requestWriteAny({cmd}, data, length, nullptr, force, timeoutMs);
}

bool DataTransfer::requestWriteAny(const QList<CmdCode>& cmds, const void* data, int length,
                                   CmdCode* answerCode, bool force, int timeoutMs)
{
    // A write only reads through the pointer.
    return request(cmds, {}, true, length, const_cast<void*>(data), answerCode, force, timeoutMs);
}

// A waiting request is ended with failure, so its caller's loop returns false; any other request
// is discarded, which reports writeEnded(false) for a write.
void DataTransfer::cancelRequest(CmdCode cmd)
{
    if (ReqInfo* req = m_requests.value(cmd)) {
        if (req->waits)
            endWait(req, false);
        else
            discard(req);
    }
}

void DataTransfer::abortAll()
{
    // Each cancel removes every key of one request, so the map shrinks and the loop ends; the
    // first key is taken afresh each time.
    while (!m_requests.isEmpty())
        cancelRequest(m_requests.constBegin().key());
    emit aborted();
}

void DataTransfer::setDevice(const QSharedPointer<HidDevice>& device)
{
    m_link->setDevice(device);
    // The link thread is started only for an open device; a null or closed device is just handed
    // over.
    if (device && device->isOpen())
        m_link->startLink();
}

bool DataTransfer::advance(ReqInfo* req, const LinkAnswer* link)
{
    if (req->doneWords >= req->totalWords) {
        if (req->waits) {
            endWait(req, true);
        } else {
            // Out of the map before the announcement, so that a listener asking
            // for the same code again starts a new request.
            discard(req, true);
            // discard only schedules deletion, so req->data is still valid for the signal.
            if (!req->isWrite)
                emit dataRecieved(req->cmd, req->data);
        }
        return true;
    }

    // The link has already sent the armed chunk when it followed up with the armed sequence and
    // that chunk is the one now due; the packet is then not written a second time, and only its
    // sequence is recorded.
    const bool sentByLink = link && link->followedUp && req->armed &&
                            link->followUpSequence == req->armedSequence &&
                            req->armedOffset == req->doneWords;
    if (sentByLink) {
        req->armed = false;
        req->lastSequence = link->followUpSequence;
    } else if (!sendPacket(req)) {
        return false;
    }
    // The timer restarts for every packet, so a chunked transfer times out per chunk; with
    // timeoutMs <= 0 no request timer is started.
    if (req->timeoutMs > 0)
        req->timer.start(Timing::ms(req->timeoutMs));
    armFollowUp(req);
    return true;
}

bool DataTransfer::sendPacket(ReqInfo* req)
{
    // Every packet goes out under the first code, whatever code answered before.
    const CmdCode code = req->cmds.first();
    const UCharBuffer body = packetPayload(req, req->doneWords);
    if (!m_writer.sendCmd(code, body.constData(), int(body.size()),
                          answerOf(req, req->doneWords))) {
        // A waiting request ends with failure; otherwise cmdSendError is emitted before the
        // request is discarded.
        if (req->waits) {
            endWait(req, false);
        } else {
            emit cmdSendError(code);
            discard(req);
        }
        return false;
    }
    // A fresh packet was written, so the previously armed chunk no longer matches and is disarmed.
    if (req->armed) {
        m_link->disarm(req->lastSequence);
        req->armed = false;
    }
    req->lastSequence = m_writer.lastSequence();
    // firstSequence is set only once; takeAnswer drops answers read before this first write.
    if (!req->sent) {
        req->sent = true;
        req->firstSequence = req->lastSequence;
    }
    return true;
}

void DataTransfer::armFollowUp(ReqInfo* req)
{
    if (!req->chunked)
        return;
    // For example, 25 words with 20 done: the step is 5, next is 25 and reaches the total, so
    // nothing is armed for the last chunk.
    const int next = req->doneWords + wholeStep(req, req->doneWords);
    if (next >= req->totalWords)
        return;
    const UCharBuffer body = packetPayload(req, next);
    const std::optional<LinkPacket> packet = DataWriter::buildPacket(
        req->cmds.first(), body.constData(), int(body.size()), answerOf(req, next));
    // When no packet can be built, nothing is armed, and the next chunk goes out through
    // sendPacket after the answer.
    if (!packet)
        return;
    m_link->armFollowUp(req->lastSequence, *packet, wholeStep(req, req->doneWords));
    req->armed = true;
    req->armedSequence = packet->sequence;
    req->armedOffset = next;
}

int DataTransfer::wholeStep(const ReqInfo* req, int offsetWords) const
{
    return qMin(chunkWordsFor(req->cmds.first()), req->totalWords - offsetWords);
}

LinkPacket DataTransfer::answerOf(const ReqInfo* req, int offsetWords) const
{
    LinkPacket answer;
    answer.answerCodes = req->cmds;
    // -1 marks an unchunked answer.
    answer.answerOffset = req->chunked ? offsetWords : -1;
    // For example, a time-out of 300 ms holds 300, one of 5000 ms holds 1000, and 0 holds 1000.
    answer.holdMs = req->timeoutMs > 0 ? qMin(req->timeoutMs, kHoldMs) : kHoldMs;
    answer.resendsEarly = resendsEarly(req->cmds.first());
    return answer;
}

UCharBuffer DataTransfer::packetPayload(const ReqInfo* req, int offsetWords) const
{
    if (!req->chunked)
        return req->isWrite ? req->data : req->payload;

    const CmdCode code = req->cmds.first();
    const int chunkWords = chunkWordsFor(code);
    CmdPacket packet;
    // Reads ask for a full chunk; a write replaces the count with the words it actually carries.
    ChunkHeader header{quint32(offsetWords), quint32(chunkWords)};
    if (req->isWrite) {
        // For example, 100 bytes at offset 20 gives min(10, 25 - 20) = 5 words.
        header.countWords = quint32(qMin(chunkWords, req->totalWords - offsetWords));
        // The last word of a length that is not a multiple of 4 is partly
        // beyond the buffer: only the bytes that exist are copied.
        const qsizetype from = qsizetype(offsetWords) * 4;
        // For example, with 99 bytes at offset 20, from is 80 and bytes = min(20, 19) = 19.
        const qsizetype bytes = qMin<qsizetype>(header.countWords * 4, req->data.size() - from);
        if (bytes > 0)
            std::memcpy(packet.payload.data() + kChunkHeaderSize, req->data.constData() + from,
                        size_t(bytes));
        if (isImageDataCmd(code))
            packet.setPayloadWord(kImageTotalWordIndex, quint32(req->totalWords));
    }
    // The header is written after the data; the data starts at byte 8 and does not overlap words 0
    // and 1.
    header.writeTo(packet);
    return UCharBuffer(packet.payload.begin(), packet.payload.end());
}

int DataTransfer::takeChunk(ReqInfo* req, const UCharBuffer& packet)
{
    const CmdPacket answer = CmdPacket::fromBytes(packet);
    const qint64 remaining = req->totalWords - req->doneWords;
    // The smallest of the announced count, the chunk size and the remaining words, so an answer
    // that claims more cannot run past the total: with 5 remaining and a count of 10, 5 are taken.
    const int words = int(std::min({qint64(ChunkHeader::of(answer).countWords),
                                    qint64(chunkWordsFor(req->cmds.first())), remaining}));
    if (!req->isWrite && words > 0) {
        const qsizetype at = qsizetype(req->doneWords) * 4;
        // Clipped to the buffer for a last, partial word.
        const qsizetype bytes = qMin<qsizetype>(qsizetype(words) * 4, req->data.size() - at);
        if (bytes > 0)
            std::memcpy(req->data.data() + at, answer.payload.data() + kChunkHeaderSize,
                        size_t(bytes));
    }
    // Writes advance by the accepted count as well, without copying anything.
    req->doneWords += words;
    return words;
}

void DataTransfer::doDataRecieved(UCharBuffer dat, bool bError)
{
    // Short packets are marked bad and zero-padded to 64 bytes before parsing.
    if (dat.size() < kPacketSize) {
        bError = true;
        dat.resize(kPacketSize, 0);
    }
    // This path passes no LinkAnswer, so it skips the sent and sequence checks and cannot match an
    // armed follow-up.
    if (ReqInfo* req = m_requests.value(CmdPacket::fromBytes(dat).cmd))
        handleAnswer(req, dat, bError, nullptr);
}

void DataTransfer::takeAnswer(const LinkAnswer& answer)
{
    UCharBuffer dat = answer.packet;
    bool bError = answer.bad;
    if (dat.size() < kPacketSize) {
        bError = true;
        dat.resize(kPacketSize, 0);
    }
    ReqInfo* req = m_requests.value(CmdPacket::fromBytes(dat).cmd);
    if (!req || !req->sent || precedes(answer.writtenBefore, req->firstSequence))
        return; // read before the request was written: a late answer to something else
    handleAnswer(req, dat, bError, &answer);
}

void DataTransfer::handleAnswer(ReqInfo* req, UCharBuffer dat, bool bError,
                                const LinkAnswer* link)
{
    const CmdPacket packet = CmdPacket::fromBytes(dat);
    // For a request with several codes, req->cmd records which code answered; it is reported
    // through answerCode or dataRecieved.
    req->cmd = packet.cmd;

    bool progressed = false;
    if (req->chunked) {
        // The offset is checked only for good packets; a bad one stops the timer and leads to a
        // repeat.
        if (!bError && ChunkHeader::of(packet).offsetWords != quint32(req->doneWords))
            return; // an answer to another chunk: the time-out keeps running
        req->timer.stop();
        if (!bError)
            progressed = takeChunk(req, dat) > 0;
        // Emitted for bad chunks too, with the counts unchanged.
        emit progressChanged(req->cmds.first(), req->doneWords, req->totalWords);
        // A listener of progressChanged may have cancelled the request; the object still exists
        // (deferred deletion, or a caller still in its loop), but it must not be advanced.
        if (!isRegistered(req))
            return; // a listener ended the request
    } else {
        req->timer.stop();
        if (!bError) {
            // At most 48 bytes are copied from one unchunked answer.
            const qsizetype bytes = qMin<qsizetype>(req->data.size(), kPayloadSize);
            if (!req->isWrite && bytes > 0) // an empty buffer has no storage to copy into
                std::memcpy(req->data.data(), packet.payload.data(), size_t(bytes));
            // A single good answer completes an unchunked request.
            req->doneWords = req->totalWords;
            progressed = true;
        }
    }

    if (progressed) {
        // The retries count only the repeats since the last progress.
        req->retries = 0;
        // The LinkAnswer is passed on so that advance can recognize a chunk the link has already
        // sent.
        advance(req, link);
    } else {
        // A bad answer or a chunk without words counts as a repeat.
        repeat(req);
    }
}

void DataTransfer::reloadData()
{
    // The sender is the request whose reload fired; a request that has already left the map is
    // ignored.
    auto* req = qobject_cast<ReqInfo*>(sender());
    if (!req || !isRegistered(req))
        return;
    qCDebug(lcTransfer, "recive data timeout, pReq->Cmd:%#x  !!!!", req->cmds.first());
    qCDebug(lcTransfer, "timeOut: %d", req->timeoutMs);
    repeat(req);
}

void DataTransfer::repeat(ReqInfo* req)
{
    // At kMaxRepeats repeats without progress the request is given up.
    if (req->retries >= kMaxRepeats) {
        giveUp(req);
        return;
    }
    ++req->retries;
    advance(req);
}

void DataTransfer::giveUp(ReqInfo* req)
{
    if (req->waits)
        endWait(req, false);
    else
        discard(req);
    // reloadTimeOut is emitted for every give-up, waiting or not.
    emit reloadTimeOut();
}

void DataTransfer::endWait(ReqInfo* req, bool success)
{
    // The request leaves the map at once, so that late answers are dropped and
    // a new request for the same code starts afresh; the waiting caller
    // destroys it when its loop has returned.
    unregister(req);
    req->timer.stop();
    req->ended = true;
    req->succeeded = success;
    // The loop pointer is null when the request ends before request() enters its loop; ended then
    // makes request() skip the loop.
    if (req->loop)
        req->loop->exit();
}

void DataTransfer::discard(ReqInfo* req, bool success)
{
    unregister(req);
    req->timer.stop();
    req->deleteLater(); // may be running inside one of its own signals
    // writeEnded comes after unregister, so a listener can start the next write for the same code;
    // startWrite would refuse it otherwise.
    if (req->isWrite)
        emit writeEnded(req->cmds.first(), success);
}

void DataTransfer::unregister(ReqInfo* req)
{
    // Disarmed first, so the link does not send a chunk for a request that has left the map.
    if (req->armed) {
        m_link->disarm(req->lastSequence);
        req->armed = false;
    }
    // Every entry is scanned, because the request is registered under several codes.
    for (auto it = m_requests.begin(); it != m_requests.end();) {
        if (it.value() == req)
            it = m_requests.erase(it);
        else
            ++it;
    }
}

bool DataTransfer::isRegistered(ReqInfo* req) const
{
    // A linear scan over the values; requests with several codes appear more than once.
    for (const ReqInfo* each : m_requests) {
        if (each == req)
            return true;
    }
    return false;
}
