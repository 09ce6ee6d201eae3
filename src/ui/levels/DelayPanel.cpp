/*
 * Builds the delay page: a fixed count of output channel rows that share one DelayGroups object,
 * and a button that opens speaker distance entry. Which rows show follows the model's output
 * count, checked again on a DSP device change and on every show. A confirmed distance entry stores
 * the centimetres for the model code read when the dialog opened. It then opens an alignment
 * proposal from the same distances in metres.
 */
#include "ui/levels/DelayPanel.h"

#include "device/DevManager.h"
#include "model/DataManager.h"
#include "model/SpeakerDistances.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/frame/AlignmentFlow.h"
#include "ui/frame/Dialog.h"
#include "ui/levels/OutputChnPanel.h"
#include "ui/levels/SpeakerDistanceDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

DelayPanel::DelayPanel(QWidget* parent)
    : QFrame(parent), m_groups(kRows, DelayGroups::settings()), m_distances(new QPushButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int channel = 0; channel < kRows; ++channel) {
        auto* row = new OutputChnPanel(channel, &m_groups, this);
        layout->addWidget(row);
        m_rows.append(row);
    }
    // The rows give up a little of their spare height for the button below them.
    m_distances->setObjectName(QStringLiteral("DistancesButton"));
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(m_distances);
    layout->addLayout(footer);
    connect(m_distances, &QPushButton::clicked, this, &DelayPanel::enterDistances);
    connect(DevManager::instance(), &DevManager::DspDevChanged, this,
            &DelayPanel::showRowsOfModel);
    (new PanelHooks(this, {[this] { rescale(); }, [this] { retranslate(); },
                           [this] { syncDisplay(); }}))
        ->refreshAll();
    showRowsOfModel();
}

int DelayPanel::shownRows(int outputCount)
{
    // Negative counts show no rows, and counts above the row total show all of them: 16 gives 12.
    return std::clamp(outputCount, 0, int(kRows));
}

void DelayPanel::showRowsOfModel()
{
    const int shown = shownRows(DataManager::instance()->outputCount());
    for (int row = 0; row < m_rows.size(); ++row)
        m_rows.at(row)->setVisible(row < shown);
}

void DelayPanel::syncDisplay()
{
    for (OutputChnPanel* row : m_rows)
        row->syncDisplay();
}

void DelayPanel::rescale()
{
    m_distances->setFont(Scale::font(11));
    m_distances->setFixedHeight(Scale::y(22));
}

void DelayPanel::retranslate()
{
    m_distances->setText(tr("Distances..."));
    m_distances->setToolTip(
        tr("Type each speaker's distance from the listening position to have delays proposed"));
}

void DelayPanel::enterDistances()
{
    DataManager* model = DataManager::instance();
    // The model code is read once and captured, so the distances are written for the model that
    // was current when the dialog opened.
    const quint32 modelCode = model->currentModel();
    auto* entry = new SpeakerDistanceDialog(SpeakerDistances::read(modelCode, model->outputCount()));
    m_distanceDialog = new Dialog(entry, tr("Speaker distances"), window());
    connect(m_distanceDialog, &QDialog::finished, this, [this, entry, modelCode](int result) {
        // Only a result of 0 goes on to store and propose; any other result leaves everything as
        // it was.
        if (result != 0)
            return;
        const QList<int> centimetres = entry->centimetres();
        SpeakerDistances::write(modelCode, centimetres);
        QList<double> metres;
        // Centimetres become metres for the alignment: 250 cm gives 2.5.
        for (int cm : centimetres)
            metres.append(cm / 100.0);
        // Distances from a tape say nothing of polarity: phases stay.
        m_preview = AlignmentFlow::open(metres, {}, window());
    });
    m_distanceDialog->open();
}

void DelayPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Checked again on show, because the output count may have changed while the page was hidden.
    showRowsOfModel();
    syncDisplay();
}
