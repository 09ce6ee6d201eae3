#include "ui/measure/FrequencyScanPanel.h"

#include "base/UserPrompt.h"
#include "device/DevManager.h"
#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/measure/FreqSpectrumBox.h"
#include "ui/measure/FrequencyScanBox.h"
#include "ui/measure/MeasurementRun.h"
#include "ui/measure/WaveControlBox.h"

#include <QGridLayout>
#include <QPointer>
#include <QPushButton>

FrequencyScanPanel::FrequencyScanPanel(QWidget* parent)
    : QFrame(parent), m_topGrid(new QGridLayout(this)), m_pWaveCtrlBox(new WaveControlBox(this)),
      m_pSpectrumBox(new FreqSpectrumBox(this))
{
    m_topGrid->setVerticalSpacing(2);
    DataManager* model = DataManager::instance();
    for (int i = 0; i < kScanBoxes; ++i) {
        auto* box = new FrequencyScanBox(this);
        box->setObjectName(QStringLiteral("m_pScanBox%1").arg(i + 1));
        box->setChannel(model->channel(i));
        connect(box, &FrequencyScanBox::startClicked, this, &FrequencyScanPanel::startScan);
        // A channel the model lacks leaves its place empty.
        QSizePolicy policy = box->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        box->setSizePolicy(policy);
        m_topGrid->addWidget(box, i, 0);
        m_scanBoxes.append(box);
    }
    m_topGrid->addWidget(m_pWaveCtrlBox, 0, 1, kScanBoxes, 1);
    m_topGrid->addWidget(m_pSpectrumBox, 0, 2, kScanBoxes, 1);
    m_topGrid->setColumnStretch(2, 1);
    m_pSpectrumBox->setWaveControlBox(m_pWaveCtrlBox);

    connect(MeasurementRun::instance(), &MeasurementRun::runningChanged, this,
            &FrequencyScanPanel::syncDisplay);
    connect(DevManager::instance(), &DevManager::DspDevChanged, this,
            &FrequencyScanPanel::syncDisplay);
    (new PanelHooks(this, {[this] { rescale(); }, {}, [this] { syncDisplay(); }}))->refreshAll();
}

void FrequencyScanPanel::rescale()
{
    m_topGrid->setHorizontalSpacing(Scale::x(2));
    m_topGrid->setContentsMargins(Scale::x(6), Scale::y(6), Scale::x(10), Scale::y(8));
}

void FrequencyScanPanel::syncDisplay()
{
    const int outputs = DevManager::instance()->outputs();
    const bool idle = !MeasurementRun::instance()->isRunning();
    for (FrequencyScanBox* box : m_scanBoxes) {
        const OutputChannel* channel = box->channel();
        const bool present = channel && channel->index() < outputs;
        box->setVisible(present);
        box->startButton()->setEnabled(idle && present);
    }
}

void FrequencyScanPanel::startScan()
{
    auto* box = qobject_cast<FrequencyScanBox*>(sender());
    if (!box || !box->channel() || MeasurementRun::instance()->isRunning())
        return;
    const int channel = box->channel()->index();
    if (channel >= DevManager::instance()->outputs())
        return;
    m_pWaveCtrlBox->setMode(WaveControlBox::SweepMode);
    m_pSpectrumBox->setSweepChannel(channel);
    m_pSpectrumBox->update();

    // The sweep waits inside; the panel may be gone when it returns.
    const QPointer<FrequencyScanPanel> self(this);
    const bool ok = MeasurementRun::instance()->run(
        [channel] { return DataManager::instance()->startFreqScan(channel); });
    if (!self)
        return;
    const Measurement::SweepCurve* curve = DataManager::instance()->freqSweep(channel);
    if (!ok && (!curve || curve->filled == 0)) {
        showNotice(tr("The frequency sweep could not be started."));
        m_pWaveCtrlBox->setMode(WaveControlBox::SpectrumMode);
    }
}
