#pragma once

#include <QObject>

// The run's debug mode flag. The settings object and the main window's typed
// keys set it; lower layers (the firmware name check) read it here without
// knowing the settings object.
namespace DebugMode {
bool isOn();
// Stores the flag and announces it through notifier(), also when it stays the same.
void set(bool on);

// Announces every set().
class Notifier : public QObject
{
    Q_OBJECT
signals:
    void changed();
};
Notifier* notifier();
} // namespace DebugMode
