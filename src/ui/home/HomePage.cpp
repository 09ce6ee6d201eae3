/*
 * Builds the home page from its form, sets the modes and kinds of its boxes, and manages overlay
 * pages that cover part of it. Each overlay is registered with a builder and a geometry member
 * function, and is built on its first request. locateInputCfgPage places every built overlay, and
 * it runs on each build, resize, rescale and source or device change. After each placement or page
 * switch, hideCutControls hides the boxes that the visible overlay would cut and shows the rest.
 * Their retained size keeps the layout still.
 */
#include "ui/home/HomePage.h"

#include "device/DevManager.h"
#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/home/CrossOverBox.h"
#include "ui/home/EQConfigPanel.h"
#include "ui/home/EQDisplayPanel.h"
#include "ui/home/EQWaveControler.h"
#include "ui/home/FrequencyConfigBox.h"
#include "ui/home/SpeakerLocator.h"
#include "ui/home/WaveSwitchBox.h"
#include "ui/levels/DelayPanel.h"
#include "ui/levels/GainConfigBox.h"
#include "ui/levels/GainConfigPanel.h"
#include "ui/levels/VolumeBox.h"
#include "ui/logic/OverlayCut.h"
#include "ui_HomePage_Style20.h"

#include <algorithm>
#include <utility>

namespace {

// The car plan in the left column is hidden and never laid out; the input
// overlay is placed from the right edge of its initial 100 x 30 geometry at the
// origin, so that the overlay spans the whole page.
constexpr int kCarFrameRightEdge = 99;

} // namespace

HomePage::HomePage(QWidget* parent) : QFrame(parent), ui(new Ui::HomePage_Style20)
{
    ui->setupUi(this);
    ui->m_pGainMutePanel->setMode(GainConfigBox::GainMode);
    ui->m_pDelayPhasePanel->setMode(GainConfigBox::DelayMode);

    // Only the delay overlay is registered here. Its page is not built until showOverlay or
    // overlay asks for DelayPageType.
    addOverlay(
        DelayPageType, [](HomePage* home) { return new DelayPanel(home); },
        &HomePage::delayOverlayGeometry);
    ui->m_pInVolBox->setMode(VolumeBox::InputVolume);
    ui->m_pOutVolBox->setMode(VolumeBox::OutputVolume);
    ui->m_pLPCfgBox->setKind(FrequencyConfigBox::LowPass);
    ui->m_pHPCfgBox->setKind(FrequencyConfigBox::HighPass);
    ui->m_pLPCfgBox->setObjectName("LPConfigBox");
    ui->m_pHPCfgBox->setObjectName("LPConfigBox");

    // Pushes the switcher's initial states into the EQ display before the connection exists, so
    // the two start in step.
    doWaveSwitchChanged();
    // No overlay is built yet, so this call only runs hideCutControls, which finds nothing shown
    // and leaves every control visible.
    locateInputCfgPage();
    connect(ui->m_pWaveSwitcher, &WaveSwitchBox::stateChanged, this,
            &HomePage::doWaveSwitchChanged);
    connect(DataManager::instance(), &DataManager::sourceChanged, this,
            &HomePage::locateInputCfgPage);
    connect(DevManager::instance(), &DevManager::DspDevChanged, this,
            &HomePage::locateInputCfgPage);

    new PanelHooks(this, {{}, [this] { ui->retranslateUi(this); }, {}});
    rescale();
    ui->m_pCarFrame->hide();
    // A control hidden under an overlay keeps its place, so nothing moves.
    for (QWidget* control : cuttableControls()) {
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
    }
}

QList<QWidget*> HomePage::cuttableControls() const
{
    return {ui->m_pInVolBox,      ui->m_pOutVolBox,     ui->m_pGainMutePanel,
            ui->m_pDelayPhasePanel, ui->m_pRwOptionBox, ui->m_pLPCfgBox,
            ui->m_pHPCfgBox,      ui->m_pCrossOverBox,  ui->m_pEQWaveCtrler,
            ui->m_pWaveSwitcher,  ui->EQConfigFrame};
}

void HomePage::hideCutControls()
{
    // Stays null when no overlay is visible; if several were visible, the last one in m_overlays
    // would decide.
    QRect shown;
    for (const Overlay& overlay : m_overlays) {
        if (overlay.page && overlay.page->isVisibleTo(this))
            shown = overlay.page->geometry();
    }
    for (QWidget* control : cuttableControls()) {
        // The control's rectangle in page coordinates, so that it compares with the overlay
        // geometry, which is also relative to this page.
        const QRect place(control->mapTo(this, QPoint(0, 0)), control->size());
        control->setVisible(shown.isNull() || !overlayCuts(shown, place));
    }
}

HomePage::~HomePage()
{
    delete ui;
}

ReadWriteOptionBox* HomePage::sceneSlots() const
{
    return ui->m_pRwOptionBox;
}

SpeakerLocator* HomePage::speakerLocator() const
{
    return ui->m_pCarFrame;
}

WaveSwitchBox* HomePage::waveSwitcher() const
{
    return ui->m_pWaveSwitcher;
}

FrequencyConfigBox* HomePage::lowPassBox() const
{
    return ui->m_pLPCfgBox;
}

FrequencyConfigBox* HomePage::highPassBox() const
{
    return ui->m_pHPCfgBox;
}

