/*
 * Places twelve state boxes in a three-column grid around the speaker test box and refreshes them
 * together. syncDisplay() re-reads each box's results and re-places the test box's speakers, and
 * runs on every speaker state change of the model.
 */
#include "ui/measure/SpeakerTestPanel.h"

#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/measure/SpeakerStateBox.h"
#include "ui/measure/SpeakerTestBox.h"

#include <QGridLayout>

SpeakerTestPanel::SpeakerTestPanel(QWidget* parent)
    : QFrame(parent), m_topGrid(new QGridLayout(this)), m_pTestBox(new SpeakerTestBox(this))
{
    setWindowTitle(QStringLiteral("Frame"));
    m_topGrid->setContentsMargins(0, 0, 0, 0);
    DataManager* model = DataManager::instance();
    for (int i = 0; i < kStateBoxes; ++i) {
        auto* box = new SpeakerStateBox(this);
        box->setObjectName(QStringLiteral("m_pSpeaker%1").arg(i + 1));
        box->setChannel(model->channel(i));
        // Channel indexes 0, 2, .. (boxes 1, 3, ..) on the left.
        m_topGrid->addWidget(box, i / 2, i % 2 ? 2 : 0);
        m_boxes.append(box);
    }
    // The test box spans kStateBoxes/2 = 6 rows in column 1, the only column that stretches.
    m_topGrid->addWidget(m_pTestBox, 0, 1, kStateBoxes / 2, 1);
    m_topGrid->setColumnStretch(1, 1);

    auto* hooks = new PanelHooks(this, {{}, {}, [this] { syncDisplay(); }});
    hooks->syncOn(&DataManager::speakerStateChanged);
    hooks->refreshAll();
}

void SpeakerTestPanel::syncDisplay()
{
    for (SpeakerStateBox* box : m_boxes)
        box->syncDisplay();
    m_pTestBox->placeSpeakers();
}
