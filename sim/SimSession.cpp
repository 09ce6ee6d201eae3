#include "sim/SimSession.h"

#include "device/DevManager.h"

SimSession::SimSession(const SimConfig& config)
    : m_amplifier(config), m_port(m_backend.attach(&m_amplifier))
{
    HidBackend::install(&m_backend);
}

SimSession::~SimSession()
{
    HidBackend::install(nullptr);
}

std::unique_ptr<SimSession> SimSession::fromArguments(const QString& modelCode,
                                                      const QString& productId, QString* error)
{
    SimConfig config;
    bool ok = true;
    config.modelCode = modelCode.isEmpty() ? kDefaultModel : modelCode.toUInt(&ok, 0);
    if (!ok || config.modelCode == 0) {
        *error = QString("--simulate: \"%1\" is not a model code (for example 0x4600A101)")
                     .arg(modelCode);
        return nullptr;
    }
    config.productId = productId.isEmpty() ? 0x0101 : int(productId.toUInt(&ok, 0));
    if (!ok || (config.productId != 0x0101 && config.productId != 0x0102)) {
        *error = QString("--simulate-pid: the product id must be 0x0101 or 0x0102, not \"%1\"")
                     .arg(productId);
        return nullptr;
    }
    const QString name = DevManager::modelName(config.modelCode);
    config.productName = name.isEmpty() ? QByteArray("Kesta") : name.toLatin1();
    return std::make_unique<SimSession>(config);
}
