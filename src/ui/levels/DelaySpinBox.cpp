/*
 * Edits one channel's delay in a two-decimal spin box and writes each change to the model. A model
 * change for this channel is shown back under a signal blocker, so the echo is not written again.
 */
#include "ui/levels/DelaySpinBox.h"

#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/controls/DoubleSpinBox.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

DelaySpinBox::DelaySpinBox(int channel, QWidget* parent)
    : QFrame(parent), m_channel(channel), m_edit(new DoubleSpinBox(this)), m_unit(new QLabel(this))
{
    // Range from the model's delay limits, with a step of 0.01 to match the two decimals.
    m_edit->setRange(DataManager::channelDelayMin(), DataManager::channelDelayMax());
    m_edit->setDecimals(2);
    m_edit->setSingleStep(0.01);
    m_edit->setAlignment(Qt::AlignCenter);
    m_unit->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit, 0, Qt::AlignHCenter);
    layout->addWidget(m_unit, 0, Qt::AlignHCenter);
    connect(m_edit, &DoubleSpinBox::valueChanged, this, &DelaySpinBox::_onSpinBoxChanged);
    connect(DataManager::instance(), &DataManager::chnDelayChanged, this,
            &DelaySpinBox::_onDelayChanged);
    (new PanelHooks(this, {[this] { rescale(); }, [this] { m_unit->setText(tr("MS")); }, {}}))
        ->refreshAll();
}

void DelaySpinBox::rescale()
{
    setFixedSize(Scale::x(59), Scale::y(42));
    m_edit->setFixedSize(Scale::x(49), Scale::y(25));
    m_edit->setFont(Scale::font(12));
    m_unit->setFixedSize(Scale::x(49), Scale::y(12));
    m_unit->setFont(Scale::font(10));
}

void DelaySpinBox::syncDisplay()
{
    const QSignalBlocker block(m_edit);
    m_edit->setValue(DataManager::instance()->channelDelay(m_channel));
}

void DelaySpinBox::_onSpinBoxChanged(double value)
{
    DataManager::instance()->setChannelDelay(m_channel, value);
}

void DelaySpinBox::_onDelayChanged(int nChnId)
{
    if (nChnId == m_channel)
        syncDisplay();
}
