#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

class InputCfgBox;
class InputCfgTitle;
class PanelHooks;
class QGridLayout;
class QLabel;

// The mixing grid of the input page: a head row naming the output channels,
// then one row per input of the current source with its title, one column per
// output channel, a cell per pair. The grid is built once with a row for every
// input the parameter block can mix and a column for every output channel it
// holds, whatever model is known when it is built; rows, columns and cells the
// current source or model does not use are hidden. Given the channel boxes shown above it, the
// grid lines its columns up under them at every size.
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

    // The output channel boxes above the page, one per column, left to right:
    // from now on every cell column lies under its box, the row titles fill
    // the room left of the first one.
    void alignColumnsWith(const QList<QWidget*>& channelBoxes);

public slots:
    void doVolumeChanged(qreal value);
    void doMuteStateChanged();
    void doSourceChanged();
    void syncDisplay();
    void doDspDevChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The cells' names and hints; titles and heads follow on their own.
    void retranslate();
    // Sizes the columns after the channel boxes' present places.
    void alignColumns();
    // The widgets of a grid column: its head and cells (column 0: the titles).
    QList<QWidget*> columnWidgets(int gridColumn) const;

    QGridLayout* m_grid;
    QList<QLabel*> m_heads;
    QList<InputCfgTitle*> m_titles;
    QList<InputCfgBox*> m_boxes; // row-major, m_columns per row
    int m_columns;
    QList<QPointer<QWidget>> m_channelBoxes;
    PanelHooks* m_hooks;
};
