/*
 * Checks a channel section field by field against one table of allowed values and turns the first
 * failure into translated text. fieldRanges says, for each Field, what may be stored.
 * channelPlaces lists, built once, where each field lies in a channel record and which band, row
 * or input its name needs. firstFaultyField walks those places for each checked channel: it reads
 * each word as i32 or f32 through valueAt and tests it with isAllowed. On the first failure it
 * builds a SceneFieldFault from fieldName and allowedText, and sceneFaultText renders that fault
 * as one line.
 */
#include "scenefile/SceneValueCheck.h"

#include "params/DspParamBlock.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace {

// This must equal the context string given to every QT_TRANSLATE_NOOP here, or translated() looks
// the extracted texts up under another context and finds none.
const char* const kContext = "SceneValueCheck";

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// Every value needs a row in fieldRanges(), because rangeOf has no fallback for a missing one.
enum class Field {
    Gain,
    Delay,
    Phase,
    Switch,
    Bypass,
    SpeakerType,
    AnalogMixGain,
    AnalogMixOn,
    StereoMixGain,
    StereoMixOn,
    BandOn,
    BandFreq,
    BandGain,
    BandQ,
    BandType,
    HighPassOrder,
    HighPassFreq,
    HighPassGain,
    HighPassQ,
    HighPassType,
    LowPassOrder,
    LowPassFreq,
    LowPassGain,
    LowPassQ,
    LowPassType,
};

// What a field may hold: the listed values only, or (with no list) any value
// from low to high, bounds included. Integer fields are stored as i32, all
// others as f32.
struct FieldRange
{
    Field field;
    const char* name; // "%1" is the band, row or input, "%2" the input of a row
    bool integer;
    double low;
    double high;
    // Choices are compared exactly, which works because every listed value (0, 1, 8, 9, 180) is
    // exact in f32 and a stored choice widens to the same double.
    QList<double> choices;
};

// The whole f32 range: only NaN and infinity are out.
constexpr double kAnyFinite = std::numeric_limits<float>::max();

// The one table of field ranges. Gains are in dB, delays in ms, frequencies in Hz; a
// crossover's "order" is its slope in steps of 6 dB per octave.
const QList<FieldRange>& fieldRanges()
{
    // The table is built once, on first use. A lower bound such as 0.1 still accepts a stored
    // 0.1f, which widens to 0.100000001490116, just above the double 0.1.
    static const QList<FieldRange> ranges = {
        {Field::Gain, QT_TRANSLATE_NOOP("SceneValueCheck", "gain"), false, -40, 6, {}},
        {Field::Delay, QT_TRANSLATE_NOOP("SceneValueCheck", "delay"), false, 0, 10, {}},
        {Field::Phase, QT_TRANSLATE_NOOP("SceneValueCheck", "phase"), false, 0, 0, {0, 180}},
        {Field::Switch, QT_TRANSLATE_NOOP("SceneValueCheck", "switch"), false, 0, 0, {0, 1}},
        {Field::Bypass, QT_TRANSLATE_NOOP("SceneValueCheck", "EQ bypass"), false, 0, 0, {0, 1}},
        {Field::SpeakerType, QT_TRANSLATE_NOOP("SceneValueCheck", "speaker type"), true, 0, 20, {}},
        {Field::AnalogMixGain, QT_TRANSLATE_NOOP("SceneValueCheck", "mix %1 input %2 gain"), false,
         -40, 0, {}},
        {Field::AnalogMixOn, QT_TRANSLATE_NOOP("SceneValueCheck", "mix %1 input %2 switch"), false,
         0, 0, {0, 1}},
        {Field::StereoMixGain,
         QT_TRANSLATE_NOOP("SceneValueCheck", "stereo mix %1 input %2 gain"), false, -40, 0, {}},
        {Field::StereoMixOn, QT_TRANSLATE_NOOP("SceneValueCheck", "stereo mix %1 input %2 switch"),
         false, 0, 0, {0, 1}},
        {Field::BandOn, QT_TRANSLATE_NOOP("SceneValueCheck", "EQ band %1 switch"), false, 0, 0,
         {0, 1}},
        {Field::BandFreq, QT_TRANSLATE_NOOP("SceneValueCheck", "EQ band %1 frequency"), false, 20,
         20000, {}},
        {Field::BandGain, QT_TRANSLATE_NOOP("SceneValueCheck", "EQ band %1 gain"), false, -20, 20,
         {}},
        {Field::BandQ, QT_TRANSLATE_NOOP("SceneValueCheck", "EQ band %1 Q"), false, 0.1, 20, {}},
        {Field::BandType, QT_TRANSLATE_NOOP("SceneValueCheck", "EQ band %1 type"), false, 0, 0,
         {0, 8, 9}},
        {Field::HighPassOrder, QT_TRANSLATE_NOOP("SceneValueCheck", "high-pass slope"), false, 0, 8,
         {}},
        {Field::HighPassFreq, QT_TRANSLATE_NOOP("SceneValueCheck", "high-pass frequency"), false,
         20, 20000, {}},
        {Field::HighPassGain, QT_TRANSLATE_NOOP("SceneValueCheck", "high-pass gain"), false, -20,
         20, {}},
        {Field::HighPassQ, QT_TRANSLATE_NOOP("SceneValueCheck", "high-pass Q"), false, 0.1, 20, {}},
        {Field::HighPassType, QT_TRANSLATE_NOOP("SceneValueCheck", "high-pass type"), false,
         -kAnyFinite, kAnyFinite, {}},
        {Field::LowPassOrder, QT_TRANSLATE_NOOP("SceneValueCheck", "low-pass slope"), false, 0, 8,
         {}},
        {Field::LowPassFreq, QT_TRANSLATE_NOOP("SceneValueCheck", "low-pass frequency"), false, 20,
         20000, {}},
        {Field::LowPassGain, QT_TRANSLATE_NOOP("SceneValueCheck", "low-pass gain"), false, -20, 20,
         {}},
        {Field::LowPassQ, QT_TRANSLATE_NOOP("SceneValueCheck", "low-pass Q"), false, 0.1, 20, {}},
        {Field::LowPassType, QT_TRANSLATE_NOOP("SceneValueCheck", "low-pass type"), false,
         -kAnyFinite, kAnyFinite, {}},
    };
    return ranges;
}

