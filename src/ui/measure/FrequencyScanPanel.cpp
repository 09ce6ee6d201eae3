/*
 * Builds the lower part of the measurement page and runs frequency sweeps from it. A grid holds
 * one start box per possible output channel in column 0, with the wave control box and the
 * spectrum chart spanning every row beside them. A Start click finds the sending box's channel and
 * goes through sweep(), which switches the chart to sweep mode, runs the sweep through the shared
 * MeasurementRun and, on success, hands the result to the automatic EQ session. syncDisplay()
 * follows the running state and the device's output count to show and enable the boxes. The Auto
 * EQ window opens on demand, non-modal, and the chart draws the session's curves while that window
 * exists.
 */
#include "ui/measure/FrequencyScanPanel.h"

#include "base/UserPrompt.h"
#include "device/DevManager.h"
#include "model/AutoEqSession.h"
#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/frame/Dialog.h"
#include "ui/measure/AutoEqPanel.h"
#include "ui/measure/FreqSpectrumBox.h"
#include "ui/measure/FrequencyScanBox.h"
#include "ui/measure/MeasurementRun.h"
#include "ui/measure/WaveControlBox.h"

#include <QGridLayout>
#include <QPointer>
#include <QPushButton>

FrequencyScanPanel::FrequencyScanPanel(QWidget* parent)
    : QFrame(parent), m_topGrid(new QGridLayout(this)), m_pWaveCtrlBox(new WaveControlBox(this)),
      m_pSpectrumBox(new FreqSpectrumBox(this)),
      m_autoEq(new AutoEqSession(DataManager::instance(), this))
{
    m_topGrid->setVerticalSpacing(2);
    DataManager* model = DataManager::instance();
    for (int i = 0; i < kScanBoxes; ++i) {
        auto* box = new FrequencyScanBox(this);
        box->setObjectName(QStringLiteral("m_pScanBox%1").arg(i + 1));
        // Index i is the box's row; syncDisplay() later hides a box whose channel is null or at or
        // beyond the device's output count.
        box->setChannel(model->channel(i));
        connect(box, &FrequencyScanBox::startClicked, this, &FrequencyScanPanel::startScan);
        // A channel the model lacks leaves its place empty.
        QSizePolicy policy = box->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        box->setSizePolicy(policy);
        m_topGrid->addWidget(box, i, 0);
        m_scanBoxes.append(box);
    }
    // Both span all kScanBoxes (12) rows; only column 2 stretches, so extra width goes to the
    // chart.
    m_topGrid->addWidget(m_pWaveCtrlBox, 0, 1, kScanBoxes, 1);
    m_topGrid->addWidget(m_pSpectrumBox, 0, 2, kScanBoxes, 1);
    m_topGrid->setColumnStretch(2, 1);
    m_pSpectrumBox->setWaveControlBox(m_pWaveCtrlBox);
    connect(m_pWaveCtrlBox, &WaveControlBox::autoEqClicked, this, &FrequencyScanPanel::openAutoEq);
    connect(m_autoEq, &AutoEqSession::changed, this, &FrequencyScanPanel::showAutoEqCurves);

    // Both the running state and the device's output count decide which boxes show and whether
    // Start is enabled, so a change in either refreshes them.
    connect(MeasurementRun::instance(), &MeasurementRun::runningChanged, this,
            &FrequencyScanPanel::syncDisplay);
    connect(DevManager::instance(), &DevManager::DspDevChanged, this,
            &FrequencyScanPanel::syncDisplay);
    (new PanelHooks(this, {[this] { rescale(); }, {}, [this] { syncDisplay(); }}))->refreshAll();
}

AutoEqPanel* FrequencyScanPanel::autoEqPanel() const
{
    // A QPointer, so this turns null once the window's panel is destroyed.
    return m_autoEqPanel;
}

