#include "app/SysManager.h"

#include "app/ConfigManger.h"
#include "app/InputPages.h"
#include "app/LanguageLoader.h"
#include "app/MainPanel.h"
#include "app/NewKeyControl.h"
#include "app/StartupTrace.h"
#include "app/StyleSheets.h"
#include "device/DevManager.h"
#include "model/CoreServices.h"
#include "ui/base/LanguageChoice.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/StartPanel.h"

#include <QApplication>

namespace {

SysManager* g_instance = nullptr;

constexpr int kBaseFontPixelSize = 14;

} // namespace

SysManager* SysManager::create(QObject* parent)
{
    if (!g_instance)
        new SysManager(parent);
    return g_instance;
}

SysManager* SysManager::instance()
{
    return g_instance;
}

// The singletons are created in a fixed order; each later one may rely on the
// ones before it. Each singleton's creation function does nothing when the
// instance exists.
SysManager::SysManager(QObject* parent) : QObject(parent)
{
    connect(Scale::instance(), &Scale::windowRatioChanged, this, &SysManager::windowRatioChanged);
    // 1. Itself first, so that every singleton below can reach it.
    g_instance = this;

    // Messages and questions of every later object go to the dialogs.
    UserPrompt::install(&m_prompt);

    // 2. Style sheets, applied once.
    StyleSheets::apply();
    StartupTrace::mark("style sheets");

    // 3. Base font.
    m_baseFont = makeBaseFont();
    QApplication::setFont(m_baseFont);
    Scale::setBaseFont(m_baseFont);
    StartupTrace::mark("base font");

    // 4. The core: model table holder (no parent), byte buffer type, settings,
    //    device controller (looks for a connected amplifier and may start
    //    loading), crossover and mix-gain memory, model facade, in this order.
    new CoreServices(this, [](QObject* parent) { ConfigManger::create(parent); });
    StartupTrace::mark("core");
    // The title bar's Language menu changes the stored language.
    LanguageChoice::install([this](unsigned language) { setLanguage(language); });

    // 5. Translation of the stored language, before any window is built, so
    //    that every text is set once.
    loadLanguage();
    StartupTrace::mark("language");

    // 6. Model selection panel, the first visible window.
    StartPanel::showPanel();
    StartupTrace::mark("start panel");

    // 7. The main window is built when it is first asked for (a known model
    //    shows it), so that the start waits for the selection alone.
    MainPanel::setBuilder([this] { buildMainWindow(); });

    // 8. A known device model shows the main window.
    connect(DevManager::instance(), &DevManager::DspDevChanged, this, &SysManager::showMainWindows);
}

void SysManager::buildMainWindow()
{
    // Main panel and main window: page changes connected to the panel,
    // resized to 1198 x 750 and made visible.
    MainPanel::create();
    InputPages::install(MainPanel::instance());
    // Keyboard navigation over the widgets that exist now and over each page
    // built later.
    NewKeyControl* navigator = NewKeyControl::create(this);
    connect(MainPanel::instance(), &MainPanel::pageBuilt, navigator, &NewKeyControl::include);
    // The main panel shows the page the title bar selects.
    MainPanel::instance()->doCurrentPageChanged(MainPanel::mainWindow()->currentPage());
    // Hidden until a known model shows it.
    MainPanel::mainWindow()->hide();
    StartupTrace::mark("main window built");
}

SysManager::~SysManager()
{
    LanguageChoice::install({});
    if (g_instance == this)
        g_instance = nullptr;
    if (UserPrompt::installed() == &m_prompt)
        UserPrompt::install(nullptr);
}

QFont SysManager::makeBaseFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(kBaseFontPixelSize);
    return font;
}

void SysManager::setScaleFactors(double newSx, double newSy, double newSf)
{
    Scale::setFactors(newSx, newSy, newSf);
}

// The first known model builds the window while the change is announced; its
// widgets take the model as they are built.
void SysManager::showMainWindows()
{
    MainPanel::mainWindow()->show();
}

void SysManager::setLanguage(uint language)
{
    ConfigManger::instance()->setLanguage(language);
    loadLanguage();
}

void SysManager::loadLanguage()
{
    LanguageLoader::apply(ConfigManger::instance()->language());
}
