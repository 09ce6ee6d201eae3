/*
 * Reads and writes small UTF-8 text files and turns each failure into a translated sentence that
 * carries the native path.
 */
#include "model/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

TextFiles::Read TextFiles::read(const QString& path, qint64 maxBytes, const QString& tooLarge)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, tr("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString())};
    // The size is checked only after the open, so an unreadable file reports the open error and
    // not its size.
    if (file.size() > maxBytes)
        return {{}, tooLarge.arg(QDir::toNativeSeparators(path))};
    return {QString::fromUtf8(file.readAll()), {}};
}

QString TextFiles::write(const QString& path, const QString& text)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit; a failed open,
    // a short write or a failed commit leaves the old file as it was.
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}
