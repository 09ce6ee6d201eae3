/*
 * Turns command data into output reports and queues them on the link thread. A request packet gets
 * a fresh sequence number and is serialized, then placed one byte into a zeroed report. It is
 * tagged with the answer description the link uses to match replies.
 */
#include "device/DataWriter.h"

#include "base/Logging.h"
#include "device/CmdPacket.h"

#include <cstring>

namespace {

UCharBuffer reportOf(const void* data, int size)
{
    UCharBuffer report(kReportSize, 0);
    std::memcpy(report.data() + 1, data, size_t(size));
    return report;
}

} // namespace

std::optional<LinkPacket> DataWriter::buildPacket(CmdCode cmd, const void* data, int size,
                                                  const LinkPacket& answer)
{
    const quint32 sequence = takePacketSequence();
    if (size > kPayloadSize) {
        qCDebug(lcTransfer, "sendCmd(): data size(%d) too long, max bytes:%d !!!", size,
                kPayloadSize);
        return std::nullopt;
    }
    const UCharBuffer bytes = CmdPacket::request(sequence, cmd, data, size).toBytes();
    // Starting from the answer keeps its codes and chunk offset for the link's matching; only the
    // report and sequence are filled in here.
    LinkPacket packet = answer;
    packet.report = reportOf(bytes.constData(), int(bytes.size()));
    packet.sequence = sequence;
    return packet;
}

bool DataWriter::sendCmd(CmdCode cmd, const void* data, int size, const LinkPacket& answer)
{
    const std::optional<LinkPacket> packet = buildPacket(cmd, data, size, answer);
    if (!packet)
        return false;
    // Recorded only after a packet was built, so a rejected command leaves lastSequence() at the
    // previous packet's number.
    m_lastSequence = packet->sequence;
    m_link->send(*packet);
    return true;
}

bool DataWriter::writeData(const void* data, int size, const LinkPacket& answer)
{
    if (!data || size <= 0)
        return true;
    if (size > kPacketSize) {
        qCDebug(lcTransfer, "DSPDevice::writeData(): size(%d) > 64 !!!", size);
        return false;
    }
    LinkPacket packet = answer;
    packet.report = reportOf(data, size);
    m_link->send(packet);
    return true;
}
