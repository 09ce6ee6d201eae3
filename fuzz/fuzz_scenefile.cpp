// readSceneFile on arbitrary file contents of any length. Properties checked
// besides the sanitizers: a scene is either empty (index -1, no data) or has
// exactly one channel section, and a scene that was read writes back to a
// file that reads as the same scene.

#include "scenefile/SceneFile.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        fprintf(stderr, "property violated: %s\n", what);
        abort();
    }
}

QString scratchPath(const char* name)
{
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

void writeBytes(const QString& path, const uint8_t* data, size_t size)
{
    FILE* file = fopen(QFile::encodeName(path).constData(), "wb");
    check(file != nullptr, "scratch file opens");
    check(fwrite(data, 1, size, file) == size, "scratch file written");
    fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = scratchPath("input.dspcfg");
    writeBytes(path, data, size);
    const SceneInfo scene = readSceneFile(path);
    if (scene.index == -1 && scene.data.isEmpty())
        return 0;
    check(scene.data.size() == kScenePayloadSize, "a scene holds one channel section");
    check(size >= size_t(kSceneFileSize), "a scene comes from a whole file");
    const bool invalid = scene.invalid();

    const QString copy = scratchPath("copy.dspcfg");
    SceneFileHeader header;
    header.sceneIndex = scene.index;
    check(writeSceneFile(copy, header, scene.data), "a scene that was read can be written");
    const SceneInfo again = readSceneFile(copy);
    check(again.index == scene.index && again.data == scene.data, "written scene reads the same");
    check(again.invalid() == invalid, "validity survives a round trip");
    return 0;
}
