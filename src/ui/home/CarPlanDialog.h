#pragma once

#include "ui/frame/DialogContent.h"

class QLabel;
class SpeakerLocator;

// The car plan in a dialog of its own: which output drives which speaker, one
// numbered button per channel beside the speaker position its type names.
// Clicking a button selects that channel.
class CarPlanDialog : public DialogContent
{
    Q_OBJECT
public:
    explicit CarPlanDialog(QWidget* parent = nullptr);

    // Opens the plan in a dialog frame; the frame deletes both when closed.
    static CarPlanDialog* showPlan(QWidget* parent = nullptr);

    SpeakerLocator* locator() const { return m_locator; }
    QSize contentSize() const override { return {470, 620}; }

private:
    void retranslate();

    QLabel* m_hint;
    SpeakerLocator* m_locator;
};
