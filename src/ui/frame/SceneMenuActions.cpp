/*
 * Stores the one installed implementation in a file-level pointer that starts null and is not
 * owned.
 */
#include "ui/frame/SceneMenuActions.h"

namespace {
SceneMenuActions* g_actions = nullptr;
}

void SceneMenuActions::install(SceneMenuActions* actions)
{
    g_actions = actions;
}

SceneMenuActions* SceneMenuActions::installed()
{
    return g_actions;
}
