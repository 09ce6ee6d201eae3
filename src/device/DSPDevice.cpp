#include "device/DSPDevice.h"

#include "base/Logging.h"
#include "base/QEventWaiter.h"
#include "base/Timing.h"
#include "base/UserPrompt.h"
#include "device/CmdRecords.h"
#include "device/DataTransfer.h"
#include "device/FirmwareUpgrader.h"
#include "device/HidDevice.h"
#include "device/HidWatcher.h"
#include "device/Measurement.h"
#include "device/ModelTable.h"
#include "device/SceneStorage.h"
#include "device/TransferProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

DSPDevice* g_dspDevice = nullptr;

constexpr int kLoadDelayMs = 1000;
constexpr int kUpgradeTimeoutMs = 10000;
constexpr int kMicPollMs = 50;
constexpr int kSettingsToSceneMs = 100;
constexpr int kLoadTimeoutMs = 5000;
constexpr int kWriteTimeoutMs = 1000;
constexpr int kNoTimeout = 0;

constexpr int kDeviceInfoSize = DevManager::kDeviceInfoSize;
constexpr int kSubMicSize = int(sizeof(SubMicParams));
constexpr int kBlockSize = int(sizeof(DspParamBlock));
constexpr int kSettingsSize = int(sizeof(DspSettings));
constexpr float kCrossoverGainDb = -3.0f;
constexpr double kMicLevelLimit = 12.0;
constexpr quint32 kMaxInputPriority = 4;
constexpr quint32 kMaxInputSource = 4;
constexpr quint32 kMaxRemoteMs = 10000;

float flag(bool on)
{
    return on ? 1.0f : 0.0f;
}

bool isCrossover(int band)
{
    return band > kLastEqBand;
}

CmdCode filterCommand(int band)
{
    if (band == kHighPassFilter)
        return CmdSetHighPass;
    if (band == kLowPassFilter)
        return CmdSetLowPass;
    return CmdSetEqBand;
}

} // namespace

DSPDevice* DSPDevice::create(QObject* parent)
{
    if (!g_dspDevice)
        new DSPDevice(parent);
    return g_dspDevice;
}

DSPDevice* DSPDevice::instance()
{
    return g_dspDevice;
}

DSPDevice::DSPDevice(QObject* parent)
    : QObject(parent), m_params(DevManager::create()->outputs(), DevManager::instance()->inputs()),
      m_productName(kProductNameSize, '\0')
{
    m_params.setOutputCountSource([] { return DevManager::instance()->outputs(); });
    if (!g_dspDevice) {
        g_dspDevice = this;
        DevManager::instance()->setCurrentModelSource([this] { return currentModel(); });
    }

    m_loadTimer = new QTimer(this);
    m_loadTimer->setSingleShot(true);
    m_loadTimer->setInterval(Timing::ms(kLoadDelayMs));
    m_upgradeTimer = new QTimer(this);
    m_upgradeTimer->setSingleShot(true);
    m_upgradeTimer->setInterval(Timing::ms(kUpgradeTimeoutMs));
    m_micPollTimer = new QTimer(this);
    m_micPollTimer->setInterval(Timing::ms(kMicPollMs));
    m_sweepTimer = new QTimer(this);
    m_transfer = new DataTransfer(this);
    m_watcher = new HidWatcher(ModelTable::kVendorId, ModelTable::productIds(), this);
    m_progress = std::make_unique<TransferProgress>(this);
    m_scenes = std::make_unique<SceneStorage>(this);
    m_firmware = std::make_unique<FirmwareUpgrader>(this);
    m_measurement = std::make_unique<Measurement>(this);

    connect(m_transfer, &DataTransfer::dataRecieved, this, &DSPDevice::doDataRecieved);
    connect(m_transfer, &DataTransfer::cmdSendError, this, &DSPDevice::doCmdSendError);
    connect(m_transfer, &DataTransfer::reloadTimeOut, this, &DSPDevice::doLoadGivenUp);
    connect(m_transfer, &DataTransfer::writeEnded, this, &DSPDevice::doWriteEnded);
    // Whatever aborts the requests (a new load, a removal, an upgrade) ends the
    // running load with them, silently.
    connect(m_transfer, &DataTransfer::aborted, this, &DSPDevice::endLoad);
    connect(m_watcher, &HidWatcher::connected, this, &DSPDevice::connectDevice,
            Qt::QueuedConnection);
    connect(m_watcher, &HidWatcher::removed, this, &DSPDevice::closeDevice, Qt::QueuedConnection);
    connect(m_loadTimer, &QTimer::timeout, this, &DSPDevice::loadDspConfigs);
    connect(m_transfer, &DataTransfer::progressChanged, this, &DSPDevice::doProgressChanged);
    connect(m_upgradeTimer, &QTimer::timeout, this, &DSPDevice::doUpgradeTimeout);
    connect(m_micPollTimer, &QTimer::timeout, this, &DSPDevice::readMicAmps);
    connect(m_sweepTimer, &QTimer::timeout, this, &DSPDevice::notifyFreqSweepResult);

    openLink();
    if (canLoad())
        requestLoad(CmdReadProductName, kProductNameSize, false, kNoTimeout);
}

