#pragma once

class QCoreApplication;

// Where the start-up spends its time: marks printed under the logging category
// "plim.startup" (quiet unless enabled, e.g. QT_LOGGING_RULES="plim.startup.debug=true"),
// each with the milliseconds since the trace began, and one when the first
// window is exposed on the screen. bench/startup.sh reads the last one.
namespace StartupTrace {

// Starts the clock; main() calls it first.
void begin();
// Prints a mark for a finished step.
void mark(const char* step);
// Prints "first window exposed" once, when the first top-level window of
// the application is exposed.
void watchFirstWindow(QCoreApplication* app);

} // namespace StartupTrace
