/*
 * Compares two parameter areas word by word over the tuning's byte ranges, copies chosen words
 * from one area to the other, and names changed words for display. differing yields the byte
 * offsets of the 4-byte words that differ, and copyValues copies exactly those words. nameAt sorts
 * an offset into the channel, settings or sub/microphone region by comparing it with the region
 * starts, and describe folds a list of offsets into one short phrase. The offsets are plain byte
 * positions in DspParamArea.
 */
#include "model/TuningValues.h"

#include "model/ChannelName.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

#include <cstddef>
#include <cstring>

namespace TuningValues {

namespace {

// Every compared value is one 4-byte word; offsets step by it, and a field's index within a record
// is the byte offset divided by it.
constexpr int kWord = 4;
// Start of the settings inside the area; nameAt reads offsets below it as channel values counted
// from byte 0, and offsets from it up to kSubMic as settings.
constexpr int kSettings = offsetof(DspParamArea, block) + offsetof(DspParamBlock, settings);
constexpr int kSubMic = offsetof(DspParamArea, subMic);

// Half-open byte range: `from` is included and `to` is not.
struct Range
{
    int from;
    int to; // one past the last byte
};

// The tuning's byte ranges of the area, ascending.
constexpr Range kRanges[] = {
    {0, int(offsetof(DspParamBlock, reserved))},
    {kSettings, kSettings + int(offsetof(DspSettings, reserved))},
    {kSettings + int(offsetof(DspSettings, inputPriority)),
     kSettings + int(offsetof(DspSettings, defaultScene))},
    {kSubMic + int(offsetof(SubMicParams, subOn)), kSubMic + int(offsetof(SubMicParams, reserved32))},
    {kSubMic + int(offsetof(SubMicParams, micMute)), int(sizeof(DspParamArea))},
};

// Uses the "TuningValues" context, the same one the QT_TRANSLATE_NOOP markers record, so the
// marked texts find their translations.
QString translated(const char* text)
{
    return QCoreApplication::translate("TuningValues", text);
}

// Fields of a filter record, in record order.
const char* const kFilterFields[] = {
    QT_TRANSLATE_NOOP("TuningValues", "switch"), QT_TRANSLATE_NOOP("TuningValues", "frequency"),
    QT_TRANSLATE_NOOP("TuningValues", "gain"), QT_TRANSLATE_NOOP("TuningValues", "Q"),
    QT_TRANSLATE_NOOP("TuningValues", "type")};

Name filterName(int channel, int band, int within)
{
    // `within` is the byte offset inside one FilterParams record, so the field index picks from
    // kFilterFields.
    const int field = within / kWord;
    if (band == kHighPassFilter || band == kLowPassFilter) {
        const QString item = band == kHighPassFilter
                                 ? translated(QT_TRANSLATE_NOOP("TuningValues", "high-pass"))
                                 : translated(QT_TRANSLATE_NOOP("TuningValues", "low-pass"));
        // A crossover's switch word is its slope.
        return {channel, item,
                field == 0 ? translated(QT_TRANSLATE_NOOP("TuningValues", "slope"))
                           : translated(kFilterFields[field])};
    }
    // Bands are numbered from 1 for display, so band index 2 is shown as "band 3".
    return {channel, translated(QT_TRANSLATE_NOOP("TuningValues", "band %1")).arg(band + 1),
            translated(kFilterFields[field])};
}

Name mixName(int channel, int input, bool on)
{
    return {channel, translated(QT_TRANSLATE_NOOP("TuningValues", "mix input %1")).arg(input + 1),
            on ? translated(QT_TRANSLATE_NOOP("TuningValues", "switch"))
               : translated(QT_TRANSLATE_NOOP("TuningValues", "gain"))};
}

Name channelValueName(int channel, int within)
{
    constexpr int analog = offsetof(ChannelParams, analogMix);
    constexpr int stereo = offsetof(ChannelParams, stereoMix);
    constexpr int speaker = offsetof(ChannelParams, speakerType);
    constexpr int filters = offsetof(ChannelParams, filters);
    static const char* const outputItems[] = {
        QT_TRANSLATE_NOOP("TuningValues", "gain"), QT_TRANSLATE_NOOP("TuningValues", "delay"),
        QT_TRANSLATE_NOOP("TuningValues", "phase"), QT_TRANSLATE_NOOP("TuningValues", "switch"),
        QT_TRANSLATE_NOOP("TuningValues", "EQ bypass")};
    if (within < analog)
        return {channel, translated(outputItems[within / kWord]), {}};
    if (within < stereo) {
        // Within one mix record the words before `on` are gains and the words from `on` onward are
        // switches; the input is the word's place within its half, so the first gain word and the
        // first switch word both name input 1.
        const int inRow = (within - analog) % int(sizeof(AnalogMix));
        const bool on = inRow >= int(offsetof(AnalogMix, on));
        return mixName(channel, (inRow % int(offsetof(AnalogMix, on))) / kWord, on);
    }
    if (within < speaker) {
        const int inRow = (within - stereo) % int(sizeof(StereoMix));
        const bool on = inRow >= int(offsetof(StereoMix, on));
        return mixName(channel, (inRow % int(offsetof(StereoMix, on))) / kWord, on);
    }
    // Every offset from speakerType up to the filters names the speaker type.
    if (within < filters)
        return {channel, translated(QT_TRANSLATE_NOOP("TuningValues", "speaker type")), {}};
    const int inFilters = within - filters;
    // Filter records follow one another: the quotient gives the band and the remainder gives the
    // byte inside the record.
    return filterName(channel, inFilters / int(sizeof(FilterParams)),
                      inFilters % int(sizeof(FilterParams)));
}

Name settingsName(int within)
{
    struct Entry
    {
        int offset;
        const char* item;
        const char* field;
    };
    static const Entry entries[] = {
        {offsetof(DspSettings, inVolDb), QT_TRANSLATE_NOOP("TuningValues", "input volume"), nullptr},
        {offsetof(DspSettings, outVolDb), QT_TRANSLATE_NOOP("TuningValues", "output volume"),
         nullptr},
        {offsetof(DspSettings, inVolSwitch), QT_TRANSLATE_NOOP("TuningValues", "input volume"),
         QT_TRANSLATE_NOOP("TuningValues", "switch")},
        {offsetof(DspSettings, outVolSwitch), QT_TRANSLATE_NOOP("TuningValues", "output volume"),
         QT_TRANSLATE_NOOP("TuningValues", "switch")},
        {offsetof(DspSettings, remoteMs), QT_TRANSLATE_NOOP("TuningValues", "remote time"), nullptr},
        {offsetof(DspSettings, inputPriority), QT_TRANSLATE_NOOP("TuningValues", "input priority"),
         nullptr},
        {offsetof(DspSettings, inputSource), QT_TRANSLATE_NOOP("TuningValues", "input source"),
         nullptr},
    };
    constexpr int relays = offsetof(DspSettings, inputRelay);
    // Relay words run from inputRelay up to remoteMs, one word per relay, numbered from 1.
    if (within >= relays && within < int(offsetof(DspSettings, remoteMs)))
        return {-1, translated(QT_TRANSLATE_NOOP("TuningValues", "relay %1"))
                        .arg((within - relays) / kWord + 1),
                {}};
    for (const Entry& entry : entries) {
        if (entry.offset == within)
            return {-1, translated(entry.item), entry.field ? translated(entry.field) : QString()};
    }
    // An offset that matches no entry gives an empty Name.
    return {};
}

Name subMicName(int within)
{
    constexpr int micEq = offsetof(SubMicParams, micEq);
    // The microphone EQ records run from micEq onward, and the band and field come from quotient
    // and remainder as with the channel filters.
    if (within >= micEq) {
        const int band = (within - micEq) / int(sizeof(FilterParams));
        const int field = (within - micEq) % int(sizeof(FilterParams)) / kWord;
        return {-1,
                translated(QT_TRANSLATE_NOOP("TuningValues", "microphone EQ band %1")).arg(band + 1),
                translated(kFilterFields[field])};
    }
    struct Entry
    {
        int offset;
        const char* item;
        const char* field;
    };
    static const Entry entries[] = {
        {offsetof(SubMicParams, subOn), QT_TRANSLATE_NOOP("TuningValues", "sub channel"),
         QT_TRANSLATE_NOOP("TuningValues", "switch")},
        {offsetof(SubMicParams, subSource), QT_TRANSLATE_NOOP("TuningValues", "sub channel"),
         QT_TRANSLATE_NOOP("TuningValues", "source")},
        {offsetof(SubMicParams, subGain), QT_TRANSLATE_NOOP("TuningValues", "sub channel"),
         QT_TRANSLATE_NOOP("TuningValues", "gain")},
        {offsetof(SubMicParams, micMute), QT_TRANSLATE_NOOP("TuningValues", "microphone"),
         QT_TRANSLATE_NOOP("TuningValues", "switch")},
        {offsetof(SubMicParams, micVolume), QT_TRANSLATE_NOOP("TuningValues", "microphone"),
         QT_TRANSLATE_NOOP("TuningValues", "volume")},
        {offsetof(SubMicParams, micEcho), QT_TRANSLATE_NOOP("TuningValues", "microphone"),
         QT_TRANSLATE_NOOP("TuningValues", "echo")},
        {offsetof(SubMicParams, micTreble), QT_TRANSLATE_NOOP("TuningValues", "microphone"),
         QT_TRANSLATE_NOOP("TuningValues", "treble")},
        {offsetof(SubMicParams, micBass), QT_TRANSLATE_NOOP("TuningValues", "microphone"),
         QT_TRANSLATE_NOOP("TuningValues", "bass")},
    };
    for (const Entry& entry : entries) {
        if (entry.offset == within)
            return {-1, translated(entry.item), translated(entry.field)};
    }
    // The reserved bytes the sub channel command carries along.
    return {-1, translated(QT_TRANSLATE_NOOP("TuningValues", "sub channel")), {}};
}

} // namespace

// Only bytes inside kRanges are compared, so reserved bytes and the default scene never count as
// differing.
QList<int> differing(const DspParamArea& a, const DspParamArea& b)
{
    const auto* bytesA = reinterpret_cast<const quint8*>(&a);
    const auto* bytesB = reinterpret_cast<const quint8*>(&b);
    QList<int> offsets;
    for (const Range& range : kRanges) {
        // Each range is walked in whole words from its start.
        for (int at = range.from; at < range.to; at += kWord) {
            if (std::memcmp(bytesA + at, bytesB + at, kWord) != 0)
                offsets.append(at);
        }
    }
    return offsets;
}

// Copies one word at each offset; the offsets must be word starts inside the area, as differing
// yields them.
void copyValues(DspParamArea& to, const DspParamArea& from, const QList<int>& offsets)
{
    for (int at : offsets) {
        std::memcpy(reinterpret_cast<quint8*>(&to) + at,
                    reinterpret_cast<const quint8*>(&from) + at, kWord);
    }
}

Name nameAt(int offset)
{
    // The regions are tested from the last one down: sub/microphone, then settings, then the
    // channel sections.
    if (offset >= kSubMic)
        return subMicName(offset - kSubMic);
    if (offset >= kSettings)
        return settingsName(offset - kSettings);
    // Example: an offset of two ChannelParams sizes plus 4 is channel index 2, output word 1,
    // which is "delay".
    return channelValueName(offset / int(sizeof(ChannelParams)),
                            offset % int(sizeof(ChannelParams)));
}

QString describe(const QList<int>& offsets)
{
    if (offsets.isEmpty())
        return {};
    // Channels in order of first appearance, without duplicates; -1 stands for a value outside any
    // channel.
    QList<int> channels;
    QSet<QString> items;
    QSet<QString> fields;
    for (int offset : offsets) {
        const Name name = nameAt(offset);
        if (!channels.contains(name.channel))
            channels.append(name.channel);
        items.insert(name.item);
        fields.insert(name.field);
    }
    // Several items, or channel values mixed with values outside any channel, fall back to a
    // count: a changed gain and a changed delay give "2 values".
    if (items.size() != 1 || (channels.size() > 1 && channels.contains(-1)))
        return translated(QT_TRANSLATE_NOOP("TuningValues", "%1 values")).arg(offsets.size());
    QString what = *items.cbegin();
    // The field is named only when every offset shares one non-empty field; band 3's gain and Q
    // together give just "band 3".
    if (fields.size() == 1 && !fields.cbegin()->isEmpty())
        what = translated(QT_TRANSLATE_NOOP("TuningValues", "%1 %2")).arg(what, *fields.cbegin());
    // Values outside any channel need no place before them.
    if (channels.first() < 0)
        return what;
    constexpr int kNamedChannels = 3;
    QString where;
    // More than three channels are counted, as in "5 channels"; up to three are named in ascending
    // channel order.
    if (channels.size() > kNamedChannels) {
        where = translated(QT_TRANSLATE_NOOP("TuningValues", "%1 channels")).arg(channels.size());
    } else {
        std::sort(channels.begin(), channels.end());
        QStringList names;
        for (int channel : channels)
            names.append(channelName(channel));
        where = names.join(QStringLiteral(", "));
    }
    // The place goes first and then the value, as in "<channel names> band 3 gain".
    return translated(QT_TRANSLATE_NOOP("TuningValues", "%1 %2")).arg(where, what);
}

} // namespace TuningValues