DSPDevice::~DSPDevice()
{
    dropQueuedWrites();
    m_transfer->abortAll();
    m_transfer->setDevice({});
    m_link.reset();
    if (g_dspDevice == this) {
        g_dspDevice = nullptr;
        if (DevManager* dev = DevManager::instance())
            dev->setCurrentModelSource({});
    }
}

// --- link and identification ------------------------------------------------

bool DSPDevice::isConnected() const
{
    return m_link && m_link->isOpen();
}

int DSPDevice::devicePid() const
{
    return isConnected() ? m_link->productId() : 0;
}

ModelCode DSPDevice::currentModel() const
{
    return isConnected() ? ModelCode(m_params.settings().modelCode)
                         : DevManager::instance()->selectedModel();
}

QString DSPDevice::productName(ModelCode code) const
{
    if (m_hasProductName) {
        const int end = m_productName.indexOf('\0');
        return QString::fromLatin1(m_productName.left(end < 0 ? kProductNameSize : end));
    }
    return ModelTable::modelName(code);
}

QString DSPDevice::dspVersionText() const
{
    const QString prefix = tr("DSP Version: ");
    if (!m_link)
        return prefix + tr("disconnected");
    if (!m_hasProductName) {
        const DspSettings& settings = m_params.settings();
        QString name = ModelTable::modelName(settings.modelCode);
        if (name.isEmpty())
            name = QStringLiteral("NOLA");
        const quint32 version = settings.dspVersion;
        return prefix + QStringLiteral("%1-DSP V%2.%3.%4")
                            .arg(name)
                            .arg((version >> 16) & 0xFF)
                            .arg((version >> 8) & 0xFF)
                            .arg(version & 0xFF);
    }
    return prefix + productName(currentModel()) + QLatin1Char(' ') +
           DevManager::instance()->versionText();
}

void DSPDevice::openLink()
{
    if (m_link)
        return;
    m_link.reset(new HidDevice(ModelTable::kVendorId, ModelTable::productIds()));
    if (!m_link->isOpen()) {
        const bool accessDenied = m_link->isAccessDenied();
        m_link.reset();
        if (accessDenied)
            reportAccessDenied();
        return;
    }
    qCDebug(lcDevice, "amplifier opened, pid %#x", m_link->productId());
    if (!m_upgrading)
        closeMessage();
    emit connectStateChanged();
    m_transfer->setDevice(m_link);
    if (!m_upgrading)
        m_loadTimer->start();
}

// The amplifier is plugged in but this user may not open it (no udev rule):
// unlike an absent amplifier this needs the user, so say so, once per plug
// (an amplifier raises an arrival per interface), and stay disconnected.
void DSPDevice::reportAccessDenied()
{
    if (m_accessDeniedReported)
        return;
    m_accessDeniedReported = true;
    qCDebug(lcDevice, "amplifier present, access denied");
    // Shown from the event loop: at start-up the controller exists before the
    // stored language is loaded.
    QTimer::singleShot(0, this, [this] {
        if (!m_accessDeniedReported || isConnected())
            return;
        showMessage(tr("The amplifier was found, but access to it was denied.\n\n"
                       "Install the udev rule 69-plim.rules: install the plim package, or copy "
                       "packaging/linux/69-plim.rules to /etc/udev/rules.d/ and run "
                       "\"sudo udevadm control --reload-rules\". Then unplug the amplifier and "
                       "plug it in again."),
                    tr("Access denied"));
    });
}

