#pragma once

#include <QFrame>
#include <QList>

class InputCfgBox;
class InputCfgTitle;
class PanelHooks;
class QGridLayout;
class QLabel;

// The mixing grid of the input page: a head row naming the output channels,
// then one row per input of the current source with its title, one column per
// output channel, a cell per pair. The grid is built once with a row for every
// input the parameter block can mix; rows, columns and cells the current source
// or model does not use are hidden.
class InputCfgPage : public QFrame
{
    Q_OBJECT
public:
    explicit InputCfgPage(QWidget* parent = nullptr);

    int rowCount() const { return int(m_titles.size()); }
    int columnCount() const { return m_columns; }
    InputCfgTitle* title(int row) const;
    // The head of an output channel's column; null outside the grid.
    QLabel* columnHead(int column) const;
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
    // The cells' names and hints; titles and heads follow on their own.
    void retranslate();

    QGridLayout* m_grid;
    QList<QLabel*> m_heads;
    QList<InputCfgTitle*> m_titles;
    QList<InputCfgBox*> m_boxes; // row-major, m_columns per row
    int m_columns;
    PanelHooks* m_hooks;
};
