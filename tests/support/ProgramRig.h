#pragma once

// The whole program (SysManager and everything it builds) talking to
// simulated amplifiers through the HID backend seam: one amplifier plugged in
// at a time, and the requests it received.

#include "app/SysManager.h"
#include "base/Timing.h"
#include "base/UserPrompt.h"
#include "device/CmdCode.h"
#include "device/DSPDevice.h"
#include "device/HidBackend.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

class ProgramRig
{
public:
    static constexpr int kWaitMs = 20000;
    // The program's waits scaled so that the load sequence's steps stay apart
    // on a busy machine.
    static constexpr double kTimeScale = 0.25;

    // Starts the program against the simulated link, with the prompt in place
    // of its dialogs (the program installs its own on start).
    void start(UserPrompt* prompt)
    {
        Timing::setScale(kTimeScale);
        HidBackend::install(&m_backend);
        SysManager::create(qApp);
        UserPrompt::install(prompt);
    }

    // A new amplifier on its own port, not plugged in yet.
    SimAmplifier* attach(const SimAmplifier::Config& config)
    {
        m_amp = new SimAmplifier(config);
        m_port = m_backend.attach(m_amp);
        // A new port starts plugged in without announcing itself.
        m_backend.unplug(m_port);
        return m_amp;
    }

    // Plugs the amplifier in and waits for its whole load sequence, up to the
    // product name read that ends it.
    bool plugAndLoad()
    {
        QSignalSpy loaded(DSPDevice::instance(), &DSPDevice::dspParaLoaded);
        QSignalSpy named(DSPDevice::instance(), &DSPDevice::modeInfoLoaded);
        m_backend.plug(m_port);
        return QTest::qWaitFor([&] { return !loaded.isEmpty() && !named.isEmpty(); }, kWaitMs);
    }

    // A new amplifier plugged in and loaded; null when the load did not end.
    SimAmplifier* connect(const SimAmplifier::Config& config)
    {
        SimAmplifier* amp = attach(config);
        return plugAndLoad() ? amp : nullptr;
    }

    // An amplifier of a model without sub mixer and microphone page, plugged
    // in and loaded.
    SimAmplifier* connectPlain(quint32 modelCode)
    {
        SimAmplifier::Config config;
        config.modelCode = modelCode;
        config.featureCaps = 0;
        return connect(config);
    }

    void unplug()
    {
        if (m_port >= 0 && m_backend.isPlugged(m_port))
            m_backend.unplug(m_port);
    }

    // Unplugs and waits until the controller has noticed.
    bool disconnect()
    {
        unplug();
        return QTest::qWaitFor([] { return !DSPDevice::instance()->isConnected(); }, kWaitMs);
    }

    // Waits until the write queue is empty and nothing is pending any more.
    static bool waitForWrites()
    {
        return QTest::qWaitFor([] { return DSPDevice::instance()->pendingWrites() == 0; }, kWaitMs);
    }

    // The request packets the amplifier received, oldest first.
    QList<CmdPacket> received() const { return m_backend.received(m_port); }
    void clearReceived() { m_backend.clearReceived(m_port); }
    QList<CmdCode> receivedCodes() const
    {
        QList<CmdCode> codes;
        for (const CmdPacket& packet : received())
            codes.append(packet.cmd);
        return codes;
    }
    // The received packets of the EQ band and crossover commands.
    QList<CmdPacket> receivedFilterWrites() const
    {
        QList<CmdPacket> packets;
        for (const CmdPacket& packet : received()) {
            if (packet.cmd == CmdSetEqBand || packet.cmd == CmdSetHighPass ||
                packet.cmd == CmdSetLowPass)
                packets.append(packet);
        }
        return packets;
    }

    SimHidBackend& backend() { return m_backend; }
    int port() const { return m_port; }
    SimAmplifier* amplifier() const { return m_amp; }

private:
    // The device controller outlives the test object (it goes with the
    // application), so the simulated link stays for the whole process.
    SimHidBackend& m_backend = *new SimHidBackend;
    int m_port = -1;
    SimAmplifier* m_amp = nullptr;
};