void DSPDevice::connectDevice()
{
    openLink();
}

void DSPDevice::closeDevice()
{
    m_accessDeniedReported = false; // the next plug may be told again
    if (m_link) {
        qCDebug(lcDevice, "amplifier removed");
        m_transfer->abortAll();
        dropQueuedWrites();
        m_link.reset();
    }
    emit connectStateChanged();
    m_transfer->setDevice({});
}

// --- loading ----------------------------------------------------------------

bool DSPDevice::canLoad() const
{
    return !m_upgrading && isConnected();
}

bool DSPDevice::canReadAlongside() const
{
    // Every read aborts what is pending, so a follow-up read must not cut
    // into a parameter load; the load's end schedules the follow-ups again.
    return canLoad() && !m_loadRunning;
}

bool DSPDevice::isLinkBusy() const
{
    return m_loadRunning || m_transfer->hasWaitingRequest() || pendingWrites() > 0;
}

void DSPDevice::endLoad()
{
    m_awaitedLoad = 0;
    m_loadRunning = false;
    ++m_loadGeneration;
}

void DSPDevice::requestLoad(CmdCode cmd, int length, bool chunked, int timeoutMs)
{
    // Every load starts afresh; a write interrupted by it is sent again.
    m_writeInterrupted = bool(m_writeInFlight);
    m_transfer->abortAll();
    m_transfer->requestRead(cmd, length, nullptr, chunked, timeoutMs);
}

void DSPDevice::loadDspConfigs()
{
    if (!canLoad())
        return;
    switch (ModelTable::sceneTransferOf(devicePid())) {
    case ModelTable::SceneTransfer::WholeSection:
        requestLoad(CmdReadParamBlock, kBlockSize, false, kLoadTimeoutMs);
        m_awaitedLoad = CmdReadParamBlock;
        m_loadRunning = true;
        break;
    case ModelTable::SceneTransfer::ChannelPairs:
        requestLoad(CmdReadSettings, kSettingsSize, true, kLoadTimeoutMs);
        m_awaitedLoad = CmdReadSettings;
        m_loadRunning = true;
        break;
    case ModelTable::SceneTransfer::None:
        break;
    }
}

void DSPDevice::loadSubChnMix()
{
    if (canReadAlongside())
        requestLoad(CmdReadSubMic, kSubMicSize, true, kNoTimeout);
}

void DSPDevice::loadDevInfo()
{
    if (canReadAlongside())
        requestLoad(CmdReadDeviceInfo, kDeviceInfoSize, false, kNoTimeout);
}

void DSPDevice::loadProuctModel()
{
    if (canReadAlongside())
        requestLoad(CmdReadProductName, kProductNameSize, false, kNoTimeout);
}

void DSPDevice::doLoadGivenUp()
{
    if (m_awaitedLoad && !m_transfer->isPending(m_awaitedLoad)) {
        qCDebug(lcDevice, "load of %#x given up", m_awaitedLoad);
        m_awaitedLoad = 0;
        m_loadRunning = false;
        reportLoadFailure();
    }
}

void DSPDevice::reportLoadFailure()
{
    showMessage(tr("Loading parameters failed, please reconnect the device !"));
}

void DSPDevice::doDataRecieved(CmdCode cmd, UCharBuffer dat)
{
    switch (cmd) {
    case CmdReadParamBlock:
        if (m_params.loadBlock(dat)) {
            m_awaitedLoad = 0;
            m_loadRunning = false;
            m_currentScene = m_params.defaultScene();
            emit dspParaLoaded();
        }
        break;
    case CmdReadSettings:
        if (m_params.loadSettings(dat)) {
            m_awaitedLoad = 0;
            if (m_params.settings().modelCode != m_params.factory().block.settings.modelCode) {
                m_currentScene = m_params.defaultScene();
                // Only for this load: a newer one, or an abort, ends it.
                QTimer::singleShot(Timing::ms(kSettingsToSceneMs), this,
                                   [this, load = m_loadGeneration] {
                                       if (load == m_loadGeneration)
                                           doDspSettingLoaded();
                                   });
            } else {
                m_loadRunning = false;
            }
        }
        break;
    case CmdReadDeviceInfo:
        if (dat.size() == kDeviceInfoSize)
            DevManager::instance()->setDeviceInfo(dat);
        break;
    case CmdReadSubMic:
        if (m_params.loadSubMic(dat)) {
            emit subChnChanged();
            emit micLoaded();
        }
        break;
    case CmdReadMicSpectrum:
        m_measurement->takeMicSpectrum(dat);
        break;
    case CmdReadProductName:
        if (dat.size() == kProductNameSize) {
            std::copy(dat.cbegin(), dat.cend(), m_productName.begin());
            m_hasProductName = true;
            emit modeInfoLoaded();
        }
        break;
    default:
        break;
    }
}