void FrequencyScanPanel::rescale()
{
    // Recomputed on every scale change, so all spacing passes through Scale instead of fixed
    // pixels.
    m_topGrid->setHorizontalSpacing(Scale::x(2));
    m_topGrid->setContentsMargins(Scale::x(6), Scale::y(6), Scale::x(10), Scale::y(8));
}

void FrequencyScanPanel::syncDisplay()
{
    // With 8 outputs, boxes for channel indexes 0 to 7 show and those for 8 to 11 hide but keep
    // their space; Start is enabled only while nothing runs.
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
    // qobject_cast gives null when the slot is not called by a scan box, and then nothing happens.
    auto* box = qobject_cast<FrequencyScanBox*>(sender());
    if (box && box->channel())
        sweep(box->channel()->index(), false);
}

void FrequencyScanPanel::sweep(int channel, bool asAnotherPosition)
{
    // Returns without a notice when a run is active or the index is outside 0 to outputs-1; the
    // Auto EQ window's add-position requests pass the same guard.
    if (MeasurementRun::instance()->isRunning() || channel < 0 ||
        channel >= DevManager::instance()->outputs())
        return;
    // Switched before the run starts, so the chart already shows this channel while the sweep
    // waits inside run().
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
    // A failed run that still left a partly filled curve keeps sweep mode and its curve but is not
    // given to the automatic EQ; with no curve or 0 filled points the notice shows and setMode()
    // returns to the spectrum, emitting exitScan().
    if (!ok && (!curve || curve->filled == 0)) {
        showNotice(tr("The frequency sweep could not be started."));
        m_pWaveCtrlBox->setMode(WaveControlBox::SpectrumMode);
        return;
    }
    // From Start the flag is false; from the Auto EQ window it is true.
    if (ok)
        m_autoEq->takeSweep(channel, asAnotherPosition);
}

void FrequencyScanPanel::openAutoEq()
{
    // A second click only raises the open window, so the panel keeps at most one.
    if (m_autoEqPanel) {
        m_autoEqPanel->window()->raise();
        return;
    }
    // After a good sweep of channel 3 and a failed one of channel 5, the session still holds
    // channel 3 while the chart's sweep channel is 5, so the window is refused.
    if (m_autoEq->positions().count() == 0 ||
        m_autoEq->channel() != m_pSpectrumBox->sweepChannel()) {
        showNotice(tr("Sweep a channel to the end first: the automatic EQ fits its measurement."));
        return;
    }
    m_autoEqPanel = new AutoEqPanel(m_autoEq);
    // Add-position requests come back through sweep() with asAnotherPosition true.
    connect(m_autoEqPanel, &AutoEqPanel::addPositionRequested, this,
            [this](int channel) { sweep(channel, true); });
    auto* frame = new Dialog(m_autoEqPanel, tr("Auto EQ"), window());
    // The chart stays usable beside it: the curves are drawn there.
    frame->setWindowModality(Qt::NonModal);
    // Closing the window removes the overlay curves from the chart.
    connect(frame, &QDialog::finished, this, [this] {
        m_pSpectrumBox->setAutoEqCurves({});
    });
    frame->show();
    // Draws the current curves at once instead of waiting for the session's next change.
    showAutoEqCurves();
}

void FrequencyScanPanel::showAutoEqCurves()
{
    // Also runs on every session change; without a window or with no positions the overlay is
    // cleared.
    if (!m_autoEqPanel || m_autoEq->positions().count() == 0) {
        m_pSpectrumBox->setAutoEqCurves({});
        return;
    }
    FreqSpectrumBox::AutoEqCurves curves;
    curves.channel = m_autoEq->channel();
    curves.positions = m_autoEq->positions().sweeps();
    curves.average = m_autoEq->measurement();
    // Without a fit only the aligned target is drawn, and predicted stays default-constructed.
    if (m_autoEq->hasFit()) {
        curves.target = m_autoEq->result().targetDb;
        curves.predicted = m_autoEq->result().predictedDb;
    } else {
        curves.target = m_autoEq->alignedTargetDb();
    }
    m_pSpectrumBox->setAutoEqCurves(curves);
}
