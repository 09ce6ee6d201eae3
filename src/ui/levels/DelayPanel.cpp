#include "ui/levels/DelayPanel.h"

#include "base/DelayGroupStore.h"
#include "device/DevManager.h"
#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/levels/OutputChnPanel.h"

#include <QVBoxLayout>

#include <algorithm>

DelayPanel::DelayPanel(QWidget* parent)
    : QFrame(parent), m_groups(kRows, {DelayGroupStore::read, DelayGroupStore::write})
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int channel = 0; channel < kRows; ++channel) {
        auto* row = new OutputChnPanel(channel, &m_groups, this);
        layout->addWidget(row);
        m_rows.append(row);
    }
    connect(DevManager::instance(), &DevManager::DspDevChanged, this,
            &DelayPanel::showRowsOfModel);
    (new PanelHooks(this, {{}, {}, [this] { syncDisplay(); }}))->refreshAll();
    showRowsOfModel();
}

int DelayPanel::shownRows(int outputCount)
{
    return std::clamp(outputCount, 0, int(kRows));
}

void DelayPanel::showRowsOfModel()
{
    const int shown = shownRows(DataManager::instance()->outputCount());
    for (int row = 0; row < m_rows.size(); ++row)
        m_rows.at(row)->setVisible(row < shown);
}

void DelayPanel::syncDisplay()
{
    for (OutputChnPanel* row : m_rows)
        row->syncDisplay();
}

void DelayPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    showRowsOfModel();
    syncDisplay();
}
