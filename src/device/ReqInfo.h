#pragma once

#include "base/UCharBuffer.h"
#include "device/CmdCode.h"

#include <QList>
#include <QObject>
#include <QTimer>

class QEventLoop;

// One pending request of the transfer engine. Lives on the GUI thread from its
// creation until it completes, gives up, or is cancelled or aborted.
class ReqInfo : public QObject
{
    Q_OBJECT
public:
    explicit ReqInfo(QObject* parent = nullptr);

    QList<CmdCode> cmds;        // the first is sent; an answer with any of them belongs here
    UCharBuffer payload;        // request payload of a single-packet read
    UCharBuffer data;           // transfer buffer: what is written, or what has been read
    QEventLoop* loop = nullptr; // the waiting caller's loop while it runs
    QTimer timer;               // single-shot; its time-out emits reload()
    int timeoutMs = 0;          // 0 or negative: no timer
    int totalWords = 1;
    int doneWords = 0;
    CmdCode cmd = 0; // code of the last answer
    bool isWrite = false;
    bool chunked = false;
    int retries = 0; // repeats of the current packet since the last progress

    bool sent = false;          // the first packet has gone to the link...
    quint32 firstSequence = 0;  // ...with this sequence; earlier answers are not its own
    quint32 lastSequence = 0;   // sequence of the packet sent last
    bool armed = false;         // the link holds the next chunk's packet as a follow-up...
    quint32 armedSequence = 0;  // ...with this sequence...
    int armedOffset = 0;        // ...for this offset

    bool waits = false;     // a caller waits for the outcome
    bool ended = false;     // the waiting caller's outcome is decided
    bool succeeded = false; // ...and this is it

signals:
    void reload();
};
