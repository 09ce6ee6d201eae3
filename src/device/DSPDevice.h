#pragma once

#include "base/UCharBuffer.h"
#include "device/CmdCode.h"
#include "device/DevManager.h"
#include "device/WriteQueue.h"
#include "model/params/DspParamStore.h"

#include <QByteArray>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>

#include <memory>

class DataTransfer;
class FirmwareUpgrader;
class Measurement;
class SceneStorage;
class TransferProgress;
class HidDevice;
class HidWatcher;
class QEventLoop;
class QTimer;

// The program's single controller of the amplifier. It owns the link (the open
// HID device, the transfer engine and the hot-plug watcher) and the parameter
// copies, opens the amplifier when it appears, loads its parameters, stores
// the answers, and turns every parameter change into one queued write command.
//
// Writes go through a queue worked off on the GUI thread, one command at a
// time, the next one sent when the amplifier has acknowledged the previous
// (or it was given up); nothing in the queue waits in a nested loop. A
// parameter write for a target that already has a write waiting replaces that
// one's values (see WriteQueue), so that a fast edit never leaves the
// amplifier behind the screen. When the link drops, queued writes are discarded and callers
// waiting for one get false: the next connection reloads the whole block, so
// stale commands must not reach a new link. The loads abort every pending
// request before they start; a write they interrupt is sent again.
class DSPDevice : public QObject
{
    Q_OBJECT
public:
    static constexpr QEvent::Type kWriteTriggerEvent = QEvent::Type(1002);
    static constexpr int kProductNameSize = 32;

    static DSPDevice* create(QObject* parent);
    static DSPDevice* instance();

    explicit DSPDevice(QObject* parent = nullptr);
    ~DSPDevice() override;

    // Link and identification.
    bool isConnected() const;
    int devicePid() const;
    ModelCode currentModel() const;
    QString productName(ModelCode code) const;
    QString dspVersionText() const;
    DataTransfer* transfer() const { return m_transfer; }

    // Parameter copies.
    DspParamStore& params() { return m_params; }
    const DspParamStore& params() const { return m_params; }
    int currentScene() const { return m_currentScene; }
    void setCurrentScene(int slot) { m_currentScene = slot; }

    // While an upgrade runs, connections and loads are left alone.
    bool isUpgrading() const { return m_upgrading; }
    void setUpgrading(bool upgrading) { m_upgrading = upgrading; }

    // Timers of the firmware upgrade, the microphone level poll and the sweep
    // display; the operations that use them connect them.
    QTimer* upgradeTimer() const { return m_upgradeTimer; }
    QTimer* micPollTimer() const { return m_micPollTimer; }
    QTimer* sweepTimer() const { return m_sweepTimer; }

    // Scene slots and factory reset (op 0 save, 1 load, 2 delete). readScene:
    // the channel section of a slot (11908 bytes); no link: the live section,
    // false; slot < 0: the live section, true. writeScene with slot < 0
    // replaces the live section.
    bool sceneCommand(int op, int slot);
    bool setDefaultScene(int slot);
    bool readScene(UCharBuffer& dest, int slot);
    bool writeScene(const UCharBuffer& section, int slot);
    bool writeCurrentScene(int slot);
    bool factoryReset();

    // Firmware upgrade of the amplifier and of its remote unit.
    bool firmwareUpgrade();
    bool remoteFirmwareUpgrade();
    // The product name the amplifier sent; empty before it arrived.
    QString receivedProductName() const;

    // Measurements: microphone spectrum, frequency sweep, speaker test.
    void startMicPolling();
    void stopMicPolling();
    bool startFreqSweep(int ch);
    bool startSpeakerTest(double level);
    const Measurement& measurement() const { return *m_measurement; }
    TransferProgress* progress() const { return m_progress.get(); }

    // Write queue. postWrite queues one command and returns at once (false,
    // queuing nothing, without a link); postWriteAndWait also waits, with
    // events flowing, until the command has been acknowledged or given up.
    bool postWrite(CmdCode cmd, const void* payload, int size);
    bool postWriteAndWait(CmdCode cmd, const void* payload, int size);
    // Number of commands queued or being sent.
    int pendingWrites() const { return m_writeQueue.size() + (m_writeInFlight ? 1 : 0); }
    // Whether a load, a write or a request that a caller waits for is under
    // way: a read that starts afresh now would abort it. Reads nobody waits
    // for (follow-up reads, polls) may be cut short as before.
    bool isLinkBusy() const;

