#pragma once

// The scene entries of the title bar's File menu lead here. The composition
// root installs the implementation (the settings store carries the scene
// operations); with none installed the entries do nothing.
class SceneMenuActions
{
public:
    virtual ~SceneMenuActions() = default;

    virtual void loadDefaultScene() = 0;
    virtual void saveAsDefaultScene() = 0;
    virtual void delDefaultScene() = 0;
    virtual void importScene() = 0;
    virtual void exportScene() = 0;
    virtual void importAllScene() = 0;
    virtual void exportAllScene() = 0;
    // While a scene operation runs the menu offers no other one.
    virtual bool isSceneOperationRunning() const = 0;

    // Installs the process-wide implementation (not owned); nullptr uninstalls.
    static void install(SceneMenuActions* actions);
    static SceneMenuActions* installed();
};