const FieldRange& rangeOf(Field field)
{
    for (const FieldRange& range : fieldRanges()) {
        if (range.field == field)
            return range;
    }
    Q_UNREACHABLE();
}

bool isAllowed(const FieldRange& range, double value)
{
    // NaN and infinity are refused first, so neither a choice list nor the bounds ever has to deal
    // with them.
    if (!std::isfinite(value))
        return false;
    if (!range.choices.isEmpty())
        return range.choices.contains(value);
    return value >= range.low && value <= range.high;
}

QString allowedText(const FieldRange& range)
{
    if (range.choices.isEmpty()) {
        // Only the two crossover type rows reach this bound, so those types are described as "any
        // number".
        if (range.high >= kAnyFinite)
            return translated(QT_TRANSLATE_NOOP("SceneValueCheck", "any number"));
        // Example: the EQ band Q row gives "0.1 to 20".
        return translated(QT_TRANSLATE_NOOP("SceneValueCheck", "%1 to %2"))
            .arg(range.low)
            .arg(range.high);
    }
    QStringList values;
    for (double value : range.choices)
        values.append(QString::number(value));
    // The last choice is split off for the "or": {0, 8, 9} gives "0, 8 or 9" and {0, 180} gives "0
    // or 180".
    const QString last = values.takeLast();
    return translated(QT_TRANSLATE_NOOP("SceneValueCheck", "%1 or %2"))
        .arg(values.join(QStringLiteral(", ")), last);
}

// One field of a channel record: where it lies and the numbers its name carries.
struct FieldPlace
{
    Field field;
    std::size_t offset;
    int first = 0;  // band, mix row (1-based), or unused
    int second = 0; // input of a mix row (1-based), or unused
};

void addFilterPlaces(QVector<FieldPlace>& places, int filter, const Field (&fields)[5], int number)
{
    // Example: filter 2 starts at offsetof(ChannelParams, filters) + 2 * sizeof(FilterParams). Its
    // five words are paired with fields in the order enable, freqHz, gainDb, q, type, so a
    // crossover's slope is the word stored as enable.
    const std::size_t base = offsetof(ChannelParams, filters) + filter * sizeof(FilterParams);
    const std::size_t offsets[5] = {offsetof(FilterParams, enable), offsetof(FilterParams, freqHz),
                                    offsetof(FilterParams, gainDb), offsetof(FilterParams, q),
                                    offsetof(FilterParams, type)};
    for (int i = 0; i < 5; ++i)
        places.append({fields[i], base + offsets[i], number});
}