void DSPDevice::doCmdSendError(CmdCode cmd)
{
    qCDebug(lcDevice, "doCmdSendError(): cmd=%#x ##########", cmd);
}

void DSPDevice::doDspSettingLoaded()
{
    if (!canLoad()) {
        endLoad();
        return;
    }
    const int load = m_loadGeneration;
    UCharBuffer section;
    const bool read = readScene(section, m_currentScene);
    if (load != m_loadGeneration)
        return; // superseded by a newer load, or aborted: it ends silently
    m_loadRunning = false;
    const bool loaded = read && m_params.loadChannelSection(section);
    if (loaded) {
        emit dspParaLoaded();
        return;
    }
    qCDebug(lcDevice, "readScene error");
    if (isConnected())
        reportLoadFailure();
}

// --- scene read -------------------------------------------------------------

bool DSPDevice::readScene(UCharBuffer& dest, int slot)
{
    return m_scenes->readScene(dest, slot);
}

// --- write queue ------------------------------------------------------------

bool DSPDevice::event(QEvent* e)
{
    if (e->type() == kWriteTriggerEvent) {
        workOffWrites();
        return true;
    }
    return QObject::event(e);
}

WriteQueue::Item DSPDevice::enqueueWrite(CmdCode cmd, const void* payload, int size,
                                         bool callerWaits)
{
    const WriteQueue::Item item = m_writeQueue.push(cmd, payload, size, callerWaits);
    QCoreApplication::postEvent(this, new QEvent(kWriteTriggerEvent));
    return item;
}

bool DSPDevice::postWrite(CmdCode cmd, const void* payload, int size)
{
    if (!isConnected())
        return false;
    enqueueWrite(cmd, payload, size, false);
    return true;
}

bool DSPDevice::postWriteAndWait(CmdCode cmd, const void* payload, int size)
{
    if (!isConnected())
        return false;
    const WriteQueue::Item item = enqueueWrite(cmd, payload, size, true);
    if (!item->finished) {
        QEventLoop loop;
        m_writeWaiters.insert(item.get(), &loop);
        loop.exec();
        m_writeWaiters.remove(item.get());
    }
    return item->result;
}

// Sends the first queued item and returns: the transfer engine's writeEnded()
// takes the next. One write is on the link at a time, in queue order, and no
// pass ever waits, so a waiting write started from anywhere (even from a
// slot that runs while another write awaits its acknowledgement) waits only
// for its own item.
void DSPDevice::workOffWrites()
{
    while (!m_writeInFlight && !m_writeQueue.isEmpty() && isConnected()) {
        const WriteQueue::Item item = m_writeQueue.takeNext();
        if (m_transfer->startWrite(item->cmd, item->payload.constData(),
                                   int(item->payload.size()), kWriteTimeoutMs))
            m_writeInFlight = item;
        else
            finishWrite(item, false);
    }
}

void DSPDevice::doWriteEnded(CmdCode cmd, bool success)
{
    if (!m_writeInFlight || m_writeInFlight->cmd != cmd)
        return;
    const WriteQueue::Item item = std::exchange(m_writeInFlight, {});
    if (!success && std::exchange(m_writeInterrupted, false) && isConnected())
        m_writeQueue.putBack(item);
    else
        finishWrite(item, success);
    // The next item goes out from the event loop: this may run inside an
    // abort, which must not meet a new request.
    QCoreApplication::postEvent(this, new QEvent(kWriteTriggerEvent));
}

void DSPDevice::finishWrite(const WriteQueue::Item& item, bool result)
{
    item->finished = true;
    item->result = result;
    if (QEventLoop* waiter = m_writeWaiters.value(item.get()))
        waiter->quit();
}

void DSPDevice::dropQueuedWrites()
{
    for (const WriteQueue::Item& item : m_writeQueue.takeAll())
        finishWrite(item, false);
}

