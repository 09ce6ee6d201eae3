#pragma once

#include "device/CmdCode.h"
#include "device/HidIoThread.h"

#include <optional>

// Builds the output reports and hands them to the link thread, which writes
// them. Used on the GUI thread.
class DataWriter
{
public:
    explicit DataWriter(HidIoThread* link) : m_link(link) {}

    // Builds the packet (counter, magic, code, data, checksum) and queues it.
    // More than 48 bytes of data: nothing is sent, false. The counter value is
    // used up in every case. The answer tells the link which answer belongs to
    // the packet (its codes and, for a chunk, its offset).
    bool sendCmd(CmdCode cmd, const void* data, int size, const LinkPacket& answer = {});
    // Queues one packet of at most 64 bytes as a 65-byte report (report number
    // 0 in front). True means queued, not delivered; null or empty data is a
    // successful no-op.
    bool writeData(const void* data, int size, const LinkPacket& answer = {});
    // The packet sendCmd would queue, for a follow-up; empty when the data do
    // not fit.
    static std::optional<LinkPacket> buildPacket(CmdCode cmd, const void* data, int size,
                                                 const LinkPacket& answer);
    // Sequence number of the last packet sendCmd queued.
    quint32 lastSequence() const { return m_lastSequence; }

private:
    HidIoThread* m_link;
    quint32 m_lastSequence = 0;
};
