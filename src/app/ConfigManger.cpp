/*
 * Backs the program's stored values with a per-user QSettings store and forwards the File menu's
 * scene operations to SceneFileOperations. The first object constructed becomes the process-wide
 * instance: it installs itself as the scene-menu handler and installs read and write callbacks
 * into StoredValues, which its destructor removes again. Writes go through store(), which syncs at
 * once. The language passes through LanguageChoice, and the debug flag through DebugMode, whose
 * change notifier is relayed as debugModeChanged().
 */
#include "app/ConfigManger.h"

#include "base/DebugMode.h"
#include "base/StoredValues.h"
#include "ui/base/LanguageChoice.h"
#include "ui/scenes/SceneActivity.h"
#include "ui/scenes/SceneFileOperations.h"

#include <QSettings>

namespace {

// Set by the first constructor that runs; create() and instance() hand it out.
ConfigManger* g_instance = nullptr;

} // namespace

ConfigManger::ConfigManger(QObject* parent)
    : QObject(parent),
      m_settings(new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                               QStringLiteral("tarsk"), QStringLiteral("plim"), this))
{
    // A later object keeps its own settings and debug-mode connection but replaces none of the
    // installed hooks.
    if (!g_instance) {
        g_instance = this;
        SceneMenuActions::install(this);
        StoredValues::install(
            {[this](const QString& key, const QVariant& fallback) {
                 return m_settings->value(key, fallback);
             },
             [this](const QString& key, const QVariant& value) { store(key, value); }});
    }
    // Debug mode is never stored: every settings object starts without it.
    DebugMode::set(false);
    connect(DebugMode::notifier(), &DebugMode::Notifier::changed, this,
            &ConfigManger::debugModeChanged);
}

ConfigManger::~ConfigManger()
{
    // Only the instance removes the StoredValues callbacks, which capture this and would otherwise
    // outlive it.
    if (g_instance == this) {
        g_instance = nullptr;
        StoredValues::install({});
    }
    // Checked separately: the menu handler is cleared only while it is still this object.
    if (SceneMenuActions::installed() == this)
        SceneMenuActions::install(nullptr);
}

ConfigManger* ConfigManger::create(QObject* parent)
{
    // The constructor itself sets g_instance, so the pointer returned is the new object, owned by
    // parent.
    if (!g_instance)
        new ConfigManger(parent);
    return g_instance;
}

ConfigManger* ConfigManger::instance()
{
    return g_instance;
}

uint ConfigManger::language() const
{
    return LanguageChoice::stored().read();
}

void ConfigManger::setLanguage(uint language)
{
    LanguageChoice::stored().write(language);
}

bool ConfigManger::isDebugMode() const
{
    return DebugMode::isOn();
}

void ConfigManger::setDebugMode(bool on)
{
    DebugMode::set(on);
}

void ConfigManger::store(const QString& key, const QVariant& value)
{
    m_settings->setValue(key, value);
    // sync() writes the value to permanent storage right away instead of on a later flush.
    m_settings->sync();
}

void ConfigManger::loadDefaultScene()
{
    SceneFileOperations::loadDefaultScene();
}

void ConfigManger::saveAsDefaultScene()
{
    SceneFileOperations::saveAsDefaultScene();
}

void ConfigManger::delDefaultScene()
{
    SceneFileOperations::delDefaultScene();
}

void ConfigManger::importScene()
{
    SceneFileOperations::importScene();
}

void ConfigManger::exportScene()
{
    SceneFileOperations::exportScene();
}

void ConfigManger::importAllScene()
{
    SceneFileOperations::importAllScene();
}

void ConfigManger::exportAllScene()
{
    SceneFileOperations::exportAllScene();
}

bool ConfigManger::isSceneOperationRunning() const
{
    return SceneActivity::instance()->isRunning();
}
