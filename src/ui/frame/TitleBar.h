#pragma once

#include <QFrame>

class QButtonGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class TuningSlotButtons;

// The application title bar: File and Help, the input priority selector, the
// page buttons, the A/B buttons and the connection indicator.
class TitleBar : public QFrame
{
    Q_OBJECT
public:
    // Ids of the page buttons.
    enum PageType
    {
        HomePage = 2,
        InputPage = 3,
        RtaPage = 4,
        DelayPage = 5,
        MicPage = 6
    };

    explicit TitleBar(QWidget* parent = nullptr);

    int currentPage() const;
    QPushButton* pageButton(int pageType) const;
    QPushButton* fileButton() const { return m_fileButton; }
    QPushButton* helpButton() const { return m_helpButton; }
    QPushButton* connectionIndicator() const { return m_deviceState; }
    QLabel* priorityLabel() const { return m_priorityLabel; }
    // The sub-channel mixer's place beside the priority selector; shown in
    // its stead for the models that have the mixer.
    QWidget* subMixerSlot() const { return m_subMixerSlot; }
    // Puts the sub-channel mixer into its place (the composition root does).
    void setSubMixer(QWidget* mixer);
    QComboBox* priorityBox() const { return m_priorityBox; }
    TuningSlotButtons* tuningSlots() const { return m_tuningSlots; }

    // A fresh File menu for the current state; the caller owns it.
    QMenu* buildFileMenu();
    bool isMenuLimited() const { return m_limitedMenu; }
    // Result of the main window's known-model check: an unknown model keeps
    // only the File button usable and limits its menu.
    void setKnownModel(bool ok);

    void resizeContents();

signals:
    void currentPageChanged(int pageType);

public slots:
    void doBtnClicked();
    // A page button became checked: its page is shown.
    void doPageToggled(int pageType, bool checked);
    void switchToEnglish();
    void switchToChinese();
    void firmwareUpgrade();
    void remoteFirmwareUpgrade();
    void factoryReset();
    void loadDefaultScene();
    void saveAsDefaultScene();
    void delDefaultScene();
    void importScene();
    void exportScene();
    void importAllScene();
    void exportAllScene();
    void updateConnectState();
    void updatePriortyText();
    void doCurrentIndexChanged(const QString& text);
    void doDspParamLoaded();
    void _onRemoutMsClicked();

private:
    // Shows or hides a page button; hiding the checked one returns to the home page.
    void showPageButton(int pageType, bool visible);
    // Every text of the bar, the connection indicator and the priority list included.
    void retranslate();
    // The File and Help buttons and the page buttons as wide as their texts
    // need, at least a common least width, so that the bar keeps room for the
    // source or sub-mixer controls.
    void fitButtonWidths();
    QMenu* addRemoutMenu(QMenu* menu);
    void addSceneEntries(QMenu* menu);
    void addEqFilterEntries(QMenu* menu);
    void showAbout();

    QPushButton* m_fileButton;
    QPushButton* m_helpButton;
    QButtonGroup* m_pageGroup;
    QLabel* m_priorityLabel;
    QComboBox* m_priorityBox;
    QWidget* m_subMixerSlot;
    QPushButton* m_deviceState;
    TuningSlotButtons* m_tuningSlots;
    bool m_limitedMenu = false;
};
