#pragma once

#include "base/UCharBuffer.h"
#include "device/ModelTable.h"

#include <QObject>
#include <QString>

#include <functional>

// The holder of the current amplifier model: the model chosen on the selection
// panel and the device information record the connected amplifier reported.
// Counts and capabilities come from the record once one has arrived (it is
// kept for the rest of the run), otherwise from the chosen model.
class DevManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDeviceInfoSize = 28;

    // Creates the process-wide instance (no parent) unless it exists.
    static DevManager* create();
    // The process-wide instance; null before creation.
    static DevManager* instance();

    DevManager();
    ~DevManager() override;

    ModelCode selectedModel() const { return m_selectedModel; }
    void setSelectedModel(ModelCode code);

    const UCharBuffer& deviceInfo() const { return m_info; }
    bool infoValid() const { return m_infoValid; }
    // Stores a 28-byte device information record; any other size is ignored.
    void setDeviceInfo(const UCharBuffer& record);

    int highInputs() const;
    int lowInputs() const;
    int outputs() const;
    int inputs() const;
    // Scene slots of the model, 1..10: what the model table gives for the
    // model, otherwise what the amplifier reports (10 before it has reported).
    int sceneCount() const;
    // The rate the model runs its filters at, in Hz.
    double sampleRateHz() const;
    QString versionText() const;

    bool isAuxInput() const;
    bool hasSpdifInput() const;
    bool isUsbSource() const;
    bool hasSubChannelMix() const;
    bool hasMicPage() const;
    bool isCompatibleFamily() const;

    // The model the capabilities refer to: the connected amplifier's code when
    // the device controller installs its source, else the chosen model.
    ModelCode currentModel() const;
    void setCurrentModelSource(std::function<ModelCode()> source);

signals:
    void DspDevChanged();

private:
    int infoByte(int index) const { return m_info.at(index); }

    ModelCode m_selectedModel = 0;
    int m_highInputCount = 8;
    int m_lowInputCount = 8;
    int m_outputCount = 12;
    UCharBuffer m_info;
    bool m_infoValid = false;
    std::function<ModelCode()> m_currentModelSource;
};
