/*
 * Implements the facade mostly as forwarding: nearly every method hands its call to one of the
 * units built in the constructor or to the device controller, and reads come from the controller's
 * parameter store. The constructor wires the units' signals and several controller signals onto
 * the facade's own signals, so panels need to connect only here. A file-local pointer keeps one
 * instance as the process-wide one; the first instance constructed sets it, and only that
 * instance's destructor clears it. The methods that do more than forward are the selection-based
 * mixing overloads, devicePid, announceRestored and the parameter-load handler.
 */
#include "model/DataManager.h"

#include "device/DSPDevice.h"
#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "model/OutputChannel.h"
#include "params/DspParamStore.h"

namespace {

// Holds the process-wide instance. It is null until a DataManager is constructed, and null again
// after that one is destroyed.
DataManager* g_dataManager = nullptr;

} // namespace

// Constructs an instance only when none exists. The constructor registers the new object, so it is
// returned through the global. When an instance already exists, parent is ignored and the existing
// one is returned.
DataManager* DataManager::create(QObject* parent)
{
    if (!g_dataManager)
        new DataManager(parent);
    return g_dataManager;
}

DataManager* DataManager::instance()
{
    return g_dataManager;
}

// m_speakerGuard is built from m_device's parameters. This works because m_device is declared
// before m_speakerGuard and is therefore initialised first; reordering those members would read an
// unset pointer. With a null device argument, the process-wide controller is used, so one must
// already exist.
DataManager::DataManager(QObject* parent, DSPDevice* device)
    : QObject(parent), m_device(device ? device : DSPDevice::instance()),
      m_speakerGuard(m_device->params())
{
    // The channel objects are made once, here, from the device holder's output count, or 12 when
    // there is no holder. So channel() bounds follow this count, while outputCount() follows the
    // live store. The same count becomes the handle count of ChannelSettings.
    const int count = DevManager::instance() ? DevManager::instance()->outputs() : 12;
    for (int i = 0; i < count; ++i)
        m_channels.append(new OutputChannel(i, this));
    // The units share the one controller, and the EQ group editor and the channel settings share
    // the one guard, so both consult the same guard state.
    m_eqGroup = new EqGroupEditor(*m_device, m_speakerGuard, this);
    m_channelSettings = new ChannelSettings(*m_device, m_speakerGuard, count, this);
    m_mixing = new InputMixing(*m_device, this);
    m_sceneSlots = new SceneSlots(*m_device, this);
    // The volumes object gets no Qt parent; the unique_ptr owns it instead.
    m_volumes = std::make_unique<MasterVolumes>(*m_device);
    // Only the first instance becomes the process-wide one; a second instance made directly leaves
    // the first in place.
    if (!g_dataManager)
        g_dataManager = this;

    // The units' signals are connected signal to signal, so each fires the facade's signal of the
    // same name with the same arguments. Both the EQ group and the channel settings feed
    // eqParamChanged.
    connect(m_eqGroup, &EqGroupEditor::selectedChannelChanged, this,
            &DataManager::selectedChannelChanged);
    connect(m_eqGroup, &EqGroupEditor::eqChannelChanged, this, &DataManager::eqChannelChanged);
    connect(m_eqGroup, &EqGroupEditor::eqTypeChanged, this, &DataManager::eqTypeChanged);
    connect(m_eqGroup, &EqGroupEditor::eqParamChanged, this, &DataManager::eqParamChanged);
    connect(m_channelSettings, &ChannelSettings::chnGainChanged, this, &DataManager::chnGainChanged);
    connect(m_channelSettings, &ChannelSettings::chnDelayChanged, this,
            &DataManager::chnDelayChanged);
    connect(m_channelSettings, &ChannelSettings::chnDelayDeltaChanged, this,
            &DataManager::chnDelayDeltaChanged);
    connect(m_channelSettings, &ChannelSettings::chnPhaseChanged, this,
            &DataManager::chnPhaseChanged);
    connect(m_channelSettings, &ChannelSettings::eqParamChanged, this, &DataManager::eqParamChanged);
    connect(m_channelSettings, &ChannelSettings::speakerTypeChanged, this,
            &DataManager::speakerTypeChanged);
    connect(m_mixing, &InputMixing::sourceChanged, this, &DataManager::sourceChanged);
    // The scene slots' change reaches panels under another name, as paramStateChanged.
    connect(m_sceneSlots, &SceneSlots::slotsChanged, this, &DataManager::paramStateChanged);

    // The parameter-load signal goes through doDspParaLoaded, which adds steps of its own; the
    // other controller signals are passed on unchanged.
    connect(m_device, &DSPDevice::dspParaLoaded, this, &DataManager::doDspParaLoaded);
    connect(m_device, &DSPDevice::connectStateChanged, this, &DataManager::connectStateChanged);
    connect(m_device, &DSPDevice::modeInfoLoaded, this, &DataManager::modeInfoLoaded);
    connect(m_device, &DSPDevice::micSpectrumChanged, this, &DataManager::micSpectrumChanged);
    connect(m_device, &DSPDevice::freqSweepChanged, this, &DataManager::freqSweepChanged);
    connect(m_device, &DSPDevice::speakerStateChanged, this, &DataManager::speakerStateChanged);
    connect(m_device, &DSPDevice::subChnChanged, this, &DataManager::subChnChanged);
}

