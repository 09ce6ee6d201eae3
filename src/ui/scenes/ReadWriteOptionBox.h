#pragma once

#include <QFrame>
#include <QList>

class QButtonGroup;
class QLabel;
class QPushButton;
class ScenePosButton;

// The scene slots panel: writes the current setting into the chosen slot,
// loads it or deletes it, and shows which slots hold a scene (flat buttons are
// empty), which is the default scene and which was loaded last. Only the
// actions that make sense for the chosen slot are enabled, and none while a
// scene operation runs; a line and the greyed buttons' tooltips say why.
class ReadWriteOptionBox : public QFrame
{
    Q_OBJECT
public:
    explicit ReadWriteOptionBox(QWidget* parent = nullptr);

    QPushButton* writeButton() const { return m_pWriteBtn; }
    QPushButton* readButton() const { return m_pReadBtn; }
    QPushButton* deleteButton() const { return m_pDelBtn; }
    // The line that says why Write or Read is not offered for the chosen slot.
    QLabel* hintLabel() const { return m_hintLabel; }
    // The button of slot 0..9.
    ScenePosButton* posButton(int slot) const { return m_posButtons.value(slot); }
    // The chosen slot, -1 when none is checked.
    int checkedSlot() const;

public slots:
    void syncDisplay();
    void doBtnClicked();
    void doPosBtnClicked();
    void updateSceneCount();
    void rescale();

private:
    void retranslate();
    void checkSlot(int slot);
    void setActionsEnabled();
    void writeScene(int slot);
    void readScene(int slot);
    void deleteScene(int slot);

    QLabel* m_pPosLabel;
    QPushButton* m_pWriteBtn;
    QPushButton* m_pReadBtn;
    QPushButton* m_pDelBtn;
    QLabel* m_hintLabel;
    QList<ScenePosButton*> m_posButtons;
    QButtonGroup* m_posGroup;
};
