#pragma once

#include <QRect>
#include <QSize>

#include <array>
#include <optional>

// Distances the map of the speaker test shows: 10 m reach from the centre pad
// to the map's margin.
constexpr double kMapMetres = 10.0;
// A reported distance beyond this is no measurement of a speaker in a car.
constexpr double kMaxPlausibleMetres = 100.0;
constexpr int kSpeakerChannels = 12;

// A distance reported by the amplifier when it can stand for a measurement:
// a number, not negative, not absurdly large.
std::optional<double> usableDistance(double metres);

// Layout of the speaker test box: a grid of 6 rows and 22 columns inside the
// margins, the level pad in the middle, and the speakers placed left (even
// channel indexes) or right (odd ones) of the pad at their distance.
struct SpeakerMap
{
    static constexpr int kRows = 6;
    static constexpr int kColumns = 22;

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    QRect pad;
    int rowHeight = 0;
    int columnWidth = 0;
    QSize speaker;

    static SpeakerMap forSize(QSize box, double sx, double sy);

    double pxPerMetre() const;
    // Where a channel's speaker sits for a distance in metres; distances
    // beyond the map's reach sit at its margin, a channel without a usable
    // distance against the pad.
    QRect speakerRect(int channel, double metres) const;
};

// Areas of a speaker result box: A channel tag and number, B delay, C
// distance, D polarity; left-column boxes order them A B C D from the left,
// right-column boxes D C B A.
struct StateBoxLayout
{
    QRect tag;
    QRect number;
    QRect delay;
    QRect delayUnit;
    QRect distance;
    QRect distanceUnit;
    QRect polarity;

    static StateBoxLayout forSize(QSize box, double sx, double sy, bool leftColumn);
};
