/*
 * Assembles the amplifier controller from its units, connects their signals and keeps one
 * process-wide instance in g_dspDevice. The constructor builds the units in member order, each
 * taking references to units built before it. It then wires DataTransfer's answers, errors and
 * progress into DSPDevice, the link's open and close events into the load sequence and the write
 * pump, and the units' notifications out as DSPDevice signals. Afterwards each public operation is
 * a one-line forward to the unit that owns it. Incoming answers are split in doDataRecieved:
 * microphone spectrum packets go to Measurement, and all other codes go to LoadSequence.
 */
#include "device/DSPDevice.h"

#include "base/Logging.h"
#include "device/DataTransfer.h"
#include "device/DeviceLink.h"
#include "device/FirmwareUpgrader.h"
#include "device/LoadSequence.h"
#include "device/Measurement.h"
#include "device/ParamCommands.h"
#include "device/SceneStorage.h"
#include "device/TransferProgress.h"
#include "device/WritePump.h"

namespace {

// Set by the constructor of the first instance and cleared by that instance's destructor.
DSPDevice* g_dspDevice = nullptr;

} // namespace

// The constructor registers itself in g_dspDevice, so the result of new is not kept here; a later
// call returns the existing instance and ignores parent.
DSPDevice* DSPDevice::create(QObject* parent)
{
    if (!g_dspDevice)
        new DSPDevice(parent);
    return g_dspDevice;
}

// Null before create() and after the registered instance is destroyed.
DSPDevice* DSPDevice::instance()
{
    return g_dspDevice;
}

// The initializer list follows the member declaration order, so each unit receives references to
// objects that already exist; reordering the declarations would hand out references to unbuilt
// members. m_transfer is a QObject child of this, so it is deleted in ~QObject, after all
// unique_ptr units (m_load first) are gone.
DSPDevice::DSPDevice(QObject* parent)
    : QObject(parent), m_params(DevManager::create()->outputs(), DevManager::instance()->inputs()),
      m_transfer(new DataTransfer(this)),
      m_link(std::make_unique<DeviceLink>(m_transfer, m_params)),
      m_pump(std::make_unique<WritePump>(m_transfer, *m_link)),
      m_firmware(std::make_unique<FirmwareUpgrader>(*m_pump, m_transfer, *m_link, m_params)),
      m_progress(std::make_unique<TransferProgress>(*m_firmware)),
      m_scenes(std::make_unique<SceneStorage>(*m_pump, m_transfer, *m_link, m_params,
                                              *m_progress)),
      m_measurement(std::make_unique<Measurement>(*m_pump, m_transfer, *m_link)),
      m_commands(std::make_unique<ParamCommands>(*m_pump, m_params)),
      m_load(std::make_unique<LoadSequence>(m_transfer, *m_link, *m_pump, m_params, *m_scenes))
{
    // The store gets a callback to DevManager's output count in addition to the count passed at
    // construction.
    m_params.setOutputCountSource([] { return DevManager::instance()->outputs(); });
    // Only the first instance becomes the global one and gives DevManager its model callback; a
    // DSPDevice built directly after that is left unregistered.
    if (!g_dspDevice) {
        g_dspDevice = this;
        DevManager::instance()->setCurrentModelSource([this] { return currentModel(); });
    }

    // Answers that DataTransfer completes without a waiting caller arrive here as dataRecieved.
    connect(m_transfer, &DataTransfer::dataRecieved, this, &DSPDevice::doDataRecieved);
    connect(m_transfer, &DataTransfer::cmdSendError, this, &DSPDevice::doCmdSendError);
    // Write completions go straight to the pump rather than through DSPDevice.
    connect(m_transfer, &DataTransfer::writeEnded, m_pump.get(), &WritePump::writeEnded);
    connect(m_transfer, &DataTransfer::progressChanged, this, &DSPDevice::doProgressChanged);

    connect(m_link.get(), &DeviceLink::stateChanged, this, &DSPDevice::connectStateChanged);
    // Writes still queued are dropped when the link reports that it is closing.
    connect(m_link.get(), &DeviceLink::closing, m_pump.get(), &WritePump::dropQueued);
    // Each open of the link starts the load sequence.
    connect(m_link.get(), &DeviceLink::opened, m_load.get(), &LoadSequence::startAfterOpening);

    connect(m_load.get(), &LoadSequence::loaded, this, &DSPDevice::announceLoaded);
    connect(m_load.get(), &LoadSequence::subMicLoaded, this, &DSPDevice::subChnChanged);
    // One subMicLoaded feeds two signals, so both sub-channel and microphone listeners are told.
    connect(m_load.get(), &LoadSequence::subMicLoaded, this, &DSPDevice::micLoaded);
    connect(m_load.get(), &LoadSequence::productNameLoaded, this, &DSPDevice::modeInfoLoaded);

    // A replaced live section is treated like a finished load: dspParaLoaded, then the follow-up
    // reads.
    connect(m_scenes.get(), &SceneStorage::liveSectionReplaced, this, &DSPDevice::announceLoaded);
    // SceneStorage can ask for a complete reload of the parameters.
    connect(m_scenes.get(), &SceneStorage::reloadWanted, this, &DSPDevice::loadDspConfigs);

    connect(m_measurement.get(), &Measurement::micSpectrumChanged, this,
            &DSPDevice::micSpectrumChanged);
    connect(m_measurement.get(), &Measurement::freqSweepChanged, this,
            &DSPDevice::freqSweepChanged);
    connect(m_measurement.get(), &Measurement::speakerStateChanged, this,
            &DSPDevice::speakerStateChanged);

    connect(m_pump.get(), &WritePump::writeFailed, this, &DSPDevice::writeFailed);
    connect(m_commands.get(), &ParamCommands::micChanged, this, &DSPDevice::micChanged);
    connect(m_commands.get(), &ParamCommands::micEqChanged, this, &DSPDevice::micEQChanged);
    connect(m_commands.get(), &ParamCommands::subChannelChanged, this, &DSPDevice::subChnChanged);

    // All connections are made before the first open, so signals emitted while opening are not
    // missed.
    m_link->open();
    m_load->loadProductNameNow();
}

