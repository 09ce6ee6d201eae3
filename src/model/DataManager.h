#pragma once

#include "device/Measurement.h"
#include "model/ChannelSettings.h"
#include "model/EqBand.h"
#include "model/EqGroupEditor.h"
#include "model/InputMixing.h"
#include "model/MasterVolumes.h"
#include "model/SceneSlots.h"
#include "model/SpeakerGuard.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVector>

#include <memory>

class DSPDevice;
class DspParamStore;
class OutputChannel;

// The model facade the panels talk to. It reads values from the device
// controller's live parameter block, turns panel edits into the controller's
// write operations, keeps the channel selection and the EQ group (channels
// edited together), and announces every change with a signal so that panels
// re-read what they show. The work is done by its units (the EQ group editor,
// the channel settings, the input mixing, the master volumes and the scene
// slots); the facade hands each operation to its unit and passes their
// signals on.
class DataManager : public QObject
{
    Q_OBJECT
public:
    static DataManager* create(QObject* parent);
    static DataManager* instance();

    // Works on the given controller (the process-wide one when null).
    explicit DataManager(QObject* parent = nullptr, DSPDevice* device = nullptr);
    ~DataManager() override;

    // Selection and EQ group.
    OutputChannel* channel(int index) const;
    OutputChannel* selectedChannel() const;
    QList<OutputChannel*> eqChannels() const;
    // kParametricEq or kGraphicEq.
    int eqType() const;
    int eqBandCount() const { return kEqBands; }
    // Output channels of the current model; per-channel operations act on
    // channels 0..outputCount()-1 only.
    int outputCount() const;
    void setSelectedChannel(OutputChannel* pChn);
    void setEqChannels(const QList<OutputChannel*>& list);
    void setEqType(int t);
    // Asks before a change leaves a tweeter channel without its high-pass; the
    // check of changes of many values (scenes, files, undo, A/B) goes here too.
    SpeakerGuard& speakerGuard() { return m_speakerGuard; }

    // Limits of the per-channel output values as the controls show them.
    static constexpr double channelGainMin() { return ChannelSettings::gainMin(); }
    static constexpr double channelGainMax() { return ChannelSettings::gainMax(); }
    static constexpr double channelDelayMin() { return ChannelSettings::delayMin(); }
    static constexpr double channelDelayMax() { return ChannelSettings::delayMax(); }

    // Per-channel values.
    double channelGain(int chn) const;
    double channelDelay(int chn) const;
    double channelPhase(int chn) const;
    bool channelSwitch(int chn) const;
    bool eqBypass(int chn) const;
    int speakerType(int chn) const;
    double filterGain(int chn, int band) const;
    double filterQ(int chn, int band) const;
    int filterFreq(int chn, int band) const;
    int filterType(int chn, int band) const;
    double filterEnable(int chn, int band) const;
    // EQ band 0..30 of a channel as a whole, and the flat state a reset gives it.
    EqBand eqBand(int chn, int band) const;
    static EqBand flatEqBand(int band);
    void setChannelGain(int chn, double gainDb, bool switchOn);
    void setChannelDelay(int chn, double ms);
    void addDelay(const QList<int>& chns, float delta);
    // Sets a delay, limited to the delay range, without moving the channel's
    // delay group along: for writes that set every member themselves (an
    // alignment and its undo). Emits only chnDelayChanged().
    void placeChannelDelay(int chn, double ms);
    void setChannelPhase(int chn, double deg);
    void setEqBypass(int chn, bool on);
    void setSpeakerType(int chn, int type);
    void applySpeakerType(int chn, int type, int extra);

    // Limits of the edited values: EQ band gain (dB), frequency (Hz), Q and
    // the crossover slope (dB per octave).
    static constexpr double eqGainMin() { return EqGroupEditor::eqGainMin(); }
    static constexpr double eqGainMax() { return EqGroupEditor::eqGainMax(); }
    static constexpr double freqMin() { return EqGroupEditor::freqMin(); }
    static constexpr double freqMax() { return EqGroupEditor::freqMax(); }
    static constexpr double qMin() { return EqGroupEditor::qMin(); }
    static constexpr double qMax() { return EqGroupEditor::qMax(); }
    static constexpr double slopeMin() { return EqGroupEditor::slopeMin(); }
    static constexpr double slopeMax() { return EqGroupEditor::slopeMax(); }

    // Edits of the EQ group; each ends with one eqParamChanged().
    void changeEqGain(int band, double gainDb);
    void setEqFrequency(int band, int freqHz, bool send);
    // A press and the release of a frequency drag (knob or curve handle).
    // Between them a high-pass move the tweeter guard would ask about holds
    // the group at the guard frequency; the release asks once: yes sends the
    // frequency let go at, no returns the group to where the press found it.
    void beginFrequencyDrag();
    void endFrequencyDrag();
    void changeEqQ(int band, double q);
    // Gives the band of every group channel the same Q, limited to the Q range;
    // each channel keeps its own frequency and gain.
    void setEqQ(int band, double q);
    void setEqEnable(int band, double value);
    // Switches the crossover on with the given slope order on every group
    // channel where it is off; a running crossover keeps its slope.
    void switchOnCrossover(int band, double order);
    void setEqBandType(int band, int type);
    void dragEqBand(int chn, int band, int freqHz, double gainDb, double q);
    void resetEq();
    // Writes whole EQ bands: for each channel, its bands from band 0 on. Only
    // bands whose values differ are sent. One eqParamChanged() at the end.
    void writeEqBands(const QHash<int, QVector<EqBand>>& bandsOfChannel);

