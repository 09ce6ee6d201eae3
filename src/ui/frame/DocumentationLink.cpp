/*
 * Tries the installed README first and then the one in the source tree, returning the first one
 * that exists.
 */
#include "ui/frame/DocumentationLink.h"

#include <QDir>
#include <QFileInfo>

QStringList DocumentationLink::candidates(const QString& applicationDir)
{
    // cleanPath collapses any ".." segments that the relative install path adds after
    // applicationDir.
    return {QDir::cleanPath(applicationDir +
                            QStringLiteral("/" PLIM_INSTALLED_DOC_FROM_BIN "/README.md")),
            QStringLiteral(PLIM_SOURCE_README)};
}

QUrl DocumentationLink::locate(const QString& applicationDir)
{
    for (const QString& path : candidates(applicationDir)) {
        // Only a regular file counts; a folder with that name is skipped.
        if (QFileInfo(path).isFile())
            return QUrl::fromLocalFile(path);
    }
    return {};
}
