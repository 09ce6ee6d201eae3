/*
 * Lays out one delay page row. The tag, slider, spin box and phase control share one plate frame,
 * and the channel's delay group sits beside it. syncDisplay() passes the refresh on to every part.
 */
#include "ui/levels/OutputChnPanel.h"

#include "ui/levels/DelayGroup.h"
#include "ui/levels/DelaySlider.h"
#include "ui/levels/DelaySpinBox.h"
#include "ui/levels/OutputChnBtn.h"
#include "ui/levels/PhaseBtn.h"

#include <QHBoxLayout>

OutputChnPanel::OutputChnPanel(int channel, DelayGroups* groups, QWidget* parent)
    : QFrame(parent), m_channel(channel)
{
    auto* plate = new QFrame(this);
    plate->setObjectName(QStringLiteral("Bg"));
    m_tag = new OutputChnBtn(channel, plate);
    m_slider = new DelaySlider(channel, plate);
    m_spinBox = new DelaySpinBox(channel, plate);
    m_phase = new PhaseBtn(channel, plate);
    auto* plateLayout = new QHBoxLayout(plate);
    plateLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* part : std::initializer_list<QWidget*>{m_tag, m_slider, m_spinBox, m_phase})
        plateLayout->addWidget(part);

    // The group is added outside the plate, so it takes no part in the plate's styling.
    m_group = new DelayGroup(channel, groups, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plate);
    layout->addWidget(m_group);
}

void OutputChnPanel::syncDisplay()
{
    // The tag holds no model value; update() only repaints it.
    m_tag->update();
    m_slider->syncDisplay();
    m_spinBox->syncDisplay();
    m_phase->syncDisplay();
    m_group->syncDisplay();
}