// The pump's queue is dropped before the link shuts down, so nothing queued is sent while it
// closes. The model callback captures this, so DevManager's copy is reset before the object goes
// away.
DSPDevice::~DSPDevice()
{
    m_pump->dropQueued();
    m_link->shutDown();
    if (g_dspDevice == this) {
        g_dspDevice = nullptr;
        // DevManager may already be destroyed; instance() is checked for null.
        if (DevManager* dev = DevManager::instance())
            dev->setCurrentModelSource({});
    }
}

// A fresh parameter set: the panels re-read it, then the follow-up reads start.
void DSPDevice::announceLoaded()
{
    emit dspParaLoaded();
    // The follow-up reads start only after dspParaLoaded's listeners have run.
    m_load->startFollowUpReads();
}

// --- link and identification ------------------------------------------------

bool DSPDevice::isConnected() const
{
    // The link and identification queries all answer from DeviceLink's state.
    return m_link->isConnected();
}

int DSPDevice::devicePid() const
{
    return m_link->productId();
}

ModelCode DSPDevice::currentModel() const
{
    return m_link->currentModel();
}

QString DSPDevice::productName(ModelCode code) const
{
    return m_link->productName(code);
}

QString DSPDevice::dspVersionText() const
{
    return m_link->dspVersionText();
}

QString DSPDevice::receivedProductName() const
{
    return m_link->receivedProductName();
}

bool DSPDevice::isUpgrading() const
{
    return m_link->isUpgrading();
}

void DSPDevice::setUpgrading(bool upgrading)
{
    m_link->setUpgrading(upgrading);
}

// Only the link is opened here; loading follows through the opened signal.
void DSPDevice::connectDevice()
{
    m_link->open();
}

void DSPDevice::closeDevice()
{
    m_link->close();
}

// --- loading ----------------------------------------------------------------

void DSPDevice::loadDspConfigs()
{
    // The loading slots forward to LoadSequence. loadProuctModel calls loadProductName, not the
    // loadProductNameNow used at construction.
    m_load->loadDspConfigs();
}

