/*
 * Concatenates the application's style sheet resources in a fixed order and applies the result to
 * the whole application.
 */
#include "app/StyleSheets.h"

#include <QApplication>
#include <QFile>

QStringList StyleSheets::files()
{
    return {QStringLiteral("://styles/common.qss"), QStringLiteral("://styles/panels.qss")};
}

QString StyleSheets::read(const QStringList& files)
{
    QString sheet;
    for (const QString& name : files) {
        QFile file(name);
        // A file that cannot be opened is skipped without any message.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray text = file.readAll();
        // Anything after a NUL byte is dropped before the text is decoded.
        const qsizetype nul = text.indexOf('\0');
        if (nul >= 0)
            text.truncate(nul);
        sheet += QString::fromUtf8(text);
    }
    return sheet;
}

void StyleSheets::apply()
{
    qApp->setStyleSheet(read(files()));
}
