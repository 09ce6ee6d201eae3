#pragma once

// The EQ editing types, as the settings store them: parametric bands move in
// frequency, gain and Q; graphic bands keep their frequency (and a drag or a
// reset keeps their Q).
constexpr int kParametricEq = 0;
constexpr int kGraphicEq = 1;

// One EQ band of an output channel as a whole: what its filter record holds.
struct EqBand
{
    // Stored filter type codes of the EQ bands.
    enum Type
    {
        Peak = 0,
        AllPass2 = 8,
        AllPass1 = 9
    };

    int freqHz = 1000;
    double gainDb = 0.0;
    double q = 1.0;
    int type = Peak;
    bool on = true;

    // Equal as the amplifier stores them (single precision).
    bool sameAs(const EqBand& other) const
    {
        return freqHz == other.freqHz && float(gainDb) == float(other.gainDb) &&
               float(q) == float(other.q) && type == other.type && on == other.on;
    }
};
