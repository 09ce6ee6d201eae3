/*
 * Wires the input pages into the main panel: a source selector goes into the panel's top row, a
 * sub-mixer into the title bar, and two overlays are registered on the home page, each with a
 * factory and a geometry function. Each factory gets the home page as parent.
 */
#include "app/InputPages.h"

#include "app/MainPanel.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/WndTitleBar.h"
#include "ui/home/HomePage.h"
#include "ui/home/OutputConfigBox.h"
#include "ui/home/OutputConfigPanel.h"
#include "ui/input/DevSourceSelector.h"
#include "ui/input/InputCfgPage.h"
#include "ui/input/SubMixPanel.h"
#include "ui/mic/MicMainPanel.h"

namespace InputPages {

void install(MainPanel* panel)
{
    panel->setSourceSelector(new DevSourceSelector(panel));
    TitleBar* titleBar = MainPanel::mainWindow()->wndTitleBar()->titleBar();
    titleBar->setSubMixer(new SubMixPanel(titleBar));
    HomePage* home = panel->homePage();
    OutputConfigPanel* channelRow = panel->outputConfigPanel();
    home->addOverlay(
        HomePage::InputPageType,
        [channelRow](HomePage* home) {
            auto* grid = new InputCfgPage(home);
            QList<QWidget*> channelBoxes;
            for (int column = 0; column < grid->columnCount(); ++column)
                channelBoxes.append(channelRow->box(column));
            grid->alignColumnsWith(channelBoxes);
            return grid;
        },
        &HomePage::inputOverlayGeometry);
    home->addOverlay(
        HomePage::MicPageType, [](HomePage* home) { return new MicMainPanel(home); },
        &HomePage::micOverlayGeometry);
}

} // namespace InputPages