// --- setters ----------------------------------------------------------------

bool DSPDevice::isChannel(int ch) const
{
    return ch >= 0 && ch < DevManager::instance()->outputs() && ch < kMaxOutputChannels;
}

void DSPDevice::setInputPriority(int p)
{
    if (quint32(p) > kMaxInputPriority)
        return;
    postRecord(CmdSetInputPriority, U32Record{quint32(p)});
    m_params.settings().inputPriority = p;
}

void DSPDevice::setRemoteMs(int v)
{
    if (quint32(v) > kMaxRemoteMs)
        return;
    postRecord(CmdSetRemoteMs, U32Record{quint32(v)});
    m_params.settings().remoteMs = v;
}

void DSPDevice::sendVolume(CmdCode cmd, double inDb, double outDb, bool inOn, bool outOn)
{
    DspSettings& settings = m_params.settings();
    if (float(inDb) == settings.inVolDb && float(outDb) == settings.outVolDb &&
        inOn == DspParamStore::isSet(settings.inVolSwitch) &&
        outOn == DspParamStore::isSet(settings.outVolSwitch))
        return;
    const VolumeRecord record{float(inDb), float(outDb), flag(inOn), flag(outOn)};
    postRecord(cmd, record);
    settings.inVolDb = record.inVolDb;
    settings.outVolDb = record.outVolDb;
    settings.inVolSwitch = record.inVolSwitch;
    settings.outVolSwitch = record.outVolSwitch;
}

void DSPDevice::setInVolume(double inDb, double outDb, bool inOn, bool outOn)
{
    sendVolume(CmdSetInVolume, inDb, outDb, inOn, outOn);
}

void DSPDevice::setOutVolume(double inDb, double outDb, bool inOn, bool outOn)
{
    sendVolume(CmdSetOutVolume, inDb, outDb, inOn, outOn);
}

void DSPDevice::sendChannelOutput(int ch, const ChannelParams& values)
{
    const ChannelOutputRecord record{
        ch, values.gainDb, values.delayMs, values.phaseDeg, values.channelSwitch, values.eqBypass};
    postRecord(CmdSetChannelOutput, record);
    ChannelParams& stored = *m_params.channel(ch);
    stored.gainDb = values.gainDb;
    stored.delayMs = values.delayMs;
    stored.phaseDeg = values.phaseDeg;
    stored.channelSwitch = values.channelSwitch;
    stored.eqBypass = values.eqBypass;
}

void DSPDevice::setChannelGain(int ch, double gainDb, bool switchOn)
{
    if (!isChannel(ch))
        return;
    ChannelParams values = *m_params.channel(ch);
    if (values.gainDb == float(gainDb) && DspParamStore::isSet(values.channelSwitch) == switchOn)
        return;
    values.gainDb = float(gainDb);
    values.channelSwitch = flag(switchOn);
    sendChannelOutput(ch, values);
}

void DSPDevice::setChannelDelay(int ch, double delayMs)
{
    if (!isChannel(ch) || m_params.channel(ch)->delayMs == float(delayMs))
        return;
    ChannelParams values = *m_params.channel(ch);
    values.delayMs = float(delayMs);
    sendChannelOutput(ch, values);
}

void DSPDevice::setChannelPhase(int ch, double phaseDeg)
{
    if (!isChannel(ch) || m_params.channel(ch)->phaseDeg == float(phaseDeg))
        return;
    ChannelParams values = *m_params.channel(ch);
    values.phaseDeg = float(phaseDeg);
    sendChannelOutput(ch, values);
}

void DSPDevice::setEqBypass(int ch, bool on)
{
    if (!isChannel(ch) || DspParamStore::isSet(m_params.channel(ch)->eqBypass) == on)
        return;
    ChannelParams values = *m_params.channel(ch);
    values.eqBypass = flag(on);
    sendChannelOutput(ch, values);
}

void DSPDevice::setMixGain(int ch, int input, double gainDb)
{
    if (!isChannel(ch))
        return;
    f32le* field = m_params.mixGainField(ch, input);
    if (!field)
        return;
    const MixGainRecord record{ch, 0, input, float(gainDb), 0, m_params.settings().inputSource};
    postRecord(CmdSetMixGain, record);
    *field = record.gainDb;
}

