#pragma once

#include "ui/frame/Dialog.h"
#include "ui/logic/DelayGroups.h"

#include <QFrame>
#include <QList>
#include <QPointer>

class OutputChnPanel;
class QPushButton;

// The delay page: one row per output channel with its delay, phase and delay
// group. Twelve rows exist whatever the model; the model's channels are shown.
// The home page lays it over its right part while the delay page is chosen.
// Below the rows, "Distances..." takes each speaker's distance in centimetres
// and proposes delays from them as the speaker test's Align does.
class DelayPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kRows = 12;

    explicit DelayPanel(QWidget* parent = nullptr);

    const QList<OutputChnPanel*>& rows() const { return m_rows; }
    const DelayGroups& groups() const { return m_groups; }
    QPushButton* distancesButton() const { return m_distances; }
    // The open distance entry and alignment proposal, while they are open.
    Dialog* distanceDialog() const { return m_distanceDialog; }
    Dialog* alignPreview() const { return m_preview; }
    // Rows shown for a model with this many output channels.
    static int shownRows(int outputCount);

public slots:
    void syncDisplay();
    // Asks for the distances, keeps them for the model and proposes delays.
    void enterDistances();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRowsOfModel();
    void rescale();
    void retranslate();

    DelayGroups m_groups;
    QList<OutputChnPanel*> m_rows;
    QPushButton* m_distances;
    QPointer<Dialog> m_distanceDialog;
    QPointer<Dialog> m_preview;
};
