/*
 * Builds, parses and serializes the 64-byte command packet. request() fills the header fields and
 * payload, then seal() serializes the packet with toBytes() and stores computeChecksum() of those
 * bytes. fromBytes() reads the four little-endian header words at offsets 0, 4, 8 and 12 and the
 * payload from offset 16. ChunkHeader reads and writes payload words 0 and 1.
 */
#include "device/CmdPacket.h"

#include <QtEndian>

#include <atomic>
#include <cstring>

namespace {

// Starts at 1, so the first takePacketSequence() returns 1; unsigned fetch_add wraps to 0 after
// 0xFFFFFFFF.
std::atomic<quint32> g_packetCounter{1};

quint32 wordAt(const quint8* bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

} // namespace

CmdPacket CmdPacket::request(quint32 sequence, CmdCode cmd, const void* data, int size)
{
    CmdPacket packet;
    packet.sequence = sequence;
    packet.magic = kPacketMagic;
    packet.cmd = cmd;
    if (data && size > 0)
        std::memcpy(packet.payload.data(), data, qMin(size, kPayloadSize));
    packet.seal();
    return packet;
}

CmdPacket CmdPacket::fromBytes(const UCharBuffer& bytes)
{
    // A zero-filled copy, so a short buffer reads as zero beyond its end: a 20-byte buffer gives
    // full header words and only 4 payload bytes from the buffer.
    std::array<quint8, kPacketSize> raw{};
    std::memcpy(raw.data(), bytes.constData(), qMin<qsizetype>(bytes.size(), kPacketSize));
    CmdPacket packet;
    packet.sequence = wordAt(raw.data());
    packet.magic = wordAt(raw.data() + 4);
    packet.checksum = wordAt(raw.data() + 8);
    packet.cmd = wordAt(raw.data() + 12);
    std::memcpy(packet.payload.data(), raw.data() + 16, kPayloadSize);
    return packet;
}

UCharBuffer CmdPacket::toBytes() const
{
    UCharBuffer bytes(kPacketSize, 0);
    quint8* raw = bytes.data();
    qToLittleEndian(sequence, raw);
    qToLittleEndian(magic, raw + 4);
    qToLittleEndian(checksum, raw + 8);
    qToLittleEndian(cmd, raw + 12);
    std::memcpy(raw + 16, payload.data(), kPayloadSize);
    return bytes;
}

quint32 CmdPacket::payloadWord(int index) const
{
    Q_ASSERT(index >= 0 && index < kPayloadSize / 4);
    return wordAt(payload.data() + 4 * index);
}

void CmdPacket::setPayloadWord(int index, quint32 value)
{
    Q_ASSERT(index >= 0 && index < kPayloadSize / 4);
    qToLittleEndian(value, payload.data() + 4 * index);
}

void CmdPacket::seal()
{
    // computeChecksum skips offset 8, so the checksum field's previous value does not change the
    // result.
    checksum = computeChecksum(toBytes().constData());
}

ChunkHeader ChunkHeader::of(const CmdPacket& packet)
{
    return {packet.payloadWord(0), packet.payloadWord(1)};
}

void ChunkHeader::writeTo(CmdPacket& packet) const
{
    packet.setPayloadWord(0, offsetWords);
    packet.setPayloadWord(1, countWords);
}

quint32 computeChecksum(const quint8* packet)
{
    quint32 sum = wordAt(packet + 4); // magic
    // Offsets 12 to 60 cover cmd and the twelve payload words.
    for (int offset = 12; offset < kPacketSize; offset += 4)
        sum += wordAt(packet + offset);
    return sum;
}

bool verifyChecksum(const quint8* packet)
{
    const quint32 sum = computeChecksum(packet);
    // A zero sum fails even when the field is also zero.
    return sum != 0 && sum == wordAt(packet + 8);
}

int transferWords(int lengthBytes)
{
    // Rounds up to whole words: 5 bytes gives (5 + 3) / 4 = 2, and 0 or a negative length gives 1;
    // widening to qint64 keeps the +3 from overflowing near INT_MAX.
    return qMax(1, static_cast<int>((qint64(qMax(lengthBytes, 0)) + 3) / 4));
}

quint32 takePacketSequence()
{
    // fetch_add returns the value from before the increment.
    return g_packetCounter.fetch_add(1);
}
