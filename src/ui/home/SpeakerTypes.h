#pragma once

#include <QString>

// Speaker-type codes of an output channel (its "speakerType"): 0 = not used,
// 1..20 the speaker positions. Names are shown through the translation layer.
constexpr int kSpeakerTypeSub1 = 17;
constexpr int kSpeakerTypeSub2 = 18;
constexpr int kSpeakerTypeMax = 20;

// The untranslated name of a code (context "OutputConfigBox"); "NOTUSED" for
// any code outside 0..20.
const char* speakerTypeSourceName(int code);

// The translated name of a code.
QString speakerTypeName(int code);
