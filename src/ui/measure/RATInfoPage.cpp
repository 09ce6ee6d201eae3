/*
 * Stacks the speaker test, EQ and frequency scan panels vertically with no margins, each in a
 * raised styled frame. The stretch factors 7, 6 and 10 share spare height in that ratio: of 230
 * spare pixels the scan panel gets 100.
 */
#include "ui/measure/RATInfoPage.h"

#include "ui/home/EQConfigPanel.h"
#include "ui/measure/FrequencyScanPanel.h"
#include "ui/measure/SpeakerTestPanel.h"

#include <QVBoxLayout>

RATInfoPage::RATInfoPage(QWidget* parent)
    : QFrame(parent), m_verticalLayout(new QVBoxLayout(this)),
      m_pSpkTestPanel(new SpeakerTestPanel(this)), m_pEQCfgPanel(new EQConfigPanel(this)),
      m_pFreqScanPanel(new FrequencyScanPanel(this))
{
    setWindowTitle(QStringLiteral("Frame"));
    m_verticalLayout->setSpacing(2);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    const std::pair<QFrame*, int> panels[] = {
        {m_pSpkTestPanel, 7}, {m_pEQCfgPanel, 6}, {m_pFreqScanPanel, 10}};
    for (const auto& [panel, stretch] : panels) {
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Raised);
        m_verticalLayout->addWidget(panel, stretch);
    }
}