void DSPDevice::setMixMask(int ch, unsigned mask)
{
    const qint32 source = m_params.settings().inputSource;
    if (!isChannel(ch) || quint32(source) > kMaxInputSource)
        return;
    const MixMaskRecord record{ch, mask, {0, 0, 0}, source};
    postRecord(CmdSetMixMask, record);
    ChannelParams& channel = *m_params.channel(ch);
    if (source <= 1) {
        const int inputs = std::min(DevManager::instance()->inputs(), kMixInputs);
        for (int i = 0; i < inputs; ++i)
            channel.analogMix[source].on[i] = flag(mask & (1u << i));
    } else {
        StereoMix& row = channel.stereoMix[source - 2];
        row.on[0] = flag(mask & (1u << (2 * source)));
        row.on[1] = flag(mask & (1u << (2 * source + 1)));
    }
}

void DSPDevice::setInputRelays(unsigned mask)
{
    postRecord(CmdSetInputRelays, U32Record{mask});
    const int inputs = std::min(DevManager::instance()->inputs(), kRelayInputs);
    for (int i = 0; i < inputs; ++i)
        m_params.settings().inputRelay[i] = flag(mask & (1u << i));
}

void DSPDevice::setSpeakerType(int ch, int type, int extra)
{
    if (!isChannel(ch))
        return;
    postRecord(CmdSetSpeakerType, SpeakerTypeRecord{ch, type, extra});
    m_params.channel(ch)->speakerType = type;
    m_params.channel(ch)->speakerExtra = extra;
}

void DSPDevice::setInputSource(int s)
{
    if (quint32(s) > kMaxInputSource)
        return;
    postRecord(CmdSetInputSource, U32Record{quint32(s)});
    m_params.settings().inputSource = s;
}

void DSPDevice::sendFilter(CmdCode cmd, int ch, int band, const FilterParams& values)
{
    FilterRecord record{};
    record.channel = ch;
    record.band = band;
    record.filter = values;
    postRecord(cmd, record);
}

void DSPDevice::setFilterFreq(int ch, int band, int freqHz, bool send)
{
    if (!isChannel(ch) || quint32(band) > quint32(kLowPassFilter) ||
        DspParamStore::isSet(m_params.channel(ch)->eqBypass))
        return;
    FilterParams& stored = m_params.channel(ch)->filters[band];
    if (send) {
        FilterParams values = stored;
        values.freqHz = float(freqHz);
        if (isCrossover(band))
            values.gainDb = kCrossoverGainDb;
        else
            values.enable = 1.0f;
        sendFilter(filterCommand(band), ch, band, values);
        // Store what the amplifier now holds: a sent EQ band is switched on.
        stored = values;
        return;
    }
    stored.freqHz = float(freqHz);
}

void DSPDevice::setFilterEnable(int ch, int band, double value)
{
    if (!isChannel(ch) || quint32(band) > quint32(kLowPassFilter))
        return;
    FilterParams values = m_params.channel(ch)->filters[band];
    values.enable = float(value);
    if (isCrossover(band))
        values.gainDb = kCrossoverGainDb;
    sendFilter(filterCommand(band), ch, band, values);
    m_params.channel(ch)->filters[band] = values;
}

void DSPDevice::setFilterType(int ch, int band, int type)
{
    if (!isChannel(ch) || quint32(band) > quint32(kLowPassFilter))
        return;
    FilterParams& stored = m_params.channel(ch)->filters[band];
    FilterParams values = stored;
    values.type = float(type);
    if (!isCrossover(band))
        values.enable = 1.0f;
    sendFilter(filterCommand(band), ch, band, values);
    // Store what the amplifier now holds: a sent EQ band is switched on.
    stored = values;
}

void DSPDevice::setFilter(int ch, int band, int freqHz, double value, double q)
{
    if (!isChannel(ch) || quint32(band) > quint32(kLowPassFilter) ||
        DspParamStore::isSet(m_params.channel(ch)->eqBypass))
        return;
    FilterParams& stored = m_params.channel(ch)->filters[band];
    FilterParams values = stored;
    values.freqHz = float(freqHz);
    values.q = float(q);
    if (isCrossover(band)) {
        values.enable = float(std::abs(value) / 6.0);
        values.gainDb = kCrossoverGainDb;
    } else {
        values.enable = 1.0f;
        values.gainDb = float(value);
    }
    sendFilter(filterCommand(band), ch, band, values);
    stored = values;
}