// Clears the global only when it points here, so destroying a second instance leaves the first one
// registered.
DataManager::~DataManager()
{
    if (g_dataManager == this)
        g_dataManager = nullptr;
}

const DspParamStore& DataManager::params() const
{
    return m_device->params();
}

// --- selection and EQ group -------------------------------------------------

OutputChannel* DataManager::channel(int index) const
{
    // Returns null for any index outside the channels made in the constructor.
    return index >= 0 && index < m_channels.size() ? m_channels.at(index) : nullptr;
}

OutputChannel* DataManager::selectedChannel() const
{
    return m_eqGroup->selectedChannel();
}

QList<OutputChannel*> DataManager::eqChannels() const
{
    return m_eqGroup->eqChannels();
}

int DataManager::eqType() const
{
    return m_eqGroup->eqType();
}

int DataManager::outputCount() const
{
    return params().outputCount();
}

void DataManager::setSelectedChannel(OutputChannel* pChn)
{
    m_eqGroup->setSelectedChannel(pChn);
}

void DataManager::setEqChannels(const QList<OutputChannel*>& list)
{
    m_eqGroup->setEqChannels(list);
}

void DataManager::setEqType(int t)
{
    m_eqGroup->setEqType(t);
}

// --- per-channel values -----------------------------------------------------

double DataManager::channelGain(int chn) const
{
    return m_channelSettings->gain(chn);
}

double DataManager::channelDelay(int chn) const
{
    return m_channelSettings->delay(chn);
}

double DataManager::channelPhase(int chn) const
{
    return m_channelSettings->phase(chn);
}

bool DataManager::channelSwitch(int chn) const
{
    return m_channelSettings->channelSwitch(chn);
}

bool DataManager::eqBypass(int chn) const
{
    return m_channelSettings->eqBypass(chn);
}

int DataManager::speakerType(int chn) const
{
    return m_channelSettings->speakerType(chn);
}

// Unlike eqBand(), which goes through the EQ group editor, the filter reads ask the parameter
// store directly.
double DataManager::filterGain(int chn, int band) const
{
    return params().filterGain(chn, band);
}

double DataManager::filterQ(int chn, int band) const
{
    return params().filterQ(chn, band);
}

int DataManager::filterFreq(int chn, int band) const
{
    return params().filterFreq(chn, band);
}

int DataManager::filterType(int chn, int band) const
{
    return params().filterType(chn, band);
}

double DataManager::filterEnable(int chn, int band) const
{
    return params().filterEnable(chn, band);
}

EqBand DataManager::eqBand(int chn, int band) const
{
    return m_eqGroup->eqBand(chn, band);
}

