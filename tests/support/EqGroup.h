#pragma once

#include "model/DataManager.h"
#include "model/OutputChannel.h"

#include <QList>

// Makes the listed channels the EQ group with the channel `selected` (one of
// them) selected.
inline void selectEqGroup(const QList<int>& indexes, int selected)
{
    DataManager* model = DataManager::instance();
    QList<OutputChannel*> group;
    for (int index : indexes)
        group.append(model->channel(index));
    model->setSelectedChannel(model->channel(selected));
    model->setEqChannels(group);
}

// Makes the listed channels the EQ group, with the last one selected.
inline void selectEqGroup(const QList<int>& indexes)
{
    selectEqGroup(indexes, indexes.last());
}