void DSPDevice::sendMic(const SubMicParams& values)
{
    const auto* bytes = reinterpret_cast<const quint8*>(&values);
    postWrite(CmdSetMic, bytes + kMicRecordOffset, kMicRecordSize);
    std::memcpy(reinterpret_cast<quint8*>(&m_params.subMic()) + kMicRecordOffset, bytes + kMicRecordOffset,
                kMicRecordSize);
    emit micChanged();
}

void DSPDevice::setMicMute(bool on)
{
    SubMicParams values = m_params.subMic();
    values.micMute = on ? 1 : 0;
    sendMic(values);
}

void DSPDevice::setMicVolume(double x)
{
    SubMicParams values = m_params.subMic();
    values.micVolume = float(std::clamp(x, -kMicLevelLimit, kMicLevelLimit));
    sendMic(values);
}

void DSPDevice::setMicEcho(double x)
{
    SubMicParams values = m_params.subMic();
    values.micEcho = float(std::clamp(x, -kMicLevelLimit, kMicLevelLimit));
    sendMic(values);
}

void DSPDevice::setMicTreble(double x)
{
    SubMicParams values = m_params.subMic();
    values.micTreble = float(std::clamp(x, -kMicLevelLimit, kMicLevelLimit));
    sendMic(values);
}

void DSPDevice::setMicBass(double x)
{
    SubMicParams values = m_params.subMic();
    values.micBass = float(std::clamp(x, -kMicLevelLimit, kMicLevelLimit));
    sendMic(values);
}

void DSPDevice::sendMicEq(int band, const FilterParams& values)
{
    FilterParams sent = values;
    sent.type = 0.0f;
    sendFilter(CmdSetMicEqBand, 0, band, sent);
    m_params.subMic().micEq[band] = values;
    emit micEQChanged(band);
}

void DSPDevice::setMicEqGain(int band, double gainDb)
{
    if (quint32(band) >= quint32(kMicEqBands))
        return;
    FilterParams values = m_params.subMic().micEq[band];
    values.gainDb = float(gainDb);
    sendMicEq(band, values);
}

void DSPDevice::setMicEqQ(int band, double q)
{
    if (quint32(band) >= quint32(kMicEqBands))
        return;
    FilterParams values = m_params.subMic().micEq[band];
    values.q = float(q);
    sendMicEq(band, values);
}

void DSPDevice::sendSubChannel(const SubMicParams& values)
{
    const auto* bytes = reinterpret_cast<const quint8*>(&values);
    postWrite(CmdSetSubChannel, bytes + kSubChannelRecordOffset, kSubChannelRecordSize);
    std::memcpy(reinterpret_cast<quint8*>(&m_params.subMic()) + kSubChannelRecordOffset,
                bytes + kSubChannelRecordOffset, kSubChannelRecordSize);
    emit subChnChanged();
}

void DSPDevice::setSubSource(int s)
{
    if (quint32(s) > kMaxInputSource)
        return;
    SubMicParams values = m_params.subMic();
    values.subSource = s;
    sendSubChannel(values);
}

void DSPDevice::setSubOnGain(double gain, bool on)
{
    SubMicParams values = m_params.subMic();
    values.subGain = float(std::clamp(gain, 0.0, 1.0));
    values.subOn = flag(on);
    sendSubChannel(values);
}

// --- scenes, firmware and measurements --------------------------------------

bool DSPDevice::sceneCommand(int op, int slot)
{
    return m_scenes->sceneCommand(op, slot);
}

bool DSPDevice::setDefaultScene(int slot)
{
    return m_scenes->setDefaultScene(slot);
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

void DSPDevice::doProgressChanged(CmdCode cmd, int cur, int total)
{
    m_progress->doProgressChanged(cmd, cur, total);
}

bool DSPDevice::firmwareUpgrade()
{
    return m_firmware->firmwareUpgrade();
}

bool DSPDevice::remoteFirmwareUpgrade()
{
    return m_firmware->remoteFirmwareUpgrade();
}

void DSPDevice::doUpgradeTimeout()
{
    m_firmware->doUpgradeTimeout();
}

QString DSPDevice::receivedProductName() const
{
    return m_hasProductName ? productName(currentModel()) : QString();
}

void DSPDevice::startMicPolling()
{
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
