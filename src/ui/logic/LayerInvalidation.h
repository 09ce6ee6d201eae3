#pragma once

#include "ui/logic/EqDisplayMath.h"

#include <QSize>
#include <QVector>

// Which parts of the response display's kept picture a change makes stale.
// The picture is composed of the axes, one layer per shown channel (its curve
// and area) and each channel's handles between the layers; a drag changes one
// group's filters and should renew only those channels' layers and the pixels
// they and their handles cover.
namespace LayerInvalidation {

// What a channel's curve is drawn from.
struct Channel
{
    EqDisplayMath::Filters filters;
    bool eqBypassed = false;

    bool operator==(const Channel&) const = default;
};

// Everything a painted picture depends on besides language and scale (whose
// changes drop the picture outright).
struct Inputs
{
    QSize pixels;
    bool calculated = true;
    QVector<Channel> shown; // one per channel of the model; empty filters: hidden
    int selChannel = -1;
    int selBand = -1;
    double qMin = 0.0;
    double qMax = 0.0;
    double sampleRateHz = 0.0;

    bool operator==(const Inputs&) const = default;
};

struct Stale
{
    // Every layer, the axes and the whole picture are painted again.
    bool everything = false;
    // The layers are kept where their channel did not change, but the whole
    // picture is composed again (a channel shown or hidden, another pick).
    bool wholePicture = false;
    // Channels whose layer and handles changed: only these layers are painted
    // again, and only the pixels they and their handles cover before and
    // after are composed again.
    QVector<int> channels;

    bool operator==(const Stale&) const = default;
};

Stale between(const Inputs& before, const Inputs& after);

} // namespace LayerInvalidation
