/*
 * Keeps one process-wide model holder and answers count, scene, rate, version and capability
 * queries from it. Until a 28-byte information record arrives, counts come from the selected model
 * through the model table, and most capabilities come from its flags. Once setDeviceInfo stores a
 * record, fixed byte positions in it take over. A change of either source emits DspDevChanged.
 * currentModel() prefers an installed source function over the selected code.
 */
#include "device/DevManager.h"

#include <algorithm>

namespace {

// Set by the first constructed instance and cleared only when that instance is destroyed; create()
// relies on the constructor to register it.
DevManager* g_devManager = nullptr;

// Byte positions in the device information record.
enum InfoByte
{
    kPatchVersion = 4,
    kMinorVersion = 5,
    kMajorVersion = 6,
    kFamilyMark = 14,
    kOutputChannels = 16,
    kHighInputs = 17,
    kLowInputs = 18,
    kSourceBits = 19,
    kSceneSlots = 23,
    kPageBits = 24,
};

constexpr int kSpdifBit = 0x08;
constexpr int kUsbSourceBit = 0x20;
constexpr int kSubMixBit = 0x01;
constexpr int kMicPageBit = 0x08;
constexpr int kCompatibleFamily = 8;
constexpr int kMostSceneSlots = 10;

} // namespace

DevManager* DevManager::create()
{
    if (!g_devManager)
        new DevManager();
    return g_devManager;
}

DevManager* DevManager::instance()
{
    return g_devManager;
}

// The zero-filled defaults keep every infoByte read in range before a record arrives; sceneCount
// reads its byte without checking m_infoValid, so it gives 10 until the amplifier reports.
DevManager::DevManager() : m_info(kDeviceInfoSize, 0)
{
    m_info[kOutputChannels] = 12;
    m_info[kHighInputs] = 10;
    m_info[kLowInputs] = 10;
    m_info[kSourceBits] = 0xFF;
    m_info[kSceneSlots] = 10;
    if (!g_devManager)
        g_devManager = this;
}

DevManager::~DevManager()
{
    if (g_devManager == this)
        g_devManager = nullptr;
}

void DevManager::setSelectedModel(ModelCode code)
{
    m_selectedModel = code;
    // Both input counts take the model's single input count.
    m_highInputCount = ModelTable::inputCountOf(code);
    m_lowInputCount = ModelTable::inputCountOf(code);
    m_outputCount = ModelTable::outputCountOf(code);
    emit DspDevChanged();
}

void DevManager::setDeviceInfo(const UCharBuffer& record)
{
    // A wrong-sized answer leaves the previous record and its validity as they were, so the fixed
    // indices below 28 stay in range.
    if (record.size() != kDeviceInfoSize)
        return;
    m_info = record;
    m_infoValid = true;
    emit DspDevChanged();
}

int DevManager::highInputs() const
{
    return m_infoValid ? infoByte(kHighInputs) : m_highInputCount;
}

int DevManager::lowInputs() const
{
    return m_infoValid ? infoByte(kLowInputs) : m_lowInputCount;
}

int DevManager::outputs() const
{
    return m_infoValid ? infoByte(kOutputChannels) : m_outputCount;
}

int DevManager::inputs() const
{
    // The larger of the two groups, e.g. 10 high and 2 low inputs give 10.
    return std::max(highInputs(), lowInputs());
}

int DevManager::sceneCount() const
{
    // A nonzero table entry wins; zero falls back to the reported byte, so a report of 0 gives 1
    // and 25 gives 10.
    if (const int fixed = ModelTable::model(currentModel()).sceneSlots)
        return fixed;
    // The amplifier reports a byte; only slots 1..10 exist in the protocol.
    return std::clamp(infoByte(kSceneSlots), 1, kMostSceneSlots);
}

double DevManager::sampleRateHz() const
{
    return 1000.0 * ModelTable::sampleRateKHz(currentModel());
}

QString DevManager::versionText() const
{
    if (!m_infoValid)
        return QStringLiteral("V1.0.0");
    // Bytes 6, 5 and 4 give major, minor and patch, e.g. 2, 1, 7 read as V2.1.7.
    return QStringLiteral("V%1.%2.%3")
        .arg(infoByte(kMajorVersion))
        .arg(infoByte(kMinorVersion))
        .arg(infoByte(kPatchVersion));
}

bool DevManager::isAuxInput() const
{
    // With a record, an aux input means exactly two low inputs.
    if (m_infoValid)
        return infoByte(kLowInputs) == 2;
    return ModelTable::has(currentModel(), ModelTable::AuxInput);
}

bool DevManager::hasSpdifInput() const
{
    if (m_infoValid)
        return infoByte(kSourceBits) & kSpdifBit;
    return ModelTable::has(currentModel(), ModelTable::SpdifInput);
}

bool DevManager::isUsbSource() const
{
    if (m_infoValid)
        return infoByte(kSourceBits) & kUsbSourceBit;
    return ModelTable::has(currentModel(), ModelTable::UsbSource);
}

bool DevManager::hasSubChannelMix() const
{
    // Without a record these pages are off whatever the model is; the model table is not
    // consulted.
    return m_infoValid && (infoByte(kPageBits) & kSubMixBit);
}

bool DevManager::hasMicPage() const
{
    return m_infoValid && (infoByte(kPageBits) & kMicPageBit);
}

bool DevManager::isCompatibleFamily() const
{
    return m_infoValid && infoByte(kFamilyMark) == kCompatibleFamily;
}

ModelCode DevManager::currentModel() const
{
    return m_currentModelSource ? m_currentModelSource() : m_selectedModel;
}

void DevManager::setCurrentModelSource(std::function<ModelCode()> source)
{
    m_currentModelSource = std::move(source);
}
