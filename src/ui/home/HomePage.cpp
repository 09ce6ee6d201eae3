#include "ui/home/HomePage.h"

#include "device/DevManager.h"
#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/home/SpeakerLocator.h"
#include "ui/home/WaveSwitchBox.h"
#include "ui_HomePage_Style20.h"

namespace {

// The car plan in the left column is hidden and never laid out; the input
// overlay is placed from the right edge of its initial 100 x 30 geometry at the
// origin, so that the overlay spans the whole page.
constexpr int kCarFrameRightEdge = 99;

} // namespace

HomePage::HomePage(QWidget* parent) : QFrame(parent), ui(new Ui::HomePage_Style20)
{
    ui->setupUi(this);

    doWaveSwitchChanged();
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
}

HomePage::~HomePage()
{
    delete ui;
}

SpeakerLocator* HomePage::speakerLocator() const
{
    return ui->m_pCarFrame;
}

WaveSwitchBox* HomePage::waveSwitcher() const
{
    return ui->m_pWaveSwitcher;
}

void HomePage::addOverlay(int pageType, QWidget* page, QRect (HomePage::*geometry)() const)
{
    m_overlays.append({pageType, page, geometry});
    page->hide();
    locateInputCfgPage();
}

void HomePage::doWaveSwitchChanged()
{
    // The EQ display, once placed in its cell, draws the curves of the
    // channels switched on here.
}

void HomePage::showOverlay(int pageType)
{
    locateInputCfgPage();
    for (const Overlay& overlay : m_overlays)
        overlay.page->setVisible(overlay.pageType == pageType);
}

void HomePage::syncPanels()
{
    // The gain and delay strips, the volume boxes and the band editor re-read
    // the model here once they are placed in their cells.
}

void HomePage::rescale()
{
    ui->m_pCarFrame->rescale();
    ui->m_pWaveSwitcher->rescale();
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
    const int width = int((rect().right() - x0) + 3 * Scale::sx());
    DevManager* devices = DevManager::instance();
    int height = Scale::y(112);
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
    return {x0, 0, width, height};
}

QRect HomePage::delayOverlayGeometry() const
{
    const int outputs = DevManager::instance()->outputs();
    return {crossOverRightEdge(), 0, Scale::x(600), Scale::y(outputs * 52)};
}

QRect HomePage::micOverlayGeometry() const
{
    return {crossOverRightEdge(), 0, Scale::x(600), Scale::y(470)};
}

void HomePage::locateInputCfgPage()
{
    for (const Overlay& overlay : m_overlays) {
        const QRect area = (this->*overlay.geometry)();
        overlay.page->move(area.topLeft());
        overlay.page->setFixedSize(area.size());
        overlay.page->raise();
    }
}

void HomePage::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    locateInputCfgPage();
}
