/*
 * Builds the column of twelve checkable channel switches from the form, each painted in its
 * channel's colour. Any click is forwarded as stateChanged. doEQChnChanged sets the checks from
 * the model's EQ channels and then announces them once. doDevTypeChanged shows only as many
 * switches as the device has outputs. switchStates reads the checks back in list order.
 */
#include "ui/home/WaveSwitchBox.h"

#include "device/DevManager.h"
#include "model/DataManager.h"
#include "model/OutputChannel.h"
#include "ui/base/ModelFollow.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/home/WaveSwitchButton.h"
#include "ui/logic/ChannelColor.h"
#include "ui_WaveSwitchBox.h"

#include <QSignalBlocker>

WaveSwitchBox::WaveSwitchBox(QWidget* parent) : QFrame(parent), ui(new Ui::WaveSwitchBox)
{
    ui->setupUi(this);
    // List order fixes the index: entry i is the switch of channel index i and takes channel
    // colour i.
    m_buttons = {ui->m_pChn1Btn, ui->m_pChn2Btn,  ui->m_pChn3Btn,  ui->m_pChn4Btn,
                 ui->m_pChn5Btn, ui->m_pChn6Btn,  ui->m_pChn7Btn,  ui->m_pChn8Btn,
                 ui->m_pChn9Btn, ui->m_pChn10Btn, ui->m_pChn11Btn, ui->m_pChn12Btn};
    for (int i = 0; i < m_buttons.size(); ++i) {
        WaveSwitchButton* button = m_buttons.at(i);
        button->setCheckable(true);
        button->setColor(channelColor(i));
        // The click goes straight to the signal; listeners read the states through switchStates.
        connect(button, &QPushButton::clicked, this, &WaveSwitchBox::stateChanged);
    }
    // Only the second hook is given: retranslating the form.
    new PanelHooks(this, {{}, [this] { ui->retranslateUi(this); }, {}});
    rescale();
    // Takes the current EQ channels before following later changes.
    doEQChnChanged();
    connect(DataManager::instance(), &DataManager::eqChannelChanged, this,
            &WaveSwitchBox::doEQChnChanged);
    ModelFollow::follow(this, [this] { doDevTypeChanged(); });
}

WaveSwitchBox::~WaveSwitchBox()
{
    delete ui;
}

QVector<bool> WaveSwitchBox::switchStates() const
{
    QVector<bool> states;
    states.reserve(m_buttons.size());
    for (const WaveSwitchButton* button : m_buttons)
        states.append(button->isChecked());
    return states;
}

void WaveSwitchBox::doEQChnChanged()
{
    // Checks are cleared and set with each switch's signals blocked, so a stateChanged is emitted
    // only once, at the end.
    for (WaveSwitchButton* button : m_buttons) {
        const QSignalBlocker blocker(button);
        button->setChecked(false);
    }
    for (const OutputChannel* channel : DataManager::instance()->eqChannels()) {
        const int index = channel->index();
        // Channels whose index has no switch are skipped.
        if (index < 0 || index >= m_buttons.size())
            continue;
        const QSignalBlocker blocker(m_buttons.at(index));
        m_buttons.at(index)->setChecked(true);
    }
    emit stateChanged();
}

void WaveSwitchBox::doDevTypeChanged()
{
    const int outputs = DevManager::instance()->outputs();
    // With 8 outputs, switches 0..7 are shown and 8..11 hidden.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setVisible(i < outputs);
}

void WaveSwitchBox::rescale()
{
    setMinimumWidth(Scale::x(58));

    const QFont buttonFont = Scale::font(11);
    for (WaveSwitchButton* button : m_buttons)
        button->setFont(buttonFont);

    ui->m_pChLabel->setFont(Scale::font(13, true));
    ui->m_pChLabel->setFixedHeight(Scale::y(20));
    ui->m_pDispLabel->setFont(Scale::font(9, true));
    ui->m_pDispLabel->setFixedHeight(Scale::y(16));

    ui->m_pTitlePad->setMinimumHeight(Scale::y(46));
    QMargins margins = ui->title_v_layout->contentsMargins();
    margins.setLeft(Scale::x(8));
    ui->title_v_layout->setContentsMargins(margins);
}