// Every checked field of a channel record, in record order.
const QVector<FieldPlace>& channelPlaces()
{
    // The lambda builds the list once, on first call. The list order is also the checking order,
    // so it decides which of several faults is reported.
    static const QVector<FieldPlace> places = [] {
        QVector<FieldPlace> list = {
            {Field::Gain, offsetof(ChannelParams, gainDb)},
            {Field::Delay, offsetof(ChannelParams, delayMs)},
            {Field::Phase, offsetof(ChannelParams, phaseDeg)},
            {Field::Switch, offsetof(ChannelParams, channelSwitch)},
            {Field::Bypass, offsetof(ChannelParams, eqBypass)},
        };
        for (int row = 0; row < 2; ++row) {
            const std::size_t base = offsetof(ChannelParams, analogMix) + row * sizeof(AnalogMix);
            for (int input = 0; input < kMixInputs; ++input) {
                // Each input's gain and switch are 4-byte words side by side in arrays. Example:
                // row 0, input 2 lies 8 bytes past the row's gainDb and is named "mix 1 input 3
                // gain".
                list.append({Field::AnalogMixGain, base + offsetof(AnalogMix, gainDb) + 4 * input,
                             row + 1, input + 1});
                list.append({Field::AnalogMixOn, base + offsetof(AnalogMix, on) + 4 * input,
                             row + 1, input + 1});
            }
        }
        // Stereo mix rows have two inputs each, laid out the same way as the analog rows.
        for (int row = 0; row < kStereoMixRows; ++row) {
            const std::size_t base = offsetof(ChannelParams, stereoMix) + row * sizeof(StereoMix);
            for (int input = 0; input < 2; ++input) {
                list.append({Field::StereoMixGain, base + offsetof(StereoMix, gainDb) + 4 * input,
                              row + 1, input + 1});
                list.append({Field::StereoMixOn, base + offsetof(StereoMix, on) + 4 * input,
                             row + 1, input + 1});
            }
        }
        list.append({Field::SpeakerType, offsetof(ChannelParams, speakerType)});
        for (int band = 0; band < kEqBands; ++band) {
            addFilterPlaces(list, band,
                            {Field::BandOn, Field::BandFreq, Field::BandGain, Field::BandQ,
                             Field::BandType},
                            band + 1);
        }
        addFilterPlaces(list, kHighPassFilter,
                        {Field::HighPassOrder, Field::HighPassFreq, Field::HighPassGain,
                         Field::HighPassQ, Field::HighPassType},
                        0);
        addFilterPlaces(list, kLowPassFilter,
                        {Field::LowPassOrder, Field::LowPassFreq, Field::LowPassGain,
                         Field::LowPassQ, Field::LowPassType},
                        0);
        return list;
    }();
    return places;
}

double valueAt(const quint8* record, std::size_t offset, bool integer)
{
    if (integer) {
        // Copying into the wrapper avoids an unaligned read and converts from little endian on any
        // host.
        i32le word;
        std::memcpy(&word, record + offset, sizeof word);
        return double(qint32(word));
    }
    f32le word;
    std::memcpy(&word, record + offset, sizeof word);
    return double(float(word));
}

QString fieldName(const FieldPlace& place, const FieldRange& range)
{
    // arg fills the lowest-numbered placeholder, so first replaces %1 and second then replaces %2.
    // Names whose numbers are 0 get no arg call.
    QString name = translated(range.name);
    if (place.first > 0)
        name = name.arg(place.first);
    if (place.second > 0)
        name = name.arg(place.second);
    return name;
}

} // namespace

std::optional<SceneFieldFault> firstFaultyField(const UCharBuffer& section, int channels)
{
    if (section.size() != kChannelSectionSize)
        return std::nullopt;
    // Both limits apply: a count above kMaxOutputChannels still stops at the last record, and a
    // count of zero or below checks nothing.
    for (int ch = 0; ch < channels && ch < kMaxOutputChannels; ++ch) {
        const quint8* record = section.constData() + ch * sizeof(ChannelParams);
        for (const FieldPlace& place : channelPlaces()) {
            const FieldRange& range = rangeOf(place.field);
            const double value = valueAt(record, place.offset, range.integer);
            // The value text keeps 6 significant digits, so 123456.7 is shown as "123457".
            if (!isAllowed(range, value))
                return SceneFieldFault{ch, fieldName(place, range), QString::number(value, 'g', 6),
                                       allowedText(range)};
        }
    }
    return std::nullopt;
}

QString sceneFaultText(const SceneFieldFault& fault)
{
    // Example: channel 0 holding a gain of 12 gives "CH1 gain is 12, allowed: -40 to 6.". The
    // three-string arg fills %2, %3 and %4 after %1 has taken the channel.
    return translated(QT_TRANSLATE_NOOP("SceneValueCheck", "CH%1 %2 is %3, allowed: %4."))
        .arg(fault.channel + 1)
        .arg(fault.field, fault.value, fault.allowed);
}
