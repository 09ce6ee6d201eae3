/*
 * A checkable button labelled with its channel's number counted from 1; clicking it makes that
 * channel the model's selected one.
 */
#include "ui/home/Speaker.h"

#include "model/DataManager.h"
#include "model/OutputChannel.h"

Speaker::Speaker(OutputChannel* channel, QWidget* parent) : QPushButton(parent), m_channel(channel)
{
    setCheckable(true);
    setText(QString::number(channel->index() + 1));
    connect(this, &QPushButton::clicked, this, &Speaker::doBtnClicked);
}

void Speaker::doBtnClicked()
{
    DataManager::instance()->setSelectedChannel(m_channel);
}
