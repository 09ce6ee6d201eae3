/*
 * Builds a simulated amplifier session: the amplifier is made from the configuration, attached to
 * the backend to get its port, and the backend is installed process-wide until the session is
 * destroyed. fromArguments turns the command-line texts into such a configuration and refuses bad
 * input with a message.
 */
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
    // Base 0 takes 0x-prefixed hexadecimal, a leading 0 as octal, or decimal; a text that parses
    // to 0 is refused too.
    config.modelCode = modelCode.isEmpty() ? kDefaultModel : modelCode.toUInt(&ok, 0);
    if (!ok || config.modelCode == 0) {
        *error = QString("--simulate: \"%1\" is not a model code (for example %2)")
                     .arg(modelCode, ModelTable::codeText(ModelTable::kKestaB));
        return nullptr;
    }
    // An empty product id takes the first id of ModelTable::productIds().
    config.productId = productId.isEmpty() ? ModelTable::productIds().first()
                                           : int(productId.toUInt(&ok, 0));
    if (!ok || !ModelTable::productIds().contains(config.productId)) {
        *error = QString("--simulate-pid: the product id must be %1 or %2, not \"%3\"")
                     .arg(ModelTable::productIdText(ModelTable::kWholeSectionPid),
                          ModelTable::productIdText(ModelTable::kChannelPairsPid), productId);
        return nullptr;
    }
    const QString name = ModelTable::modelName(config.modelCode);
    // Where ModelTable gives no name for the code, the product name falls back to Kesta.
    config.productName = name.isEmpty() ? QByteArray("Kesta") : name.toLatin1();
    return std::make_unique<SimSession>(config);
}
