#include "device/LoadSequence.h"

#include "base/Logging.h"
#include "base/Timing.h"
#include "base/UserPrompt.h"
#include "device/DSPDevice.h"
#include "device/DataTransfer.h"
#include "device/DevManager.h"
#include "device/DeviceLink.h"
#include "device/ModelTable.h"
#include "device/SceneStorage.h"
#include "device/WritePump.h"
#include "params/DspParamStore.h"

#include <QTimer>

namespace {

constexpr int kLoadDelayMs = 1000;
constexpr int kSettingsToSceneMs = 100;
constexpr int kLoadTimeoutMs = 5000;
constexpr int kNoTimeout = 0;
constexpr int kDevInfoDelayMs = 500;
constexpr int kSubMicDelayMs = 1500;
constexpr int kProductNameDelayMs = 2500;
constexpr int kFollowUpRetryMs = 100;

constexpr int kDeviceInfoSize = DevManager::kDeviceInfoSize;
constexpr int kSubMicSize = int(sizeof(SubMicParams));
constexpr int kBlockSize = int(sizeof(DspParamBlock));
constexpr int kSettingsSize = int(sizeof(DspSettings));

} // namespace

LoadSequence::LoadSequence(DataTransfer* transfer, DeviceLink& link, WritePump& pump,
                           DspParamStore& params, SceneStorage& scenes, QObject* parent)
    : QObject(parent), m_transfer(transfer), m_link(link), m_pump(pump), m_params(params),
      m_scenes(scenes), m_delay(new QTimer(this))
{
    m_delay->setSingleShot(true);
    m_delay->setInterval(Timing::ms(kLoadDelayMs));
    connect(m_delay, &QTimer::timeout, this, &LoadSequence::loadDspConfigs);
    addFollowUpRead(kDevInfoDelayMs, &LoadSequence::loadDevInfo);
    addFollowUpRead(kSubMicDelayMs, &LoadSequence::loadSubChnMix);
    addFollowUpRead(kProductNameDelayMs, &LoadSequence::loadProductName);
    connect(transfer, &DataTransfer::reloadTimeOut, this, &LoadSequence::givenUp);
    // Whatever aborts the requests (a new load, a removal, an upgrade) ends the
    // running load with them, silently.
    connect(transfer, &DataTransfer::aborted, this, &LoadSequence::end);
    connect(&link, &DeviceLink::stateChanged, this, &LoadSequence::stopFollowUpReads);
}

bool LoadSequence::canLoad() const
{
    return !m_link.isUpgrading() && m_link.isConnected();
}

bool LoadSequence::canReadAlongside() const
{
    // Every read aborts what is pending, so a follow-up read must not cut
    // into a parameter load; the load's end schedules the follow-ups again.
    return canLoad() && !m_running;
}

bool LoadSequence::isLinkBusy() const
{
    return m_running || m_transfer->hasWaitingRequest() || m_pump.pending() > 0;
}

void LoadSequence::end()
{
    m_awaited = 0;
    m_running = false;
    ++m_generation;
}

void LoadSequence::request(CmdCode cmd, int length, bool chunked, int timeoutMs)
{
    // Every load starts afresh; a write interrupted by it is sent again.
    m_pump.noteLoadAbort();
    m_transfer->abortAll();
    m_transfer->requestRead(cmd, length, nullptr, chunked, timeoutMs);
}

void LoadSequence::startAfterOpening()
{
    m_delay->start();
}

void LoadSequence::loadProductNameNow()
{
    if (canLoad())
        request(CmdReadProductName, DeviceLink::kProductNameSize, false, kNoTimeout);
}

void LoadSequence::loadDspConfigs()
{
    if (!canLoad())
        return;
    switch (ModelTable::sceneTransferOf(m_link.productId())) {
    case ModelTable::SceneTransfer::WholeSection:
        request(CmdReadParamBlock, kBlockSize, false, kLoadTimeoutMs);
        m_awaited = CmdReadParamBlock;
        m_running = true;
        break;
    case ModelTable::SceneTransfer::ChannelPairs:
        request(CmdReadSettings, kSettingsSize, true, kLoadTimeoutMs);
        m_awaited = CmdReadSettings;
        m_running = true;
        break;
    case ModelTable::SceneTransfer::None:
        break;
    }
}