void DSPDevice::loadSubChnMix()
{
    m_load->loadSubChnMix();
}

void DSPDevice::loadDevInfo()
{
    m_load->loadDevInfo();
}

void DSPDevice::loadProuctModel()
{
    m_load->loadProductName();
}

void DSPDevice::doDspSettingLoaded()
{
    m_load->doDspSettingLoaded();
}

void DSPDevice::doDataRecieved(CmdCode cmd, UCharBuffer dat)
{
    // Only microphone spectrum answers are routed to Measurement; every other code goes to
    // LoadSequence.
    if (cmd == CmdReadMicSpectrum)
        m_measurement->takeMicSpectrum(dat);
    else
        m_load->takeAnswer(cmd, dat);
}

void DSPDevice::doCmdSendError(CmdCode cmd)
{
    // DataTransfer has already discarded the failed request itself, so only a debug line is
    // written.
    qCDebug(lcDevice, "doCmdSendError(): cmd=%#x ##########", cmd);
}

void DSPDevice::doProgressChanged(CmdCode cmd, int cur, int total)
{
    // TransferProgress turns the word counts into progress texts.
    m_progress->doProgressChanged(cmd, cur, total);
}

bool DSPDevice::isLinkBusy() const
{
    // LoadSequence answers this from the state of its loads, writes and waited-for requests.
    return m_load->isLinkBusy();
}

// --- write queue ------------------------------------------------------------

bool DSPDevice::postWrite(CmdCode cmd, const void* payload, int size)
{
    // postWriteAndWait waits with events flowing, so other slots of this object may run before it
    // returns; callers must allow for that re-entry.
    return m_pump->post(cmd, payload, size);
}

bool DSPDevice::postWriteAndWait(CmdCode cmd, const void* payload, int size)
{
    return m_pump->postAndWait(cmd, payload, size);
}

int DSPDevice::pendingWrites() const
{
    return m_pump->pending();
}

// --- scenes -----------------------------------------------------------------

int DSPDevice::currentScene() const
{
    // The scene operations forward to SceneStorage. DSPDevice checks neither op nor slot.
    return m_scenes->currentScene();
}

void DSPDevice::setCurrentScene(int slot)
{
    m_scenes->setCurrentScene(slot);
}

bool DSPDevice::sceneCommand(int op, int slot)
{
    return m_scenes->sceneCommand(op, slot);
}

bool DSPDevice::setDefaultScene(int slot)
{
    return m_scenes->setDefaultScene(slot);
}

bool DSPDevice::readScene(UCharBuffer& dest, int slot)
{
    return m_scenes->readScene(dest, slot);
}

bool DSPDevice::writeScene(const UCharBuffer& section, int slot)
{
    return m_scenes->writeScene(section, slot);
}

bool DSPDevice::writeCurrentScene(int slot)
{
    return m_scenes->writeCurrentScene(slot);
}

bool DSPDevice::factoryReset()
{
    return m_scenes->factoryReset();
}

// --- firmware ---------------------------------------------------------------

bool DSPDevice::firmwareUpgrade()
{
    // Both upgrade kinds run in FirmwareUpgrader, which also owns the timer that upgradeTimer()
    // returns.
    return m_firmware->firmwareUpgrade();
}

bool DSPDevice::remoteFirmwareUpgrade()
{
    return m_firmware->remoteFirmwareUpgrade();
}

// Forwarded time-out of the upgrade.
void DSPDevice::doUpgradeTimeout()
{
    m_firmware->doUpgradeTimeout();
}

QTimer* DSPDevice::upgradeTimer() const
{
    return m_firmware->timer();
}

// --- measurements -----------------------------------------------------------

void DSPDevice::startMicPolling()
{
    // The measurements forward to Measurement, which owns the poll and sweep timers returned
    // below.
    m_measurement->startMicPolling();
}

void DSPDevice::stopMicPolling()
{
    m_measurement->stopMicPolling();
}

void DSPDevice::readMicAmps()
{
    m_measurement->readMicAmps();
}

bool DSPDevice::startFreqSweep(int ch)
{
    return m_measurement->startFreqSweep(ch);
}