// Static, so a flat band can be had without an instance.
EqBand DataManager::flatEqBand(int band)
{
    return EqGroupEditor::flatEqBand(band);
}

void DataManager::setChannelGain(int chn, double gainDb, bool switchOn)
{
    m_channelSettings->setGain(chn, gainDb, switchOn);
}

void DataManager::setChannelDelay(int chn, double ms)
{
    m_channelSettings->setDelay(chn, ms);
}

void DataManager::addDelay(const QList<int>& chns, float delta)
{
    m_channelSettings->addDelay(chns, delta);
}

void DataManager::placeChannelDelay(int chn, double ms)
{
    m_channelSettings->placeDelay(chn, ms);
}

void DataManager::setChannelPhase(int chn, double deg)
{
    m_channelSettings->setPhase(chn, deg);
}

void DataManager::setEqBypass(int chn, bool on)
{
    m_channelSettings->setEqBypass(chn, on);
}

void DataManager::setSpeakerType(int chn, int type)
{
    m_channelSettings->setSpeakerType(chn, type);
}

void DataManager::applySpeakerType(int chn, int type, int extra)
{
    m_channelSettings->applySpeakerType(chn, type, extra);
}

// --- EQ group edits ---------------------------------------------------------

void DataManager::changeEqGain(int band, double gainDb)
{
    // The group edits take no channel: the EQ group editor applies them to its own channel group.
    // dragEqBand and writeEqBands name their channels explicitly.
    m_eqGroup->changeEqGain(band, gainDb);
}

void DataManager::setEqFrequency(int band, int freqHz, bool send)
{
    m_eqGroup->setEqFrequency(band, freqHz, send);
}

void DataManager::beginFrequencyDrag()
{
    m_eqGroup->beginFrequencyDrag();
}

void DataManager::endFrequencyDrag()
{
    m_eqGroup->endFrequencyDrag();
}

void DataManager::changeEqQ(int band, double q)
{
    m_eqGroup->changeEqQ(band, q);
}

void DataManager::setEqQ(int band, double q)
{
    m_eqGroup->setEqQ(band, q);
}

void DataManager::switchOnCrossover(int band, double order)
{
    m_eqGroup->switchOnCrossover(band, order);
}

void DataManager::setEqEnable(int band, double value)
{
    m_eqGroup->setEqEnable(band, value);
}

void DataManager::setEqBandType(int band, int type)
{
    m_eqGroup->setEqBandType(band, type);
}

void DataManager::writeEqBands(const QHash<int, QVector<EqBand>>& bandsOfChannel)
{
    m_eqGroup->writeEqBands(bandsOfChannel);
}

void DataManager::dragEqBand(int chn, int band, int freqHz, double gainDb, double q)
{
    m_eqGroup->dragEqBand(chn, band, freqHz, gainDb, q);
}

void DataManager::resetEq()
{
    m_eqGroup->resetEq();
}

// --- model counts and capabilities -----------------------------------------

int DataManager::highInputs() const
{
    // These read the process-wide device holder, not m_device, so they describe whichever model
    // the holder has chosen.
    return DevManager::instance()->highInputs();
}

int DataManager::lowInputs() const
{
    return DevManager::instance()->lowInputs();
}

double DataManager::sampleRateHz() const
{
    return DevManager::instance()->sampleRateHz();
}

int DataManager::inputs() const
{
    return DevManager::instance()->inputs();
}

bool DataManager::isAuxInput() const
{
    return DevManager::instance()->isAuxInput();
}

bool DataManager::hasSpdifInput() const
{
    return DevManager::instance()->hasSpdifInput();
}

bool DataManager::isUsbSource() const
{
    return DevManager::instance()->isUsbSource();
}

bool DataManager::hasMicPage() const
{
    return DevManager::instance()->hasMicPage();
}

// --- mixing and input -------------------------------------------------------

double DataManager::mixGain(int chn, int input) const
{
    return m_mixing->mixGain(chn, input);
}

