#pragma once

#include "base/UCharBuffer.h"
#include "device/CmdCode.h"

#include <array>

// Sizes of the 64-byte command packet, its HID report framing and its two
// payload forms. All multi-byte fields are little-endian.
constexpr int kPacketSize = 64;
constexpr int kReportSize = 65; // report number 0 in front of the packet
constexpr int kPayloadSize = 48;
constexpr quint32 kPacketMagic = 0xBEEFFEE3;

// Chunked payload: offsetWords, countWords, then up to ten data words.
constexpr int kChunkHeaderSize = 8;
constexpr int kChunkDataSize = 40;
constexpr int kChunkWords = 10;
constexpr int kImageChunkWords = 8;      // the image-data commands carry 8 words...
constexpr int kImageTotalWordIndex = 10; // ...and the image's total words in payload word 10

// One packet, the same layout for requests and answers:
// sequence, magic, checksum, cmd, 48-byte payload.
struct CmdPacket
{
    quint32 sequence = 0;
    quint32 magic = 0;
    quint32 checksum = 0;
    CmdCode cmd = 0;
    std::array<quint8, kPayloadSize> payload{};

    // A request: counter value, magic, code, the data at the start of the
    // payload (at most 48 bytes, the rest zero) and the checksum.
    static CmdPacket request(quint32 sequence, CmdCode cmd, const void* data, int size);
    // The 64 bytes parsed; missing bytes read as zero, extra bytes are ignored.
    static CmdPacket fromBytes(const UCharBuffer& bytes);
    UCharBuffer toBytes() const;

    quint32 payloadWord(int index) const;
    void setPayloadWord(int index, quint32 value);
    // Fills in the checksum of the current contents.
    void seal();
};

// Header of a chunked payload.
struct ChunkHeader
{
    quint32 offsetWords = 0; // first word carried or wanted
    quint32 countWords = 0;  // words carried, wanted or accepted

    static ChunkHeader of(const CmdPacket& packet);
    void writeTo(CmdPacket& packet) const;
};

// The checksum of a 64-byte packet: the 32-bit sum of its fourteen words other
// than the sequence (offset 0) and the checksum itself (offset 8).
quint32 computeChecksum(const quint8* packet);
// A packet is accepted when its checksum field equals the computed sum and that
// sum is not zero.
bool verifyChecksum(const quint8* packet);

// Number of 32-bit words that hold a transfer of the given byte length; at
// least one.
int transferWords(int lengthBytes);

// The process-wide packet counter: returns the current value and counts on. It
// starts at 1 and wraps at 2^32; every packet build attempt takes one value.
quint32 takePacketSequence();
