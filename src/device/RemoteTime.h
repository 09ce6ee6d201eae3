#pragma once

#include <QString>

#include <optional>

// Milliseconds of an entry of the title bar's remote-time menu ("1s" .. "10s"):
// the text without its "s" letters, read as whole seconds. No value when the
// rest is not a decimal integer or its milliseconds do not fit an int.
std::optional<int> remoteMsOfEntry(const QString& text);
