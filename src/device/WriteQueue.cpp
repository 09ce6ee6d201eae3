/*
 * Decides which parameter writes may be coalesced and keeps the pending writes in order.
 * writeTargetOf looks the command up in a fixed table and reads channel, band or source words from
 * the little-endian payload to name the record and place a write sets. push uses that target to
 * fold a non-waiting write into an earlier queued one, and otherwise appends it. The pump takes
 * items from the front with takeNext, may return an interrupted one with putBack, and empties the
 * queue with takeAll.
 */
#include "device/WriteQueue.h"

#include "params/DspParamStore.h"

#include <QtEndian>

#include <algorithm>

namespace {

// Where in its record a command's payload points (payload words, 32 bits).
enum class Address
{
    Whole,              // the whole record
    Channel,            // word 0 channel
    ChannelBand,        // word 0 channel, word 1 band
    Band,               // word 1 band (microphone EQ; word 0 is not a channel)
    ChannelSource,      // word 0 channel, word 5 input source
    ChannelSourceInput, // word 0 channel, word 2 input, word 5 input source
};

// Ties a command to the record it sets and to how its payload names the place in that record.
struct TargetRule
{
    CmdCode cmd;
    ParamRecord record;
    Address address;
};

// The parameter writes; a command missing here is never merged.
constexpr TargetRule kTargetRules[] = {
    {CmdSetInputPriority, ParamRecord::InputPriority, Address::Whole},
    {CmdSetRemoteMs, ParamRecord::RemoteMs, Address::Whole},
    {CmdSetInputSource, ParamRecord::InputSource, Address::Whole},
    {CmdSetInputRelays, ParamRecord::InputRelays, Address::Whole},
    {CmdSetInVolume, ParamRecord::Volumes, Address::Whole},
    {CmdSetOutVolume, ParamRecord::Volumes, Address::Whole},
    {CmdSetChannelOutput, ParamRecord::ChannelOutput, Address::Channel},
    {CmdSetSpeakerType, ParamRecord::SpeakerType, Address::Channel},
    {CmdSetEqBand, ParamRecord::ChannelFilter, Address::ChannelBand},
    {CmdSetHighPass, ParamRecord::ChannelFilter, Address::ChannelBand},
    {CmdSetLowPass, ParamRecord::ChannelFilter, Address::ChannelBand},
    {CmdSetMixMask, ParamRecord::MixMask, Address::ChannelSource},
    {CmdSetMixGain, ParamRecord::MixGain, Address::ChannelSourceInput},
    {CmdSetSubChannel, ParamRecord::SubChannel, Address::Whole},
    {CmdSetMic, ParamRecord::Mic, Address::Whole},
    {CmdSetMicEqBand, ParamRecord::MicEqBand, Address::Band},
};

// The number of 32-bit words a payload must hold before its address words can be read: word 5 for
// a mix entry means six words, so 24 bytes.
int wordsNeeded(Address address)
{
    switch (address) {
    case Address::Whole:
        return 0;
    case Address::Channel:
        return 1;
    case Address::ChannelBand:
    case Address::Band:
        return 2;
    case Address::ChannelSource:
    case Address::ChannelSourceInput:
        return 6;
    }
    return 0;
}

// Reads word n from byte offset 4*n; callers have already checked the payload length through
// wordsNeeded.
qint32 wordAt(const UCharBuffer& payload, int word)
{
    return qFromLittleEndian<qint32>(payload.constData() + 4 * word);
}

} // namespace

std::optional<WriteTarget> writeTargetOf(CmdCode cmd, const UCharBuffer& payload)
{
    const auto rule = std::find_if(std::begin(kTargetRules), std::end(kTargetRules),
                                   [cmd](const TargetRule& r) { return r.cmd == cmd; });
    // Unlisted commands and short payloads get no target: for example a 20-byte mix mask write,
    // below the 24 bytes needed, is never merged.
    if (rule == std::end(kTargetRules) || payload.size() < 4 * wordsNeeded(rule->address))
        return std::nullopt;
    WriteTarget target{cmd, rule->record};
    switch (rule->address) {
    case Address::Whole:
        break;
    case Address::Channel:
        target.channel = wordAt(payload, 0);
        break;
    case Address::ChannelBand:
        target.channel = wordAt(payload, 0);
        target.index = wordAt(payload, 1);
        break;
    case Address::Band:
        target.index = wordAt(payload, 1);
        break;
    case Address::ChannelSource:
        target.channel = wordAt(payload, 0);
        target.source = wordAt(payload, 5);
        break;
    case Address::ChannelSourceInput:
        target.channel = wordAt(payload, 0);
        target.source = wordAt(payload, 5);
        // The mix column comes from the parameter store, computed from the source and word 2, so
        // writes at different columns stay separate targets.
        target.index = DspParamStore::mixColumn(target.source, wordAt(payload, 2));
        break;
    }
    return target;
}

WriteQueue::Item WriteQueue::push(CmdCode cmd, const void* payload, int size, bool callerWaits)
{
    const auto* bytes = static_cast<const quint8*>(payload);
    UCharBuffer data(bytes, bytes + std::max(size, 0));
    // A waiting caller watches its own item's finished flag and result, so its write gets no
    // target: it is never merged, and nothing is merged into it.
    const std::optional<WriteTarget> target = callerWaits ? std::nullopt : writeTargetOf(cmd, data);
    if (target) {
        if (const Item waiting = mergeTarget(*target)) {
            // The earlier write keeps its place and its command and only takes the new payload;
            // the caller gets that earlier item back.
            waiting->payload = std::move(data);
            return waiting;
        }
    }
    auto item = Item::create();
    item->payload = std::move(data);
    item->cmd = cmd;
    item->target = target;
    m_items.append(item);
    return item;
}

// Looks back from the newest write: the first one that sets any of the
// target's fields, or must keep its place, decides.
WriteQueue::Item WriteQueue::mergeTarget(const WriteTarget& target) const
{
    for (auto it = m_items.crbegin(); it != m_items.crend(); ++it) {
        const Item& item = *it;
        if (!item->target)
            return {};
        if (item->target->hasSameFields(target))
            return *item->target == target && !item->handed ? item : Item();
    }
    return {};
}

WriteQueue::Item WriteQueue::takeNext()
{
    if (m_items.isEmpty())
        return {};
    Item item = m_items.takeFirst();
    item->handed = true;
    return item;
}

void WriteQueue::putBack(const Item& item)
{
    m_items.prepend(item);
}

QList<WriteQueue::Item> WriteQueue::takeAll()
{
    return std::exchange(m_items, {});
}
