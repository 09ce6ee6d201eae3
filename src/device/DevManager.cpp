#include "device/DevManager.h"

#include <algorithm>

namespace {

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
constexpr ModelCode kSixChannelModel = 0x4600A101;
constexpr int kMostSceneSlots = 10;

bool isOneOf(ModelCode code, std::initializer_list<ModelCode> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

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

const QList<DevManager::ModelInfo>& DevManager::knownModels()
{
    static const QList<ModelInfo> models = {
        {0x22EDA101, "Kesta-A", 48}, {0x4600A101, "Kesta-B", 48}, {0x4800A101, "Kesta-C", 48},
        {0x4800A102, "Kesta-D", 48}, {0x4800A103, "Kesta-E", 48}, {0x6800A102, "Kesta-F Pro", 96},
        {0x6800A103, "Kesta-G", 48}, {0x6800A104, "Kesta-H", 96}, {0x6800A105, "Kesta-J", 96},
        {0x68EDA103, "Kesta-K", 48}, {0x6A00A101, "Kesta-L", 48}, {0x8C00A101, "Kesta-M", 96},
        {0x8C00A102, "Kesta-N", 48}, {0x8CEDA101, "Kesta-P", 96}, {0x8CEDA102, "Kesta-Q", 96},
    };
    return models;
}

namespace {

const DevManager::ModelInfo* findModel(ModelCode code)
{
    const auto& models = DevManager::knownModels();
    const auto it = std::find_if(models.begin(), models.end(),
                                 [code](const DevManager::ModelInfo& m) { return m.code == code; });
    return it == models.end() ? nullptr : &*it;
}

} // namespace

QString DevManager::modelName(ModelCode code)
{
    const ModelInfo* model = findModel(code);
    return model ? QString::fromLatin1(model->name) : QString();
}

int DevManager::sampleRateKHz(ModelCode code)
{
    const ModelInfo* model = findModel(code);
    return model ? model->sampleRateKHz : 48;
}

void DevManager::setSelectedModel(ModelCode code)
{
    m_selectedModel = code;
    m_highInputCount = inputCountOf(code);
    m_lowInputCount = inputCountOf(code);
    m_outputCount = outputCountOf(code);
    emit DspDevChanged();
}

void DevManager::setDeviceInfo(const UCharBuffer& record)
{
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
    return std::max(highInputs(), lowInputs());
}

int DevManager::sceneCount() const
{
    if (currentModel() == kSixChannelModel)
        return 6;
    // The amplifier reports a byte; only slots 1..10 exist in the protocol.
    return std::clamp(infoByte(kSceneSlots), 1, kMostSceneSlots);
}

QString DevManager::versionText() const
{
    if (!m_infoValid)
        return QStringLiteral("V1.0.0");
    return QStringLiteral("V%1.%2.%3")
        .arg(infoByte(kMajorVersion))
        .arg(infoByte(kMinorVersion))
        .arg(infoByte(kPatchVersion));
}

bool DevManager::isAuxInput() const
{
    if (m_infoValid)
        return infoByte(kLowInputs) == 2;
    return isOneOf(currentModel(), {0x22EDA101, 0x4600A101, 0x6A00A101, 0x4800A101, 0x4800A102});
}

bool DevManager::hasSpdifInput() const
{
    if (m_infoValid)
        return infoByte(kSourceBits) & kSpdifBit;
    return isOneOf(currentModel(), {0x6800A102, 0x6800A104, 0x6800A105, 0x8C00A101, 0x8C00A102,
                                    0x68EDA103, 0x8CEDA101, 0x8CEDA102, 0x6800A103, 0x6A00A101, 0});
}

bool DevManager::isUsbSource() const
{
    if (m_infoValid)
        return infoByte(kSourceBits) & kUsbSourceBit;
    return currentModel() == 0x4800A102;
}

bool DevManager::hasSubChannelMix() const
{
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