    // Parameter setters: check, queue the command, store the new values.
    void setInputPriority(int p);
    void setRemoteMs(int v);
    void setInVolume(double inDb, double outDb, bool inOn, bool outOn);
    void setOutVolume(double inDb, double outDb, bool inOn, bool outOn);
    void setChannelGain(int ch, double gainDb, bool switchOn);
    void setChannelDelay(int ch, double delayMs);
    void setChannelPhase(int ch, double phaseDeg);
    void setEqBypass(int ch, bool on);
    void setMixGain(int ch, int input, double gainDb);
    void setMixMask(int ch, unsigned mask);
    void setInputRelays(unsigned mask);
    void setSpeakerType(int ch, int type, int extra);
    void setInputSource(int s);
    void setFilterFreq(int ch, int band, int freqHz, bool send);
    void setFilterEnable(int ch, int band, double value);
    void setFilterType(int ch, int band, int type);
    void setFilter(int ch, int band, int freqHz, double value, double q);
    void setMicMute(bool on);
    void setMicVolume(double x);
    void setMicEcho(double x);
    void setMicTreble(double x);
    void setMicBass(double x);
    void setMicEqGain(int band, double gainDb);
    void setMicEqQ(int band, double q);
    void setSubSource(int s);
    void setSubOnGain(double gain, bool on);

signals:
    void connectStateChanged();
    void dspParaLoaded();
    void micSpectrumChanged();
    void freqSweepChanged();
    void speakerStateChanged();
    void subChnChanged();
    void modeInfoLoaded();
    void micLoaded();
    void micChanged();
    void micEQChanged(int index);

public slots:
    void loadDspConfigs();
    void loadSubChnMix();
    void loadDevInfo();
    void loadProuctModel();
    void doDataRecieved(CmdCode cmd, UCharBuffer dat);
    void doProgressChanged(CmdCode cmd, int cur, int total);
    void doUpgradeTimeout();
    void doCmdSendError(CmdCode cmd);
    void closeDevice();
    void connectDevice();
    void readMicAmps();
    void notifyFreqSweepResult();
    void doDspSettingLoaded();

protected:
    bool event(QEvent* e) override;

private:
    void openLink();
    void reportAccessDenied();
    bool canLoad() const;
    bool canReadAlongside() const;
    void requestLoad(CmdCode cmd, int length, bool chunked, int timeoutMs);
    // Ends the bookkeeping of the running load (if any).
    void endLoad();
    void doLoadGivenUp();
    void reportLoadFailure();

    void workOffWrites();
    void doWriteEnded(CmdCode cmd, bool success);
    WriteQueue::Item enqueueWrite(CmdCode cmd, const void* payload, int size, bool callerWaits);
    void finishWrite(const WriteQueue::Item& item, bool result);
    void dropQueuedWrites();
    template <typename Record> bool postRecord(CmdCode cmd, const Record& record)
    {
        return postWrite(cmd, &record, int(sizeof record));
    }

    bool isChannel(int ch) const;
    void sendVolume(CmdCode cmd, double inDb, double outDb, bool inOn, bool outOn);
    void sendChannelOutput(int ch, const ChannelParams& values);
    void sendFilter(CmdCode cmd, int ch, int band, const FilterParams& values);
    void sendMic(const SubMicParams& values);
    void sendSubChannel(const SubMicParams& values);
    void sendMicEq(int band, const FilterParams& values);

    DspParamStore m_params;
    QSharedPointer<HidDevice> m_link;
    DataTransfer* m_transfer;
    HidWatcher* m_watcher;
    QTimer* m_loadTimer;
    QTimer* m_upgradeTimer;
    QTimer* m_micPollTimer;
    QTimer* m_sweepTimer;
    QByteArray m_productName;
    bool m_hasProductName = false;
    int m_currentScene = -1;
    bool m_upgrading = false;
    CmdCode m_awaitedLoad = 0; // the asynchronous load read still expected
    bool m_loadRunning = false; // from the load's first read until its end
    int m_loadGeneration = 0;   // counts the loads ended or started
    // The access-denied message was shown since the last removal.
    bool m_accessDeniedReported = false;
    std::unique_ptr<TransferProgress> m_progress;
    std::unique_ptr<SceneStorage> m_scenes;
    std::unique_ptr<FirmwareUpgrader> m_firmware;
    std::unique_ptr<Measurement> m_measurement;

    WriteQueue m_writeQueue;
    QHash<const QueuedWrite*, QEventLoop*> m_writeWaiters;
    WriteQueue::Item m_writeInFlight;           // the write on the link
    bool m_writeInterrupted = false;            // a load aborted the write being sent
};
