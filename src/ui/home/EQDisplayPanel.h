#pragma once

#include <QFrame>
#include <QVector>

// The response display above the band editor. It draws the curves of the
// channels whose display switch is on.
class EQDisplayPanel : public QFrame
{
    Q_OBJECT
public:
    explicit EQDisplayPanel(QWidget* parent = nullptr);

    // One entry per channel switch, index 0 = CH1.
    void setSwitchesState(const QVector<bool>& states);
    const QVector<bool>& switchesState() const { return m_switches; }

private:
    QVector<bool> m_switches;
};
