/*
 * Keeps the single main panel and main window in file-level pointers and builds them on demand
 * through an installed builder. The panel lays out the output channel row, a source selector slot
 * and a page stack holding the home page and a measurement page built on first use. The window's
 * page-change signal picks the stack's page and starts or stops microphone polling; pageBuilt
 * reports pages created after the panel.
 */
#include "app/MainPanel.h"

#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/frame/MainWindow.h"
#include "ui/home/HomePage.h"
#include "ui/home/OutputConfigPanel.h"
#include "ui/measure/RATInfoPage.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>

#include <utility>

namespace {

MainPanel* g_mainPanel = nullptr;
MainWindow* g_mainWindow = nullptr;
// Set by setBuilder() and emptied when it runs, so each installed builder runs at most once.
std::function<void()> g_builder;

// Runs the builder once, unless the panel exists or is being built.
void buildOnDemand()
{
    if (!g_mainWindow && g_builder)
        std::exchange(g_builder, {})();
}

} // namespace

void MainPanel::create()
{
    if (g_mainPanel)
        return;
    auto* panel = new MainPanel;
    // g_mainWindow is set only after MainWindow's constructor returns, so exists() is false while
    // it runs.
    g_mainWindow = new MainWindow(panel);
    QObject::connect(g_mainWindow, &MainWindow::currentPageChanged, panel,
                     &MainPanel::doCurrentPageChanged);
    g_mainWindow->resize(1198, 750);
    // Without a primary screen the window keeps the position the window system gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = g_mainWindow->frameGeometry();
        // The frame geometry includes the window decorations, so the whole frame is centred.
        frame.moveCenter(screen->availableGeometry().center());
        g_mainWindow->move(frame.topLeft());
    }
    g_mainWindow->show();
}

void MainPanel::setBuilder(std::function<void()> build)
{
    g_builder = std::move(build);
}

bool MainPanel::exists()
{
    return g_mainWindow != nullptr;
}

MainPanel* MainPanel::instance()
{
    buildOnDemand();
    return g_mainPanel;
}

MainWindow* MainPanel::mainWindow()
{
    buildOnDemand();
    return g_mainWindow;
}

MainPanel::MainPanel(QWidget* parent)
    : QFrame(parent), m_grid(new QGridLayout(this)),
      m_outputConfigPanel(new OutputConfigPanel(this)), m_homePage(new HomePage(this)),
      m_measurePage(nullptr), m_stack(new QStackedWidget(this))
{
    // Registered before the children are laid out; the destructor clears it only while it is still
    // this object.
    g_mainPanel = this;
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(2);
    m_grid->addWidget(m_outputConfigPanel, 0, 1);
    m_stack->addWidget(m_homePage);
    connect(m_homePage, &HomePage::overlayBuilt, this, &MainPanel::pageBuilt);
    m_grid->addWidget(m_stack, 1, 0, 1, 2);
    m_grid->setColumnStretch(1, 1);
    m_grid->setRowStretch(1, 1);

    // PanelHooks gets the resize and display-sync callbacks, with its second slot left empty.
    new PanelHooks(this, {[this] { resizeContents(); }, {}, [this] { syncDisplay(); }});
}

MainPanel::~MainPanel()
{
    if (g_mainPanel == this)
        g_mainPanel = nullptr;
}

RATInfoPage* MainPanel::measurePage()
{
    if (!m_measurePage) {
        m_measurePage = new RATInfoPage(m_stack);
        m_stack->addWidget(m_measurePage);
        // Emitted once, when the measurement page is first created.
        emit pageBuilt(m_measurePage);
    }
    return m_measurePage;
}

void MainPanel::setSourceSelector(QWidget* selector)
{
    m_grid->addWidget(selector, 0, 0);
}

void MainPanel::resizeContents()
{
    m_outputConfigPanel->rescale();
    m_homePage->rescale();
}

void MainPanel::syncDisplay()
{
    m_homePage->syncPanels();
}

void MainPanel::doCurrentPageChanged(int pageType)
{
    // The microphone level is polled only while the measurement page shows.
    if (pageType == kMeasurePage) {
        m_stack->setCurrentWidget(measurePage());
        DataManager::instance()->startMicAmps();
        return;
    }
    m_stack->setCurrentWidget(m_homePage);
    // Any other page type shows the home page, which picks its overlay by the same type.
    m_homePage->showOverlay(pageType);
    DataManager::instance()->stopMicAmps();
}
