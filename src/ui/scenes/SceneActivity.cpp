/*
 * Counts running scene operations in a function-local singleton; each Run adds one for its
 * lifetime, and runningChanged fires only when the count leaves or reaches zero.
 */
#include "ui/scenes/SceneActivity.h"

SceneActivity* SceneActivity::instance()
{
    static SceneActivity activity;
    return &activity;
}

SceneActivity::Run::Run()
{
    SceneActivity* activity = instance();
    if (activity->m_running++ == 0)
        emit activity->runningChanged(true);
}

SceneActivity::Run::~Run()
{
    SceneActivity* activity = instance();
    if (--activity->m_running == 0)
        emit activity->runningChanged(false);
}
