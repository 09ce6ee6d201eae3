#include "app/LanguageLoader.h"

#include "base/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Created on first use, never destroyed: they stay installed for the whole run.
QTranslator* ownTranslator()
{
    static QTranslator* instance = new QTranslator;
    return instance;
}

QTranslator* qtTranslator()
{
    static QTranslator* instance = new QTranslator;
    return instance;
}

// Loads `file` into `translator` and installs it; an empty file name leaves it
// removed.
void install(QTranslator* translator, const QString& file)
{
    // The application keeps a list and would hold a translator twice if it
    // were installed again without being removed first.
    QCoreApplication::removeTranslator(translator);
    if (file.isEmpty())
        return;
    if (!translator->load(file))
        qCWarning(lcApp, "cannot load the catalogue %s", qPrintable(file));
    QCoreApplication::installTranslator(translator);
}

} // namespace

QString LanguageLoader::catalogue(uint language)
{
    switch (language) {
    case 0:
        return QStringLiteral(":/language/lang_en_us.qm");
    case 1:
        return QStringLiteral(":/language/lang_zh_cn.qm");
    default:
        return QString();
    }
}

QString LanguageLoader::qtCatalogue(uint language)
{
    if (language != 1)
        return QString();
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        .filePath(QStringLiteral("qtbase_zh_CN.qm"));
}

void LanguageLoader::apply(uint language)
{
    // Qt's catalogue first: the program's own, installed last, is searched
    // first and so wins where both translate a text.
    install(qtTranslator(), qtCatalogue(language));
    install(ownTranslator(), catalogue(language));
}
