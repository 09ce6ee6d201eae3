#include "app/ConfigManger.h"

#include "base/DebugMode.h"
#include "base/DelayGroupStore.h"
#include "base/EqTypeSetting.h"
#include "base/StoredValues.h"
#include "model/DataManager.h"
#include "ui/scenes/SceneActivity.h"
#include "ui/scenes/SceneFileOperations.h"

#include <QSettings>

namespace {

ConfigManger* g_instance = nullptr;

const QString kLanguageKey = QStringLiteral("Start/Language");
const QString kEqTypeKey = QStringLiteral("Setup/EQType");

QString delayGroupKey(int channel)
{
    return QStringLiteral("Delay/Group/CH%1").arg(channel);
}

} // namespace

ConfigManger::ConfigManger(QObject* parent)
    : QObject(parent),
      m_settings(new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                               QStringLiteral("tarsk"), QStringLiteral("plim"), this))
{
    if (!g_instance) {
        g_instance = this;
        SceneMenuActions::install(this);
        // The delay page keeps its groups here.
        DelayGroupStore::install([this](int channel) { return delayGroup(channel); },
                                 [this](int channel, int group) { setDelayGroup(channel, group); });
        EqTypeSetting::install({[this] { return int(eqType()); },
                                [this](int type) { setEqType(uint(type)); }});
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
    if (g_instance == this) {
        g_instance = nullptr;
        DelayGroupStore::uninstall();
        EqTypeSetting::install({});
        StoredValues::install({});
    }
    if (SceneMenuActions::installed() == this)
        SceneMenuActions::install(nullptr);
}

ConfigManger* ConfigManger::create(QObject* parent)
{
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
    bool ok = false;
    const uint value = m_settings->value(kLanguageKey, 0).toUInt(&ok);
    return ok ? value : 0;
}

void ConfigManger::setLanguage(uint language)
{
    store(kLanguageKey, static_cast<int>(language));
}

uint ConfigManger::eqType() const
{
    bool ok = false;
    uint value = m_settings->value(kEqTypeKey, 0).toUInt(&ok);
    // Only 0 (parametric) and 1 (graphic) are types; anything else is read as
    // the parametric EQ, which leaves every band editable.
    if (!ok || value > 1)
        value = 0;
    handEqTypeToModel(value);
    return value;
}

void ConfigManger::setEqType(uint type)
{
    store(kEqTypeKey, static_cast<int>(type));
    handEqTypeToModel(type);
}

void ConfigManger::handEqTypeToModel(uint type)
{
    if (DataManager* data = DataManager::instance())
        data->setEqType(int(type));
}

int ConfigManger::delayGroup(int channel) const
{
    bool ok = false;
    const int value = m_settings->value(delayGroupKey(channel), -1).toInt(&ok);
    return ok ? value : -1;
}

void ConfigManger::setDelayGroup(int channel, int group)
{
    store(delayGroupKey(channel), group);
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
