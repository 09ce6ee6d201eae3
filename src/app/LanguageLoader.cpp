#include "app/LanguageLoader.h"

#include "base/Logging.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

// Created on first use, never destroyed: it stays installed for the whole run.
QTranslator* translator()
{
    static QTranslator* instance = new QTranslator;
    return instance;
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

void LanguageLoader::apply(uint language)
{
    QTranslator* t = translator();
    // The application keeps a list and would hold the translator twice if it
    // were installed again without being removed first.
    QCoreApplication::removeTranslator(t);
    const QString file = catalogue(language);
    if (file.isEmpty())
        return;
    if (!t->load(file))
        qCWarning(lcApp, "cannot load the catalogue %s", qPrintable(file));
    QCoreApplication::installTranslator(t);
}