    // Counts and source capabilities of the current model, as the device
    // holder reports them; the model code of the connected amplifier (or of
    // the chosen model without one).
    int highInputs() const;
    int lowInputs() const;
    int inputs() const;
    bool isAuxInput() const;
    bool hasSpdifInput() const;
    bool isUsbSource() const;
    bool hasMicPage() const;
    // Sample rate the current model runs its filters at, in Hz.
    double sampleRateHz() const;

    // Mixing and input.
    double mixGain(int chn, int input) const;
    bool mixOn(int chn, int input) const;
    double mixGain(int input) const;
    bool mixOn(int input) const;
    void setMixGain(int chn, int input, double gainDb);
    void setMixGain(int input, double gainDb);
    void setMixMask(int chn, unsigned mask);
    void setMixMask(unsigned mask);
    bool relay(int input) const;
    void setRelay(int input, bool on);
    int inputSource() const;
    void setInputSource(int s);
    int subSource() const;
    double subGain() const;
    bool subOn() const;
    void setSubSource(int i);
    void setSubGain(float gain, bool on);

    // Volumes in percent (0 % = -40 dB, 100 % = +6 dB) and title-bar values.
    int inVolPercent() const;
    int outVolPercent() const;
    bool inVolSwitch() const;
    bool outVolSwitch() const;
    void setInVolume(int percent, bool switchOn);
    void setOutVolume(int percent, bool switchOn);
    // Change only the on flag; the stored level stays as it is, also when it
    // lies outside what the percent scale can show.
    void setInVolumeSwitch(bool switchOn);
    void setOutVolumeSwitch(bool switchOn);
    // The percent scale of the master volumes: 0 % is -40 dB, 100 % is +6 dB.
    static constexpr int volumePercentMax() { return MasterVolumes::percentMax(); }
    static int volumePercent(double dB);
    static double volumeDb(int percent);
    int inputPriority() const;
    void setInputPriority(int p);

    // The open amplifier's USB product id (0 when none).
    int devicePid() const;

    // Scenes (slots 0..9 in the amplifier).
    int defaultScene() const;
    QList<bool> validScenes() const;
    // The slot last loaded or saved when it still holds a scene, else -1.
    int loadedScene() const;
    // A slot's channel section; slot -1 (or no amplifier, then false) gives
    // the live one.
    bool readScene(QByteArray& out, int slot);
    // Makes the slot the amplifier's default scene; false outside 0..9.
    bool setDefaultScene(int slot);
    // The slot operations; each announces paramStateChanged() whatever the outcome.
    bool saveScene(int slot);
    bool loadScene(int slot);
    bool deleteScene(int slot);
    // Writes an 11908-byte channel section (the live one for
    // storeCurrentScene) into a slot; slot -1 applies it to the live block.
    bool writeScene(const QByteArray& data, int slot);
    bool storeCurrentScene(int slot);
    // Reads the parameters from the amplifier again.
    void reloadParams();
    // Announces values that undo, redo or an A/B switch rewrote anywhere in
    // the tuning: valuesRestored() and the signals of each kind of value, so
    // that every panel re-reads what it shows.
    void announceRestored();

    // The amplifier as the title bar, the model selection and the about box show it.
    bool isConnected() const;
    quint32 currentModel() const;
    QString productName(quint32 code) const;
    QString dspVersionText() const;
    // Whether the live parameters changed since the scene was last stored.
    bool isParamModified() const;
    // The remote's button time in milliseconds, as stored in the block.
    int remoteMs() const;
    void setRemoteMs(int ms);

    // Device actions and measurement data.
    bool factoryReset();
    bool firmwareUpgrade();
    bool remoteFirmwareUpgrade();
    bool startFreqScan(int row);
    bool startSpeakerTest(double value);
    // Starts and stops the 50 ms microphone level poll.
    void startMicAmps();
    void stopMicAmps();
    // The 64 spectrum levels in percent.
    QList<double> micSpectrum() const;
    // The sweep record of a channel; null outside 0..11.
    const Measurement::SweepCurve* freqSweep(int chn) const;
    // Speaker test result k of a channel (SpeakerResult::DelayMs, PhaseDeg or
    // DistanceM); 0 for a channel or value out of range.
    double speakerTestValue(int chn, int k) const;

signals:
    // The controller's connection state and the product name read, passed on.
    void connectStateChanged();
    void modeInfoLoaded();
    void dspParamLoaded();
    void eqChannelChanged();
    void eqParamChanged();
    void eqTypeChanged();
    void speakerTypeChanged();
    void sourceChanged();
    void paramStateChanged();
    void micSpectrumChanged();
    void freqSweepChanged();
    void speakerStateChanged();
    void selectedChannelChanged(OutputChannel* pChn);
    void subChnChanged();
    void chnGainChanged(int nChnId);
    void chnDelayChanged(int nChnId);
    void chnPhaseChanged(int nChnId);
    void chnDelayDeltaChanged(int nChnId, qreal delta);
    void valuesRestored();

public slots:
    void doDspParaLoaded();
    void startLoadDevInfo();
    void startLoadSubChnMix();
    void startLoadProductModel();

private:
    const DspParamStore& params() const;

    QVector<OutputChannel*> m_channels;
    DSPDevice* m_device;
    SpeakerGuard m_speakerGuard;
    EqGroupEditor* m_eqGroup;
    ChannelSettings* m_channelSettings;
    InputMixing* m_mixing;
    SceneSlots* m_sceneSlots;
    std::unique_ptr<MasterVolumes> m_volumes;
};
