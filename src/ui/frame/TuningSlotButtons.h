#pragma once

#include <QWidget>

class QPushButton;

// The title bar's "A" and "B" buttons of the A/B slots (TuningSlots): a press
// stores or switches, the current slot's button is checked, and each
// button's tooltip says what its slot holds.
class TuningSlotButtons : public QWidget
{
    Q_OBJECT
public:
    explicit TuningSlotButtons(QWidget* parent = nullptr);

    QPushButton* button(int slot) const { return m_buttons[slot]; }
    void resizeContents();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncDisplay();

    QPushButton* m_buttons[2];
};