bool DataManager::mixOn(int chn, int input) const
{
    return m_mixing->mixOn(chn, input);
}

// The overloads without a channel act on the EQ group's selected channel as it is at the moment of
// the call.
double DataManager::mixGain(int input) const
{
    return m_mixing->mixGain(m_eqGroup->selectedIndex(), input);
}

bool DataManager::mixOn(int input) const
{
    return m_mixing->mixOn(m_eqGroup->selectedIndex(), input);
}

void DataManager::setMixGain(int chn, int input, double gainDb)
{
    m_mixing->setMixGain(chn, input, gainDb);
}

void DataManager::setMixGain(int input, double gainDb)
{
    m_mixing->setMixGain(m_eqGroup->selectedIndex(), input, gainDb);
}

void DataManager::setMixMask(int chn, unsigned mask)
{
    m_mixing->setMixMask(chn, mask);
}

void DataManager::setMixMask(unsigned mask)
{
    m_mixing->setMixMask(m_eqGroup->selectedIndex(), mask);
}

bool DataManager::relay(int input) const
{
    return m_mixing->relay(input);
}

void DataManager::setRelay(int input, bool on)
{
    m_mixing->setRelay(input, on);
}

int DataManager::inputSource() const
{
    return m_mixing->inputSource();
}

void DataManager::setInputSource(int s)
{
    m_mixing->setInputSource(s);
}

int DataManager::subSource() const
{
    return m_mixing->subSource();
}

double DataManager::subGain() const
{
    return m_mixing->subGain();
}

bool DataManager::subOn() const
{
    return m_mixing->subOn();
}

void DataManager::setSubSource(int i)
{
    m_mixing->setSubSource(i);
}

void DataManager::setSubGain(float gain, bool on)
{
    m_mixing->setSubGain(gain, on);
}

int DataManager::inputPriority() const
{
    return m_mixing->inputPriority();
}

void DataManager::setInputPriority(int p)
{
    m_mixing->setInputPriority(p);
}

// --- volumes and title-bar values -------------------------------------------

int DataManager::volumePercent(double dB)
{
    // The static converters use the store's percent scale and need no instance.
    return DspParamStore::volumePercent(dB);
}

double DataManager::volumeDb(int percent)
{
    return DspParamStore::volumeDb(percent);
}

int DataManager::inVolPercent() const
{
    return m_volumes->inPercent();
}

int DataManager::outVolPercent() const
{
    return m_volumes->outPercent();
}

bool DataManager::inVolSwitch() const
{
    return m_volumes->inSwitch();
}

bool DataManager::outVolSwitch() const
{
    return m_volumes->outSwitch();
}

void DataManager::setInVolume(int percent, bool switchOn)
{
    m_volumes->setIn(percent, switchOn);
}

void DataManager::setOutVolume(int percent, bool switchOn)
{
    m_volumes->setOut(percent, switchOn);
}

void DataManager::setInVolumeSwitch(bool switchOn)
{
    m_volumes->setInSwitch(switchOn);
}

void DataManager::setOutVolumeSwitch(bool switchOn)
{
    m_volumes->setOutSwitch(switchOn);
}

// --- scenes -----------------------------------------------------------------

int DataManager::devicePid() const
{
    // Returns 0 whenever the controller is not connected, without asking it for a product id.
    return m_device->isConnected() ? m_device->devicePid() : 0;
}

int DataManager::defaultScene() const
{
    return m_sceneSlots->defaultScene();
}

QList<bool> DataManager::validScenes() const
{
    return m_sceneSlots->occupiedSlots();
}

int DataManager::loadedScene() const
{
    return m_sceneSlots->loadedScene();
}

bool DataManager::readScene(QByteArray& out, int slot)
{
    return m_sceneSlots->readScene(out, slot);
}

bool DataManager::setDefaultScene(int slot)
{
    return m_sceneSlots->setDefaultScene(slot);
}

