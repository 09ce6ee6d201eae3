#pragma once

#include "ui/levels/DelayGroups.h"

#include <QFrame>
#include <QList>

class OutputChnPanel;

// The delay page: one row per output channel with its delay, phase and delay
// group. Twelve rows exist whatever the model; the model's channels are shown.
// The home page lays it over its right part while the delay page is chosen.
class DelayPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kRows = 12;

    explicit DelayPanel(QWidget* parent = nullptr);

    const QList<OutputChnPanel*>& rows() const { return m_rows; }
    const DelayGroups& groups() const { return m_groups; }
    // Rows shown for a model with this many output channels.
    static int shownRows(int outputCount);

public slots:
    void syncDisplay();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRowsOfModel();

    DelayGroups m_groups;
    QList<OutputChnPanel*> m_rows;
};