void DSPDevice::notifyFreqSweepResult()
{
    m_measurement->notifyFreqSweepResult();
}

bool DSPDevice::startSpeakerTest(double level)
{
    return m_measurement->startSpeakerTest(level);
}

QTimer* DSPDevice::micPollTimer() const
{
    return m_measurement->micPollTimer();
}

QTimer* DSPDevice::sweepTimer() const
{
    return m_measurement->sweepTimer();
}

// --- parameter setters ------------------------------------------------------

void DSPDevice::setInputPriority(int p)
{
    // Each setter forwards its arguments unchanged to ParamCommands; DSPDevice keeps no copy of
    // the values.
    m_commands->setInputPriority(p);
}

void DSPDevice::setRemoteMs(int v)
{
    m_commands->setRemoteMs(v);
}

// Both volume setters take the same four values; only the ParamCommands method called differs.
void DSPDevice::setInVolume(double inDb, double outDb, bool inOn, bool outOn)
{
    m_commands->setInVolume(inDb, outDb, inOn, outOn);
}

void DSPDevice::setOutVolume(double inDb, double outDb, bool inOn, bool outOn)
{
    m_commands->setOutVolume(inDb, outDb, inOn, outOn);
}

void DSPDevice::setChannelGain(int ch, double gainDb, bool switchOn)
{
    m_commands->setChannelGain(ch, gainDb, switchOn);
}

void DSPDevice::setChannelDelay(int ch, double delayMs)
{
    m_commands->setChannelDelay(ch, delayMs);
}

void DSPDevice::setChannelPhase(int ch, double phaseDeg)
{
    m_commands->setChannelPhase(ch, phaseDeg);
}

void DSPDevice::setEqBypass(int ch, bool on)
{
    m_commands->setEqBypass(ch, on);
}

void DSPDevice::setMixGain(int ch, int input, double gainDb)
{
    m_commands->setMixGain(ch, input, gainDb);
}

void DSPDevice::setMixMask(int ch, unsigned mask)
{
    m_commands->setMixMask(ch, mask);
}

void DSPDevice::setInputRelays(unsigned mask)
{
    m_commands->setInputRelays(mask);
}

void DSPDevice::setSpeakerType(int ch, int type, int extra)
{
    m_commands->setSpeakerType(ch, type, extra);
}

void DSPDevice::setInputSource(int s)
{
    m_commands->setInputSource(s);
}

// send is passed through to ParamCommands as given.
void DSPDevice::setFilterFreq(int ch, int band, int freqHz, bool send)
{
    m_commands->setFilterFreq(ch, band, freqHz, send);
}

void DSPDevice::setFilterEnable(int ch, int band, double value)
{
    m_commands->setFilterEnable(ch, band, value);
}

void DSPDevice::setFilterType(int ch, int band, int type)
{
    m_commands->setFilterType(ch, band, type);
}

void DSPDevice::setFilter(int ch, int band, int freqHz, double value, double q)
{
    m_commands->setFilter(ch, band, freqHz, value, q);
}

void DSPDevice::setMicMute(bool on)
{
    m_commands->setMicMute(on);
}

void DSPDevice::setMicVolume(double x)
{
    m_commands->setMicVolume(x);
}

void DSPDevice::setMicEcho(double x)
{
    m_commands->setMicEcho(x);
}

void DSPDevice::setMicTreble(double x)
{
    m_commands->setMicTreble(x);
}

void DSPDevice::setMicBass(double x)
{
    m_commands->setMicBass(x);
}

void DSPDevice::setMicEqGain(int band, double gainDb)
{
    m_commands->setMicEqGain(band, gainDb);
}

void DSPDevice::setMicEqQ(int band, double q)
{
    m_commands->setMicEqQ(band, q);
}

// The sub-channel setters close the list; their change notices come back through
// ParamCommands::subChannelChanged.
void DSPDevice::setSubSource(int s)
{
    m_commands->setSubSource(s);
}

void DSPDevice::setSubOnGain(double gain, bool on)
{
    // The gain and the on switch of the sub channel are always set together in one call.
    m_commands->setSubOnGain(gain, on);
}
