#include "ui/logic/LayerInvalidation.h"

namespace LayerInvalidation {

// The simple drawing ignores the sample rate and the bypass (it draws the
// settings), the calculated one ignores the Q limits (the response takes the
// stored Q as it is).
Stale between(const Inputs& before, const Inputs& after)
{
    Stale stale;
    const bool drawnDifferently =
        before.pixels != after.pixels || before.calculated != after.calculated ||
        (after.calculated ? before.sampleRateHz != after.sampleRateHz
                          : before.qMin != after.qMin || before.qMax != after.qMax);
    if (drawnDifferently) {
        stale.everything = true;
        return stale;
    }
    bool sameChannelsShown = before.shown.size() == after.shown.size();
    for (int chn = 0; sameChannelsShown && chn < after.shown.size(); ++chn)
        sameChannelsShown = before.shown.at(chn).filters.isEmpty() == after.shown.at(chn).filters.isEmpty();
    if (!sameChannelsShown || before.selChannel != after.selChannel || before.selBand != after.selBand) {
        stale.wholePicture = true;
        return stale;
    }
    for (int chn = 0; chn < after.shown.size(); ++chn) {
        const Channel& was = before.shown.at(chn);
        const Channel& is = after.shown.at(chn);
        if (is.filters.isEmpty())
            continue;
        if (was.filters != is.filters || (after.calculated && was.eqBypassed != is.eqBypassed))
            stale.channels.append(chn);
    }
    return stale;
}

} // namespace LayerInvalidation
