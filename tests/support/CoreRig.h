#pragma once

// The program's core (CoreServices: controller, crossover memory, model
// facade) working against one simulated amplifier through the real HID backend
// seam and link thread; no widgets. The core's tests and benchmarks use it.
// The fixture keeps its own model table holder, so that every test starts
// from the default one.

#include "base/Timing.h"
#include "device/CmdCode.h"
#include "device/DSPDevice.h"
#include "device/DataTransfer.h"
#include "device/DevManager.h"
#include "device/HidBackend.h"
#include "device/ModelTable.h"
#include "model/CoreServices.h"
#include "model/DataManager.h"
#include "model/MementoManager.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

class CoreRig
{
public:
    static constexpr int kWaitMs = 20000;

    // The load steps follow each other at fixed intervals and each aborts what
    // is still pending, and writes give up after their time-outs: a scale
    // that leaves these intervals some room keeps a busy machine from
    // reordering the sequence.
    static constexpr double kTimeScale = 0.1;

    // A benchmark passes the time scale 1 to measure real waits.
    explicit CoreRig(const SimAmplifier::Config& config = SimAmplifier::Config(),
                     double timeScale = kTimeScale)
        : amplifier(config)
    {
        Timing::setScale(timeScale);
        port = backend.attach(&amplifier);
        backend.unplug(port);
        HidBackend::install(&backend);
    }

    ~CoreRig()
    {
        core.reset();
        HidBackend::install(nullptr);
    }

    static SimAmplifier::Config config(int pid, quint32 model = ModelTable::kKestaM)
    {
        SimAmplifier::Config config;
        config.productId = pid;
        config.modelCode = model;
        return config;
    }

    // Builds the core (the controller looks for the amplifier at once).
    void start()
    {
        core = std::make_unique<CoreServices>();
        device = core->device();
        memento = core->memory();
        data = core->model();
    }

    void plug() { backend.plug(port); }
    void unplug() { backend.unplug(port); }

    // Starts with the amplifier plugged in and waits until the whole load
    // sequence (block, device information, sub/mic record, product name) is done.
    bool startConnected()
    {
        plug();
        start();
        return waitForLoadSequence();
    }

    // Waits for the block, then for the product name read that ends the
    // sequence of timed loads.
    bool waitForLoadSequence()
    {
        QSignalSpy loaded(device, &DSPDevice::dspParaLoaded);
        if (!loaded.wait(kWaitMs))
            return false;
        QSignalSpy nameLoaded(device, &DSPDevice::modeInfoLoaded);
        return nameLoaded.wait(kWaitMs);
    }

    // Codes of the request packets the amplifier received, oldest first.
    QList<CmdCode> receivedCodes() const
    {
        QList<CmdCode> codes;
        for (const CmdPacket& packet : backend.received(port))
            codes.append(packet.cmd);
        return codes;
    }

    // The received packets of one code.
    QList<CmdPacket> receivedOf(CmdCode cmd) const
    {
        QList<CmdPacket> packets;
        for (const CmdPacket& packet : backend.received(port)) {
            if (packet.cmd == cmd)
                packets.append(packet);
        }
        return packets;
    }

    // Waits until the write queue is empty and nothing is pending any more.
    bool waitForWrites()
    {
        return QTest::qWaitFor([this] { return device->pendingWrites() == 0; }, kWaitMs);
    }

    SimAmplifier amplifier;
    SimHidBackend backend;
    int port = -1;
    DevManager devManager;
    std::unique_ptr<CoreServices> core;
    DSPDevice* device = nullptr;
    MementoManager* memento = nullptr;
    DataManager* data = nullptr;
};
