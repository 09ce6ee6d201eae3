#pragma once

#include <QFrame>

class EQConfigPanel;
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
    // The band editor of the selected channel, as on the home page.
    EQConfigPanel* eqConfigPanel() const { return m_pEQCfgPanel; }

private:
    QVBoxLayout* m_verticalLayout;
    SpeakerTestPanel* m_pSpkTestPanel;
    EQConfigPanel* m_pEQCfgPanel;
    FrequencyScanPanel* m_pFreqScanPanel;
};
