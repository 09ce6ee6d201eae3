#pragma once

#include <QObject>

#include <functional>

class AlignmentUndo;
class DataManager;
class DevManager;
class DSPDevice;
class EditHistory;
class EqFilterFiles;
class MementoManager;
class TuningSlots;

// The core's object graph, built in its start-up order: the model table holder
// (the process-wide one, created when there is none), the byte buffer type
// that crosses from the link's reader thread, the settings (created by the
// caller's function, because they belong to the application), the device
// controller (which looks for a connected amplifier at once), the crossover
// memory, the model facade, the edit history and its A/B slots, the EQ filter
// file operations and the alignment undo. Each object
// becomes the process-wide instance of its class when there is none. The
// program builds one inside SysManager; tests build one through their
// controller fixture.
class CoreServices : public QObject
{
    Q_OBJECT
public:
    using SettingsFactory = std::function<void(QObject* parent)>;

    explicit CoreServices(QObject* parent = nullptr, const SettingsFactory& createSettings = {});
    // Ends the facade, the memory and the controller in the reverse order.
    ~CoreServices() override;

    DevManager* devices() const { return m_devices; }
    DSPDevice* device() const { return m_device; }
    MementoManager* memory() const { return m_memory; }
    DataManager* model() const { return m_model; }
    EqFilterFiles* eqFilters() const { return m_eqFilters; }
    AlignmentUndo* alignment() const { return m_alignment; }
    EditHistory* history() const { return m_history; }
    TuningSlots* tuningSlots() const { return m_tuningSlots; }

private:
    DevManager* m_devices;
    DSPDevice* m_device = nullptr;
    MementoManager* m_memory = nullptr;
    DataManager* m_model = nullptr;
    EqFilterFiles* m_eqFilters = nullptr;
    AlignmentUndo* m_alignment = nullptr;
    EditHistory* m_history = nullptr;
    TuningSlots* m_tuningSlots = nullptr;
};
