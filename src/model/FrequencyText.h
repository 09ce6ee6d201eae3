#pragma once

#include <QString>

// A frequency as the program's texts show it: "800 Hz", "1 kHz", "1.5 kHz".
// Units read the same in every language.
QString frequencyText(double hz);
