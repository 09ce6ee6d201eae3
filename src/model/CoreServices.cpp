/*
 * Builds the core objects in a fixed order, each with this object as parent, and deletes them in
 * reverse order.
 */
#include "model/CoreServices.h"

#include "base/UCharBuffer.h"
#include "device/DSPDevice.h"
#include "device/DevManager.h"
#include "model/AlignmentUndo.h"
#include "model/DataManager.h"
#include "model/EditHistory.h"
#include "model/EqFilterFiles.h"
#include "model/MementoManager.h"
#include "model/TuningSlots.h"

// The order matters because the model takes the controller, the history takes both, and the slots
// take the history. A null settings function skips the settings step.
CoreServices::CoreServices(QObject* parent, const SettingsFactory& createSettings)
    : QObject(parent), m_devices(DevManager::create())
{
    registerUCharBufferType();
    if (createSettings)
        createSettings(this);
    m_device = new DSPDevice(this);
    m_memory = new MementoManager(this);
    m_model = new DataManager(this, m_device);
    m_history = new EditHistory(m_device, m_model, this);
    m_tuningSlots = new TuningSlots(m_device, m_model, m_history, this);
    m_eqFilters = new EqFilterFiles(m_model, this);
    m_alignment = new AlignmentUndo(m_model, this);
}

// Deleting a child removes it from its Qt parent, so QObject cleanup does not delete these a
// second time.
CoreServices::~CoreServices()
{
    delete m_alignment;
    delete m_eqFilters;
    delete m_tuningSlots;
    delete m_history;
    delete m_model;
    delete m_memory;
    delete m_device;
}
