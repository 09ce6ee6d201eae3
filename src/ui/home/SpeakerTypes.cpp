/*
 * Maps a speaker-type code to its display name, first as the untranslated source string, then
 * translated. Every code outside 0..20 falls back to the entry for code 0.
 */
#include "ui/home/SpeakerTypes.h"

#include <QCoreApplication>

#include <array>

namespace {

// Indexed by code. Code 9 is the second centre speaker and code 10 the first.
constexpr std::array<const char*, kSpeakerTypeMax + 1> kNames = {
    QT_TRANSLATE_NOOP("OutputConfigBox", "NOTUSED"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "FL FULL"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "FR FULL"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "FL TW"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "FR TW"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "FL MR"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "FR MR"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "FL WF"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "FR WF"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "CENTER2"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "CENTER1"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "RL TW"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "RR TW"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "RL MR"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "RR MR"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "RL WF"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "RR WF"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "SUB1"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "SUB2"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "RL FULL"),
    QT_TRANSLATE_NOOP("OutputConfigBox", "RR FULL"),
};

} // namespace

const char* speakerTypeSourceName(int code)
{
    if (code < 0 || code > kSpeakerTypeMax)
        return kNames[0];
    return kNames[code];
}

QString speakerTypeName(int code)
{
    // Uses the same context the names are marked with through QT_TRANSLATE_NOOP, so the lookup
    // finds the extracted translations.
    return QCoreApplication::translate("OutputConfigBox", speakerTypeSourceName(code));
}
