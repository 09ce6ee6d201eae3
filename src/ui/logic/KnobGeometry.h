#pragma once

// Pointer and angle arithmetic of the rotary knob, kept free of widgets. The
// knob turns through 270 degrees, clockwise from the lower left (angle 0, the
// minimum) round the top to the lower right (angle 270, the maximum); the
// quarter at the bottom between the two ends is a dead zone.

// Rounds halves away from zero for positive numbers and keeps the historic
// rule for negative ones, int(x - int(x - 1) + 0.5) + int(x - 1), which rounds
// halves of negative numbers up (-2.5 gives -2). Works on doubles so that no
// value overflows an integer.
double legacyRound(double x);

// Screen angle of a pointer offset from the centre (dy grows upwards), counter-
// clockwise from the right, in [0, 360).
double knobScreenAngle(int dx, int dy);

// Knob angle of a screen angle: the dead zone is folded onto the nearer end.
double knobAngleFromScreen(double screenAngle);

// Value at a knob angle, rounded to a multiple of the step.
double knobValueAt(double knobAngle, double minimum, double maximum, double singleStep);

// Knob angle showing a value (0 for an empty range).
double knobAngleOfValue(double value, double minimum, double maximum);
