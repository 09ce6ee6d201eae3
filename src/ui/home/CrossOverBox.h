#pragma once

#include <QFrame>
#include <QList>

class ComboBox;
class MementoManager;
class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

// Switches the two crossover filters of the EQ group on and off (HP, LP, OFF,
// BP) and chooses each filter's family, which the filter carries in its Q.
// Also records a channel's crossover in the crossover memory when the
// channel's subwoofer switch changes.
class CrossOverBox : public QFrame
{
    Q_OBJECT
public:
    explicit CrossOverBox(QWidget* parent = nullptr);

    // The button of a mode (CrossoverMath::Mode).
    QPushButton* modeButton(int mode) const;
    // Family boxes: 0 high-pass, 1 low-pass.
    ComboBox* familyBox(int index) const;

public slots:
    void syncDisplay();
    void doBtnClicked();
    void doEqModeChanged(int index);
    void saveNormalMem(int id);
    void saveSubMem(int id);
    void doDevTypeChanged();
    void rescale();

private:
    void buildForm();
    void retranslate();
    // Fills the family boxes with the families the current model offers.
    void fillFamilies();
    int checkedMode() const;
    // Stores the selected channel's corner frequencies and the shown mode as
    // channel id's record of the crossover memory.
    using StoreFrequencies = void (MementoManager::*)(int, int, int, int, int);
    using StoreMode = void (MementoManager::*)(int, int);
    void remember(int id, StoreFrequencies storeFrequencies, StoreMode storeMode);
    int familyBand(const QObject* box) const;

    QGridLayout* top_grid = nullptr;
    QHBoxLayout* btn_h_layout = nullptr;
    QLabel* m_pCrossOverLabel = nullptr;
    QLabel* m_pHpLabel = nullptr;
    QLabel* m_pLpLabel = nullptr;
    ComboBox* m_pTypeSelBox1 = nullptr;
    ComboBox* m_pTypeSelBox2 = nullptr;
    QList<QPushButton*> m_modeButtons; // HP, LP, OFF, BP in form order
    QButtonGroup* m_modeGroup = nullptr;
};
