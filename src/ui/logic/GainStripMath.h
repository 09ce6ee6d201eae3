#pragma once

// Value rules of the gain and delay strip, free of widgets: the linked move
// of a channel pair, the clamp before a write and which boxes a model shows.
namespace GainStripMath {

// The two values of a box: channel A (even index) and channel B (the next).
struct PairValues
{
    double a = 0.0;
    double b = 0.0;

    bool operator==(const PairValues&) const = default;
};

enum class Edited
{
    A,
    B
};

// The pair after the user set one channel to x. The partner moves by the same
// amount when linked and keeps its value otherwise. Both move from the values
// the box shows, so the caller keeps those (already clamped) as `shown`.
PairValues linkedEdit(PairValues shown, Edited edited, double x, bool linked);

// A value limited to a spin box range whose bounds are truncated to whole
// numbers first (the range a strip writes into).
double clampToWholeRange(double value, double minimum, double maximum);

// Whether box k (1-based, channels 2k-2 and 2k-1) is shown for a model with
// this many output channels: only while its channels exist.
bool boxShown(int box, int outputCount);

} // namespace GainStripMath