bool DataManager::saveScene(int slot)
{
    return m_sceneSlots->saveScene(slot);
}

bool DataManager::loadScene(int slot)
{
    return m_sceneSlots->loadScene(slot);
}

bool DataManager::deleteScene(int slot)
{
    return m_sceneSlots->deleteScene(slot);
}

bool DataManager::writeScene(const QByteArray& data, int slot)
{
    return m_sceneSlots->writeScene(data, slot);
}

bool DataManager::storeCurrentScene(int slot)
{
    return m_sceneSlots->storeCurrentScene(slot);
}

void DataManager::reloadParams()
{
    m_device->loadDspConfigs();
}

// --- device actions and measurement data ------------------------------------

void DataManager::announceRestored()
{
    emit valuesRestored();
    for (int chn = 0; chn < outputCount(); ++chn) {
        emit chnGainChanged(chn);
        emit chnDelayChanged(chn);
        emit chnPhaseChanged(chn);
    }
    emit eqParamChanged();
    emit speakerTypeChanged();
    emit sourceChanged();
    emit subChnChanged();
    emit paramStateChanged();
    // The microphone signals belong to the controller and are emitted on it directly, so panels
    // connected to the controller rather than to the facade also re-read. micEQChanged is sent
    // once for each microphone EQ band from 0 to kMicEqBands - 1.
    emit m_device->micChanged();
    for (int band = 0; band < kMicEqBands; ++band)
        emit m_device->micEQChanged(band);
}

bool DataManager::isConnected() const
{
    return m_device->isConnected();
}

quint32 DataManager::currentModel() const
{
    return m_device->currentModel();
}

QString DataManager::productName(quint32 code) const
{
    return m_device->productName(code);
}

QString DataManager::dspVersionText() const
{
    return m_device->dspVersionText();
}

bool DataManager::isParamModified() const
{
    return params().isModified();
}

int DataManager::remoteMs() const
{
    // The stored value is converted to int, which drops any fraction.
    return int(params().settings().remoteMs);
}

void DataManager::setRemoteMs(int ms)
{
    m_device->setRemoteMs(ms);
}

bool DataManager::factoryReset()
{
    return m_device->factoryReset();
}

bool DataManager::firmwareUpgrade()
{
    return m_device->firmwareUpgrade();
}

bool DataManager::remoteFirmwareUpgrade()
{
    return m_device->remoteFirmwareUpgrade();
}

bool DataManager::startFreqScan(int row)
{
    return m_device->startFreqSweep(row);
}

bool DataManager::startSpeakerTest(double value)
{
    return m_device->startSpeakerTest(value);
}

void DataManager::startMicAmps()
{
    m_device->startMicPolling();
}

void DataManager::stopMicAmps()
{
    m_device->stopMicPolling();
}

QList<double> DataManager::micSpectrum() const
{
    return m_device->measurement().spectrum();
}

const Measurement::SweepCurve* DataManager::freqSweep(int chn) const
{
    return m_device->measurement().sweepCurve(chn);
}

double DataManager::speakerTestValue(int chn, int k) const
{
    return m_device->measurement().speakerResult(chn).value(k);
}

// --- loading ----------------------------------------------------------------

void DataManager::doDspParaLoaded()
{
    // Guard consents are dropped first, so after a fresh parameter load any change that leaves a
    // tweeter without its high-pass is asked about again. Listeners reacting to the signals below
    // already see the cleared guard.
    m_speakerGuard.forgetConsents();
    // dspParamLoaded comes first; eqParamChanged and sourceChanged follow so that panels listening
    // only to those also re-read.
    emit dspParamLoaded();
    emit eqParamChanged();
    emit sourceChanged();
}

void DataManager::startLoadDevInfo()
{
    m_device->loadDevInfo();
}

void DataManager::startLoadSubChnMix()
{
    m_device->loadSubChnMix();
}

// The start functions are public slots, so they can be connected to a signal as well as called
// directly.
void DataManager::startLoadProductModel()
{
    m_device->loadProuctModel();
}
