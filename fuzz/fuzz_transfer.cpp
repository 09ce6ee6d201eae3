// Feeds arbitrary answers to the transfer engine while requests of every kind
// are pending. The answers go straight into DataTransfer's answer slot on the
// fuzzing thread; no device is opened, so the reader thread never starts and
// the writer drops every packet.
//
// Input: byte 0 chooses the requests nobody waits for (bits 0..5), byte 1
// one request with a waiting caller (1..4, else none); then a sequence of
// operations of two bytes, an opcode and a slot (slot % 8: the code of
// request 0..5, of the waiting request, or a code nobody asked for):
//   op % 4 == 0: an answer built from the next (up to) 64 bytes;
//                bit 2: seal a valid checksum, bit 3: mark it bad,
//                bit 4: set its code to the slot's code,
//                bit 5 (with bit 4): set offsetWords to that request's current
//                position, so that long transfers advance;
//   op % 4 == 1: a time-out of the slot's request;
//   op % 4 == 2: the slot's code asked again (joins the pending request);
//   op % 4 == 3: cancelRequest of the slot's code.
// Properties checked besides the sanitizers: announced data have the
// request's length, progress never exceeds the total, and nothing is left
// pending once everything is aborted.

#include "device/CmdPacket.h"
#include "device/DataTransfer.h"
#include "device/ReqInfo.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct Kind
{
    QList<CmdCode> cmds;
    int length;
    bool force;
    bool write;
};

// Requests nobody waits for (reads without destination).
const Kind kBackground[] = {
    {{CmdReadParamBlock}, 12004, true, false},
    {{CmdReadSettings}, 96, true, false},
    {{CmdReadSubMic}, 168, true, false},
    {{CmdReadDeviceInfo}, 28, false, false},
    {{CmdReadSpeakerDelays, CmdSpeakerTestAltReply}, 48, false, false},
    {{CmdReadSweepResult, CmdSweepAltReply1, CmdSweepAltReply2}, 48, false, false},
};

// Requests with a waiting caller: writes of every form and a read with a
// destination.
const Kind kWaiting[] = {
    {{CmdWriteScene}, 11908, true, true},
    {{CmdUpgradeData}, 1001, true, true}, // image chunks, a partial last word
    {{CmdSetEqBand}, 48, false, true},
    {{CmdReadScenePair}, 1996, true, false},
};

constexpr int kCodeSlots = 8;

void check(bool condition, const char* what)
{
    if (!condition) {
        fprintf(stderr, "property violated: %s\n", what);
        abort();
    }
}

// One engine for the whole run: every input ends with nothing pending.
DataTransfer& transfer()
{
    static DataTransfer engine;
    return engine;
}

class Session
{
public:
    Session(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    void run()
    {
        QObject context;
        QObject::connect(&m_transfer, &DataTransfer::dataRecieved, &context,
                         [this](CmdCode cmd, const UCharBuffer& dat) {
                             check(dat.size() == expectedLength(cmd), "announced length");
                         });
        QObject::connect(&m_transfer, &DataTransfer::progressChanged, &context,
                         [](CmdCode, int cur, int total) {
                             check(cur >= 0 && cur <= total, "progress within the total");
                         });
        const uint8_t choice = take();
        for (int i = 0; i < 6; ++i) {
            if (choice & (1 << i))
                start(kBackground[i], i);
        }
        const int waiting = take();
        if (waiting >= 1 && waiting <= 4) {
            // The waiting caller's loop runs the operations, then everything
            // is aborted, which ends the wait.
            QTimer::singleShot(0, &m_transfer, [this] {
                feed();
                m_transfer.abortAll();
            });
            startWaiting(kWaiting[waiting - 1]);
        } else {
            feed();
        }
        m_transfer.abortAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        check(m_transfer.findChildren<ReqInfo*>().isEmpty(), "no request left");
    }

private:
    uint8_t take() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    // Length of the request last started under a code; a code asked again
    // without a length of its own (a join that found nothing pending) is a
    // zero-length read.
    int expectedLength(CmdCode cmd) const { return m_lengths.value(cmd, -1); }

    void start(const Kind& kind, int slot)
    {
        m_slots[slot] = kind.cmds.first();
        for (CmdCode code : kind.cmds)
            m_lengths.insert(code, kind.length);
        m_transfer.request(kind.cmds, {}, false, kind.length, nullptr, nullptr, kind.force, 1000);
    }

    void startWaiting(const Kind& kind)
    {
        m_slots[6] = kind.cmds.first();
        m_buffer.assign(size_t(kind.length), 0x5A);
        CmdCode answer = 0;
        m_transfer.request(kind.cmds, {}, kind.write, kind.length, m_buffer.data(), &answer,
                           kind.force, 1000);
    }

    ReqInfo* pendingRequest(CmdCode code)
    {
        // Requests that ended wait for their deferred deletion; the newest one
        // with the code is the pending one.
        const QList<ReqInfo*> requests = m_transfer.findChildren<ReqInfo*>();
        if (!m_transfer.isPending(code))
            return nullptr;
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if ((*it)->cmds.contains(code))
                return *it;
        }
        return nullptr;
    }

    void feed()
    {
        while (m_pos < m_size) {
            const uint8_t op = take();
            const CmdCode code = m_slots[take() % kCodeSlots];
            switch (op % 4) {
            case 0:
                answer(op, code);
                break;
            case 1:
                if (ReqInfo* req = pendingRequest(code))
                    emit req->reload();
                break;
            case 2:
                if (code) {
                    if (!m_transfer.isPending(code))
                        m_lengths.insert(code, 0);
                    m_transfer.request({code}, {}, false, 0, nullptr, nullptr, false, 1000);
                }
                break;
            case 3:
                m_transfer.cancelRequest(code);
                break;
            }
        }
    }

    void answer(uint8_t op, CmdCode code)
    {
        const size_t count = std::min<size_t>(kPacketSize, m_size - m_pos);
        UCharBuffer bytes(m_data + m_pos, m_data + m_pos + count);
        m_pos += count;
        if (bytes.size() == kPacketSize) {
            CmdPacket packet = CmdPacket::fromBytes(bytes);
            if (op & 0x10) {
                packet.cmd = code;
                if (op & 0x20) {
                    if (ReqInfo* req = pendingRequest(code))
                        packet.setPayloadWord(0, quint32(req->doneWords));
                }
            }
            if (op & 0x04)
                packet.seal();
            bytes = packet.toBytes();
        }
        const bool bad =
            (op & 0x08) || bytes.size() != kPacketSize || !verifyChecksum(bytes.constData());
        m_transfer.doDataRecieved(bytes, bad);
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    DataTransfer& m_transfer = transfer();
    CmdCode m_slots[kCodeSlots]{0, 0, 0, 0, 0, 0, 0, 0x12345678};
    std::vector<quint8> m_buffer;
    QHash<CmdCode, int> m_lengths;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Session(data, size).run();
    return 0;
}
