#pragma once

#include <QString>

// The one form in which the program names an output channel: "CH" and its
// number counted from 1 ("CH1" ... "CH12"). "CH" reads the same in every
// language, so the name is not translated.
QString channelName(int index);
