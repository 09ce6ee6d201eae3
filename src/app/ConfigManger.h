#pragma once

#include "ui/frame/SceneMenuActions.h"

#include <QObject>

class QSettings;

// The program's persistent settings: installs the one store of the stored
// values (every typed key of the program: the interface language, the EQ
// editing type, the delay groups, the folders file choices used last, display
// and protection choices) over the per-user store of organisation "tarsk",
// application "plim". Every write is flushed at once. The debug mode flag
// lives only for the current run. It also carries the default-scene and
// scene-file operations of the File menu.
class ConfigManger : public QObject, public SceneMenuActions
{
    Q_OBJECT
public:
    explicit ConfigManger(QObject* parent = nullptr);
    ~ConfigManger() override;

    // Creates the process-wide instance unless it exists.
    static ConfigManger* create(QObject* parent);
    // The process-wide instance; null before creation.
    static ConfigManger* instance();

    // 0 English, 1 Chinese; any other value shows the untranslated texts.
    uint language() const;
    void setLanguage(uint language);

    bool isDebugMode() const;
    // Emits debugModeChanged() on every call, also when the value stays the same.
    void setDebugMode(bool on);

    // The scene operations of the File menu.
    void loadDefaultScene() override;
    void saveAsDefaultScene() override;
    void delDefaultScene() override;
    void importScene() override;
    void exportScene() override;
    void importAllScene() override;
    void exportAllScene() override;
    bool isSceneOperationRunning() const override;

signals:
    void debugModeChanged();

private:
    void store(const QString& key, const QVariant& value);

    QSettings* m_settings;
};
