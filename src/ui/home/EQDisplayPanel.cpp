#include "ui/home/EQDisplayPanel.h"

EQDisplayPanel::EQDisplayPanel(QWidget* parent) : QFrame(parent)
{
    setMinimumHeight(120);
}

void EQDisplayPanel::setSwitchesState(const QVector<bool>& states)
{
    m_switches = states;
    update();
}
