#pragma once

#include <QFrame>
#include <QList>

class InputCfgBox;
class InputCfgTitle;
class PanelHooks;
class QGridLayout;

// The mixing grid of the input page: one row per input of the current source
// with its title, one column per output channel, a cell per pair. The grid is
// built once with the counts known at start-up; rows and cells the current
// source or model does not use are hidden.
class InputCfgPage : public QFrame
{
    Q_OBJECT
public:
    explicit InputCfgPage(QWidget* parent = nullptr);

    int rowCount() const { return int(m_titles.size()); }
    int columnCount() const { return m_columns; }
    InputCfgTitle* title(int row) const;
    // The cell of an input row and an output channel; null outside the grid.
    InputCfgBox* box(int row, int column) const;

    // Titles and cells re-apply their sizes.
    void rescale();

public slots:
    void doVolumeChanged(qreal value);
    void doMuteStateChanged();
    void doSourceChanged();
    void syncDisplay();
    void doDspDevChanged();

private:
    QGridLayout* m_grid;
    QList<InputCfgTitle*> m_titles;
    QList<InputCfgBox*> m_boxes; // row-major, m_columns per row
    int m_columns;
    PanelHooks* m_hooks;
};
