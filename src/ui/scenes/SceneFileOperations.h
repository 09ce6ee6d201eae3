#pragma once

#include <QCoreApplication>

// The default-scene and scene-file operations of the File menu. Each runs to
// its end with events flowing, talks to the user through the shared message
// box, the question box, the file choices and the scene pickers, and reaches
// the amplifier only through the model facade. Scene files are written whole:
// a failed write never leaves a truncated file or destroys the earlier one.
class SceneFileOperations
{
    Q_DECLARE_TR_FUNCTIONS(SceneFileOperations)

public:
    static void loadDefaultScene();
    static void saveAsDefaultScene();
    static void delDefaultScene();
    // The current setting into one file.
    static void exportScene();
    // One file into the live setting (no amplifier) or into a slot.
    static void importScene();
    // Every occupied slot into "scene-<n>.dspcfg" files of one directory.
    static void exportAllScene();
    // Up to one file per slot into the slots.
    static void importAllScene();
};