void LoadSequence::loadSubChnMix()
{
    if (canReadAlongside())
        request(CmdReadSubMic, kSubMicSize, true, kNoTimeout);
}

void LoadSequence::loadDevInfo()
{
    if (canReadAlongside())
        request(CmdReadDeviceInfo, kDeviceInfoSize, false, kNoTimeout);
}

void LoadSequence::loadProductName()
{
    if (canReadAlongside())
        request(CmdReadProductName, DeviceLink::kProductNameSize, false, kNoTimeout);
}

void LoadSequence::givenUp()
{
    if (m_awaited && !m_transfer->isPending(m_awaited)) {
        qCDebug(lcDevice, "load of %#x given up", m_awaited);
        m_awaited = 0;
        m_running = false;
        reportFailure();
    }
}

void LoadSequence::reportFailure()
{
    showMessage(DSPDevice::tr("Loading parameters failed, please reconnect the device !"));
}

void LoadSequence::takeAnswer(CmdCode cmd, const UCharBuffer& answer)
{
    switch (cmd) {
    case CmdReadParamBlock:
        if (m_params.loadBlock(answer)) {
            m_awaited = 0;
            m_running = false;
            m_scenes.setCurrentScene(m_params.defaultScene());
            emit loaded();
        }
        break;
    case CmdReadSettings:
        if (m_params.loadSettings(answer)) {
            m_awaited = 0;
            if (m_params.settings().modelCode != m_params.factory().block.settings.modelCode) {
                m_scenes.setCurrentScene(m_params.defaultScene());
                // Only for this load: a newer one, or an abort, ends it.
                QTimer::singleShot(Timing::ms(kSettingsToSceneMs), this,
                                   [this, load = m_generation] {
                                       if (load == m_generation)
                                           doDspSettingLoaded();
                                   });
            } else {
                m_running = false;
            }
        }
        break;
    case CmdReadDeviceInfo:
        if (answer.size() == kDeviceInfoSize)
            DevManager::instance()->setDeviceInfo(answer);
        break;
    case CmdReadSubMic:
        if (m_params.loadSubMic(answer))
            emit subMicLoaded();
        break;
    case CmdReadProductName:
        if (m_link.takeProductName(answer))
            emit productNameLoaded();
        break;
    default:
        break;
    }
}

void LoadSequence::doDspSettingLoaded()
{
    if (!canLoad()) {
        end();
        return;
    }
    const int load = m_generation;
    UCharBuffer section;
    const bool read = m_scenes.readScene(section, m_scenes.currentScene());
    if (load != m_generation)
        return; // superseded by a newer load, or aborted: it ends silently
    m_running = false;
    const bool loaded = read && m_params.loadChannelSection(section);
    if (loaded) {
        emit this->loaded();
        return;
    }
    qCDebug(lcDevice, "readScene error");
    if (m_link.isConnected())
        reportFailure();
}

void LoadSequence::addFollowUpRead(int delayMs, void (LoadSequence::*read)())
{
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    // A follow-up read aborts whatever is pending on the link, so it waits
    // while an operation (a scene transfer, a measurement, a write) is under
    // way. The next one is timed from this one's start, so that waiting reads
    // do not bunch up and abort each other.
    const int index = int(m_followUpReads.size());
    connect(timer, &QTimer::timeout, this, [this, timer, read, index] {
        if (isLinkBusy()) {
            timer->start(Timing::ms(kFollowUpRetryMs));
            return;
        }
        (this->*read)();
        startFollowUpRead(index + 1, m_followUpReads.at(index).delayMs);
    });
    m_followUpReads.append({timer, delayMs});
}

void LoadSequence::startFollowUpReads()
{
    stopFollowUpReads();
    startFollowUpRead(0, 0);
}

// Starts follow-up read `index` (if there is one) at its delay after the load,
// counted from the point `fromMs` after the load.
void LoadSequence::startFollowUpRead(int index, int fromMs)
{
    if (index < m_followUpReads.size())
        m_followUpReads.at(index).timer->start(
            Timing::ms(m_followUpReads.at(index).delayMs - fromMs));
}

// A read scheduled for one connection must not reach the next one, where it
// would abort that connection's load.
void LoadSequence::stopFollowUpReads()
{
    for (const FollowUpRead& read : m_followUpReads)
        read.timer->stop();
}
