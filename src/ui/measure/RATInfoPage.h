#pragma once

#include <QFrame>

class FrequencyScanPanel;
class QVBoxLayout;
class SpeakerTestPanel;

// The measurement page: the speaker test on top, the EQ panel in the middle
// and the frequency scan with the live spectrum at the bottom.
class RATInfoPage : public QFrame
{
    Q_OBJECT
public:
    explicit RATInfoPage(QWidget* parent = nullptr);

    SpeakerTestPanel* speakerTestPanel() const { return m_pSpkTestPanel; }
    FrequencyScanPanel* frequencyScanPanel() const { return m_pFreqScanPanel; }
    // The middle of the page, where the EQ panel of the home page is stacked.
    QFrame* eqPanelSlot() const { return m_pEQCfgPanel; }

private:
    QVBoxLayout* m_verticalLayout;
    SpeakerTestPanel* m_pSpkTestPanel;
    QFrame* m_pEQCfgPanel;
    FrequencyScanPanel* m_pFreqScanPanel;
};
