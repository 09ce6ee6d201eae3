#include "sim/SimSession.h"

#include "device/ModelTable.h"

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
    config.productId = productId.isEmpty() ? ModelTable::productIds().first()
                                           : int(productId.toUInt(&ok, 0));
    if (!ok || !ModelTable::productIds().contains(config.productId)) {
        *error = QString("--simulate-pid: the product id must be 0x0101 or 0x0102, not \"%1\"")
                     .arg(productId);
        return nullptr;
    }
    const QString name = ModelTable::modelName(config.modelCode);
    config.productName = name.isEmpty() ? QByteArray("Kesta") : name.toLatin1();
    return std::make_unique<SimSession>(config);
}
