#pragma once

#include <QFrame>
#include <QList>

#include <array>

class OutputConfigBox;
class QAbstractButton;
class QButtonGroup;

// The row of output channel boxes: chooses the selected channel and links
// further channels to it, so that EQ and crossover edits apply to the whole
// group. Each channel carries a link group number (its own index at start);
// selecting a channel gathers every channel with the same number.
class OutputConfigPanel : public QFrame
{
    Q_OBJECT
public:
    explicit OutputConfigPanel(QWidget* parent = nullptr);

    OutputConfigBox* box(int index) const { return m_boxes.value(index); }
    int linkGroup(int index) const { return m_linkGroups.at(index); }

    void rescale();

public slots:
    void doBoxClicked(QAbstractButton* button);
    void doLinkStateChanged();
    void syncDisplay();
    void doDspDevChanged();

private:
    QButtonGroup* m_group;
    QList<OutputConfigBox*> m_boxes;
    std::array<int, 12> m_linkGroups;
};
