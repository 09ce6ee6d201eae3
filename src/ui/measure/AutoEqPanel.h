#pragma once

#include "ui/frame/DialogContent.h"

class AutoEqSession;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;

// The automatic EQ of the swept channel: the target, the band budget and the
// frequency range of the fit, more microphone positions, the fit's result,
// and Apply / Undo. The chart behind it shows the curves.
class AutoEqPanel : public DialogContent
{
    Q_OBJECT
public:
    explicit AutoEqPanel(AutoEqSession* session, QWidget* parent = nullptr);

    QSize contentSize() const override { return QSize(460, 300); }

    QComboBox* targetBox() const { return m_target; }
    QSpinBox* bandsBox() const { return m_bands; }
    QSpinBox* fromBox() const { return m_from; }
    QSpinBox* toBox() const { return m_to; }
    QPushButton* addPositionButton() const { return m_addPosition; }
    QPushButton* fitButton() const { return m_fit; }
    QPushButton* applyButton() const { return m_apply; }
    QPushButton* undoButton() const { return m_undo; }
    QPushButton* exportButton() const { return m_export; }
    QLabel* resultLabel() const { return m_result; }

    // Entries of the target choice.
    enum TargetEntry
    {
        FlatTarget,
        CarTarget,
        FileTarget
    };

signals:
    // Another sweep of the channel at a new microphone position is wanted.
    void addPositionRequested(int channel);

private:
    void chooseTarget(int entry);
    void fit();
    void apply();
    void syncDisplay();
    void retranslate();
    void rescale();
    QString resultText() const;

    AutoEqSession* m_session;
    QGridLayout* m_grid;
    QLabel* m_targetLabel;
    QComboBox* m_target;
    QLabel* m_bandsLabel;
    QSpinBox* m_bands;
    QLabel* m_rangeLabel;
    QSpinBox* m_from;
    QSpinBox* m_to;
    QLabel* m_positions;
    QPushButton* m_addPosition;
    QLabel* m_result;
    QLabel* m_note;
    QPushButton* m_fit;
    QPushButton* m_apply;
    QPushButton* m_undo;
    QPushButton* m_export;
    int m_targetEntry = FlatTarget;
};
