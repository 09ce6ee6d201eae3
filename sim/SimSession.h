#pragma once

#include "device/ModelTable.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"

#include <QString>

#include <memory>

// The simulated amplifier the program runs against when started with
// --simulate: one amplifier, plugged in, installed as the process-wide HID
// backend for the lifetime of the session.
class SimSession
{
public:
    static constexpr ModelCode kDefaultModel = ModelTable::kKestaM;

    explicit SimSession(const SimConfig& config);
    ~SimSession();

    // A session from the command line's model code and product id texts
    // (hexadecimal with 0x as ModelTable::codeText writes them, or decimal; an
    // empty model text takes the default model). Null with a message in
    // *error for bad input.
    static std::unique_ptr<SimSession> fromArguments(const QString& modelCode,
                                                     const QString& productId, QString* error);

    SimAmplifier& amplifier() { return m_amplifier; }
    SimHidBackend& backend() { return m_backend; }
    int port() const { return m_port; }

private:
    SimAmplifier m_amplifier;
    SimHidBackend m_backend;
    int m_port;
};
