#pragma once

#include "ui/frame/DialogContent.h"

class ComboBox;
class QPushButton;

// Picks one scene slot from a list: in mode 0 the slots that hold a scene, in
// any other mode every slot the model has. "OK" ends the frame with result 0,
// "Cancel" with 1; the caller then asks for selectedSlot().
class SceneSelector : public DialogContent
{
    Q_OBJECT
public:
    explicit SceneSelector(int mode, QWidget* parent = nullptr);

    // Runs a selector of the mode in a frame with the title until it ends; the
    // chosen slot after "OK", -1 otherwise (also for "None").
    static int pick(int mode, const QString& title);

    QSize contentSize() const override { return QSize(280, 150); }

    // The chosen slot; -1 for "None" or when the list has no current entry.
    int selectedSlot() const;
    ComboBox* slotList() const { return m_pSlotList; }

public slots:
    void doOkBtnClicked();
    void doCancelBtnClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillSlots();
    void retranslate();

    int m_mode;
    ComboBox* m_pSlotList;
    QPushButton* m_pOkBtn;
    QPushButton* m_pCancelBtn;
};
