#pragma once

#include "base/UCharBuffer.h"
#include "device/CmdCode.h"
#include "device/DevManager.h"
#include "params/DspParamStore.h"

#include <QObject>

#include <memory>

class DataTransfer;
class DeviceLink;
class FirmwareUpgrader;
class LoadSequence;
class Measurement;
class ParamCommands;
class SceneStorage;
class TransferProgress;
class QTimer;
class WritePump;

// The program's single controller of the amplifier, assembled from units with
// one job each: the link and the amplifier's identity (DeviceLink), the load
// and its follow-up reads (LoadSequence), the write queue's pump (WritePump),
// the parameter setters (ParamCommands), scene slots (SceneStorage), firmware
// upgrades (FirmwareUpgrader), measurements (Measurement) and the progress
// texts (TransferProgress). It owns the transfer engine and the parameter
// copies, wires the units together and passes their signals on.
class DSPDevice : public QObject
{
    Q_OBJECT
public:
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
    int currentScene() const;
    void setCurrentScene(int slot);

    // While an upgrade runs, connections and loads are left alone.
    bool isUpgrading() const;
    void setUpgrading(bool upgrading);

    // Timers of the firmware upgrade, the microphone level poll and the sweep
    // display; the operations that use them connect them.
    QTimer* upgradeTimer() const;
    QTimer* micPollTimer() const;
    QTimer* sweepTimer() const;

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
    int pendingWrites() const;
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
    // A queued write was given up without the amplifier's acknowledgement.
    void writeFailed();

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

private:
    void announceLoaded();

    DspParamStore m_params;
    DataTransfer* m_transfer;
    std::unique_ptr<DeviceLink> m_link;
    std::unique_ptr<WritePump> m_pump;
    std::unique_ptr<FirmwareUpgrader> m_firmware;
    std::unique_ptr<TransferProgress> m_progress;
    std::unique_ptr<SceneStorage> m_scenes;
    std::unique_ptr<Measurement> m_measurement;
    std::unique_ptr<ParamCommands> m_commands;
    std::unique_ptr<LoadSequence> m_load;
};
