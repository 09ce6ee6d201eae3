/*
 * Turns a pointer offset into a step-snapped knob value through three stages: screen angle, folded
 * knob angle, then a linear range map. knobAngleOfValue runs the range map backwards.
 */
#include "ui/logic/KnobGeometry.h"

#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr double kSweep = 270.0;

} // namespace

double legacyRound(double x)
{
    if (x >= 0.0)
        return std::trunc(x + 0.5);
    // For x = -2.5, below is -3, so trunc(1.0) + -3 gives -2; subtracting below makes trunc work
    // on a non-negative number.
    const double below = std::trunc(x - 1);
    return std::trunc(x - below + 0.5) + below;
}

double knobScreenAngle(int dx, int dy)
{
    const double a =
        std::asin(dy / std::sqrt(double(dx) * dx + double(dy) * dy)) * kDegreesPerRadian;
    // Right of centre and below the axis wraps, so dx = 1, dy = -1 gives -45 + 360 = 315. Left of
    // centre mirrors, so dx = -1, dy = 0 gives 180.
    if (dx > 0)
        return dy < 0 ? a + 360.0 : a;
    return 180.0 - a;
}

double knobAngleFromScreen(double screenAngle)
{
    double alpha = screenAngle;
    if (alpha > 225.0 && alpha <= 270.0)
        alpha = 225.0;
    else if (alpha > 270.0 && alpha < 315.0)
        alpha = 315.0;
    // Screen 90 (straight up) gives knob angle 135, mid-sweep. Screen 315 gives -90, which wraps
    // to 270.
    const double theta = 225.0 - alpha;
    return theta < 0.0 ? theta + 360.0 : theta;
}

double knobValueAt(double knobAngle, double minimum, double maximum, double singleStep)
{
    const double exact = minimum + knobAngle * (maximum - minimum) / kSweep;
    // A step that does not advance leaves nothing to round to.
    if (!(singleStep > 0.0))
        return exact;
    // Angle 135 on 0..100 is exactly 50; step 3 snaps 16.67 to 17, giving 51.
    return singleStep * legacyRound(exact / singleStep);
}

double knobAngleOfValue(double value, double minimum, double maximum)
{
    if (maximum == minimum)
        return 0.0;
    return kSweep * (value - minimum) / (maximum - minimum);
}
