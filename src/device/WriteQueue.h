#pragma once

#include "base/UCharBuffer.h"
#include "device/CmdCode.h"

#include <QList>
#include <QSharedPointer>

#include <optional>

// The record of the amplifier's parameters that a parameter write sets.
// Both volume commands carry the one volume record; the three filter
// commands set the filter slots of a channel.
enum class ParamRecord
{
    InputPriority,
    RemoteMs,
    InputSource,
    InputRelays,
    Volumes,
    ChannelOutput,
    SpeakerType,
    ChannelFilter,
    MixMask,
    MixGain,
    SubChannel,
    Mic,
    MicEqBand,
};

// What a parameter write sets: its command, the record, and where in the
// record (channel, band or input column, input source; -1 where the command
// carries the whole record). Writes of one target set the same fields. Writes
// through different commands at the same record and place set those fields
// each in its own way; all other writes set disjoint fields.
struct WriteTarget
{
    CmdCode cmd = 0;
    ParamRecord record = ParamRecord::InputPriority;
    qint32 channel = -1;
    qint32 index = -1;
    qint32 source = -1;

    bool operator==(const WriteTarget&) const = default;
    bool hasSameFields(const WriteTarget& other) const
    {
        return record == other.record && channel == other.channel && index == other.index &&
               source == other.source;
    }
};

// The target of a parameter write; none for every other command (scene and
// firmware operations, factory reset, measurements, reads, chunked
// transfers) and for a payload too short for its command.
std::optional<WriteTarget> writeTargetOf(CmdCode cmd, const UCharBuffer& payload);

// One single-packet write on its way to the amplifier.
struct QueuedWrite
{
    UCharBuffer payload;
    CmdCode cmd = 0;
    // Set while later writes may be merged into this one: a parameter write
    // whose caller does not wait for its answer.
    std::optional<WriteTarget> target;
    bool handed = false;   // given to the link (at least once)
    bool finished = false; // acknowledged, given up or dropped
    bool result = false;   // acknowledged
};

// The writes waiting for the link, oldest first, with the coalescing rule:
// a parameter write nobody waits for replaces the payload of the latest
// waiting write for the same target, provided that write was never handed to
// the link and nothing that must keep its place lies between them (a write
// whose caller waits, any command that is not a parameter write, or a write
// setting the same fields through another command). Writes for different
// targets keep their order; only intermediate values are skipped, so the
// amplifier ends in the state of the last write of every target.
class WriteQueue
{
public:
    using Item = QSharedPointer<QueuedWrite>;

    // Queues a write (or merges it as above); returns the item that carries it.
    Item push(CmdCode cmd, const void* payload, int size, bool callerWaits);
    // The oldest write, marked as handed to the link; null when none waits.
    Item takeNext();
    // Puts a handed write back in front (it was interrupted and is sent again).
    void putBack(const Item& item);
    // Empties the queue, returning what was waiting.
    QList<Item> takeAll();

    bool isEmpty() const { return m_items.isEmpty(); }
    int size() const { return int(m_items.size()); }

private:
    Item mergeTarget(const WriteTarget& target) const;

    QList<Item> m_items;
};