CrossOverBox* HomePage::crossOverBox() const
{
    return ui->m_pCrossOverBox;
}

EQConfigPanel* HomePage::eqConfigPanel() const
{
    return ui->m_pEQCfgPanel;
}

EQDisplayPanel* HomePage::eqDisplayPanel() const
{
    return ui->m_pEQDispPanel;
}

EQWaveControler* HomePage::eqWaveControler() const
{
    return ui->m_pEQWaveCtrler;
}

void HomePage::addOverlay(int pageType, OverlayBuilder build, QRect (HomePage::*geometry)() const)
{
    m_overlays.append({pageType, std::move(build), geometry});
}

QWidget* HomePage::overlay(int pageType)
{
    for (Overlay& overlay : m_overlays) {
        if (overlay.pageType == pageType)
            return buildOverlay(overlay);
    }
    return nullptr;
}

QWidget* HomePage::buildOverlay(Overlay& overlay)
{
    // Repeated requests return the same page, so the builder runs once per overlay.
    if (overlay.page)
        return overlay.page;
    QWidget* page = overlay.build(this);
    overlay.page = page;
    // The page is hidden first, so building never shows it, and showOverlay decides its
    // visibility. Placing all overlays then gives it geometry and stacking before overlayBuilt
    // reaches listeners.
    page->hide();
    locateInputCfgPage();
    emit overlayBuilt(page);
    return page;
}

void HomePage::doWaveSwitchChanged()
{
    ui->m_pEQDispPanel->setSwitchesState(ui->m_pWaveSwitcher->switchStates());
}

void HomePage::showOverlay(int pageType)
{
    // Builds the page of this type if needed. No overlay is registered for HomePageType, so the
    // call returns null and the loop below hides every built page.
    overlay(pageType);
    locateInputCfgPage();
    for (const Overlay& overlay : m_overlays) {
        if (overlay.page)
            overlay.page->setVisible(overlay.pageType == pageType);
    }
    hideCutControls();
}

void HomePage::syncPanels()
{
    ui->m_pGainMutePanel->syncDisplay();
    ui->m_pDelayPhasePanel->syncDisplay();
    ui->m_pInVolBox->syncDisplay();
    ui->m_pOutVolBox->syncDisplay();
    ui->m_pEQCfgPanel->syncDisplay();
}

void HomePage::rescale()
{
    ui->m_pCarFrame->rescale();
    ui->m_pGainMutePanel->rescale();
    ui->m_pDelayPhasePanel->rescale();
    ui->m_pRwOptionBox->rescale();
    ui->m_pInVolBox->rescale();
    ui->m_pOutVolBox->rescale();
    ui->m_pLPCfgBox->rescale();
    ui->m_pHPCfgBox->rescale();
    ui->m_pCrossOverBox->rescale();
    ui->m_pEQCfgPanel->rescale();
    ui->m_pEQWaveCtrler->rescale();
    ui->m_pWaveSwitcher->rescale();
    // Runs after the boxes have taken their new scaled sizes, because the overlay geometries read
    // scaled values and grid cells.
    locateInputCfgPage();
}

int HomePage::crossOverRightEdge() const
{
    // The crossover box spans columns 0 and 1 of row 2 of the box grid.
    return ui->gridLayout->cellRect(2, 1).right();
}

QRect HomePage::inputOverlayGeometry() const
{
    const int x0 = int(kCarFrameRightEdge - 98 * Scale::sx());
    // Reaches from x0 to three scaled pixels past the page's right edge.
    const int width = int((rect().right() - x0) + 3 * Scale::sx());
    DevManager* devices = DevManager::instance();
    int height = Scale::y(112);
    // A page that is not laid out yet has height 0, and then the height is left uncapped.
    const int pageHeight = rect().height();
    // Source 0 sizes the page at 56 scaled pixels per high input and source 1 at 56 per low input;
    // any other source keeps 112. For example, four high inputs give Scale::y(224).
    switch (DataManager::instance()->inputSource()) {
    case 0:
        height = Scale::y(56 * devices->highInputs());
        break;
    case 1:
        height = Scale::y(56 * devices->lowInputs());
        break;
    default:
        break;
    }
    // An amplifier with more inputs than the page has room for gets the
    // page's height; its rows share it.
    return {x0, 0, width, pageHeight > 0 ? std::min(height, pageHeight) : height};
}

QRect HomePage::delayOverlayGeometry() const
{
    const int outputs = DevManager::instance()->outputs();
    // Starts at the crossover row's right edge and is 52 scaled pixels high per output, so eight
    // outputs give Scale::y(416).
    return {crossOverRightEdge(), 0, Scale::x(600), Scale::y(outputs * 52)};
}

QRect HomePage::micOverlayGeometry() const
{
    return {crossOverRightEdge(), 0, Scale::x(600), Scale::y(470)};
}

void HomePage::locateInputCfgPage()
{
    for (const Overlay& overlay : m_overlays) {
        if (!overlay.page)
            continue;
        const QRect area = (this->*overlay.geometry)();
        overlay.page->move(area.topLeft());
        overlay.page->setFixedSize(area.size());
        // Overlays are raised in list order, so one added later ends above earlier ones wherever
        // they overlap.
        overlay.page->raise();
    }
    hideCutControls();
}

void HomePage::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The geometries depend on rect() and the grid cells, so every resize re-places the overlays
    // after the base handler.
    locateInputCfgPage();
}
