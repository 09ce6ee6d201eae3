/*
 * Stacks the microphone level panel above the five-band equaliser with no margins, and passes
 * resizeContents on to both child panels.
 */
#include "ui/mic/MicMainPanel.h"

#include "ui/mic/MicConfPanel.h"
#include "ui/mic/MicEQPanel.h"

#include <QVBoxLayout>

MicMainPanel::MicMainPanel(QWidget* parent)
    : QFrame(parent), m_conf(new MicConfPanel(this)), m_eq(new MicEQPanel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_conf);
    layout->addWidget(m_eq);
}

void MicMainPanel::resizeContents()
{
    m_conf->resizeContents();
    m_eq->resizeContents();
}
