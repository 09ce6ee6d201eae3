#pragma once

#include <QFrame>

class MicConfPanel;
class MicEQPanel;

// The microphone page: the level rows and Mute above the five-band equaliser.
// Offered only for models whose device information has the microphone page.
class MicMainPanel : public QFrame
{
    Q_OBJECT
public:
    explicit MicMainPanel(QWidget* parent = nullptr);

    MicConfPanel* confPanel() const { return m_conf; }
    MicEQPanel* eqPanel() const { return m_eq; }

    void resizeContents();

private:
    MicConfPanel* m_conf;
    MicEQPanel* m_eq;
};
