/*
 * Checks that a stored language number picks the catalogue that LanguageLoader::apply installs,
 * that switching many times leaves no earlier catalogue in effect, and that the English and
 * Chinese .ts catalogues hold what the program expects. readCatalogue parses a .ts file into
 * context, source and translation triples, which the catalogue tests compare with what
 * QCoreApplication::translate returns after apply. cleanup runs after every test function. The
 * last two test functions check StyleSheets: read joins readable files, and apply installs an
 * application sheet that parses without warnings.
 */
#include "app/ConfigManger.h"
#include "app/LanguageLoader.h"
#include "app/StyleSheets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Builds the path from the compile-time PLIM_TEST_DATA define, two levels up and into the
// resources folder. cleanPath removes the '..' parts, and the trailing slash lets callers append a
// file name directly.
QString translationsDir()
{
    // Resolved as text: the fixture folder need not exist.
    return QDir::cleanPath(QStringLiteral(PLIM_TEST_DATA "/../../resources/translations")) + '/';
}

// One message of a .ts catalogue. finished is false when the translation element carries a type
// attribute.
struct CatalogueEntry
{
    QString context;
    QString source;
    QString translation;
    bool finished;
};

// Returns an empty list when the file can't be opened. It relies on .ts element order: a context's
// name comes before its messages, and each source comes before its translation. An entry is
// appended only at a translation element, so a message without one is dropped.
QList<CatalogueEntry> readCatalogue(const QString& path)
{
    QList<CatalogueEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context;
    CatalogueEntry entry;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            // A new source resets the translation and marks the message finished until its
            // translation element says otherwise.
            entry = {context, xml.readElementText(), QString(), true};
        } else if (xml.name() == QLatin1String("translation")) {
            entry.finished = xml.attributes().value("type").isEmpty();
            // The type attribute is read first because readElementText moves the reader past the
            // element.
            entry.translation = xml.readElementText();
            entries.append(entry);
        }
    }
    return entries;
}

// The text a widget would display for this context and source under the translators installed now.
QString shown(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source);
}

} // namespace

class tst_Language : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void storedLanguageSelectsTheCatalogue_data();
    void storedLanguageSelectsTheCatalogue();
    void switchingBackAndForthLeavesOneTranslator();
    void englishCatalogueRewordsExactlyItsTexts();
    void chineseCatalogueTranslatesEveryText();
    void styleSheetsJoinReadableFilesUpToNul();
    void programStyleSheetsParse();
};

void tst_Language::cleanup()
{
    LanguageLoader::apply(2);
    // Clearing the stored settings makes the next ConfigManger see a first start, which the row
    // with 99 relies on.
    QSettings(QStringLiteral("tarsk"), QStringLiteral("plim")).clear();
}

void tst_Language::storedLanguageSelectsTheCatalogue_data()
{
    QTest::addColumn<uint>("language");
    QTest::addColumn<QString>("volumeTitle");
    QTest::addColumn<QString>("boxTitle");

    // With 99, nothing is stored (see the check below), so a first start must fall back to the
    // English catalogue. Row 2 leaves source texts, so "IN VOL" shows unchanged.
    QTest::newRow("first start: English") << 99u << "MAIN VOL"
                                          << "NOTICE";
    QTest::newRow("0 English") << 0u << "MAIN VOL"
                               << "NOTICE";
    QTest::newRow("1 Chinese") << 1u << "主音量"
                               << "提示";
    QTest::newRow("2 source texts") << 2u << "IN VOL"
                                    << "Notice";
}

void tst_Language::storedLanguageSelectsTheCatalogue()
{
    QFETCH(uint, language);
    QFETCH(QString, volumeTitle);
    QFETCH(QString, boxTitle);

    // A fresh ConfigManger reads back what setLanguage stored, or its default on a first start.
    ConfigManger config;
    if (language != 99u)
        config.setLanguage(language);
    LanguageLoader::apply(config.language());
    QCOMPARE(shown("VolumeBox", "IN VOL"), volumeTitle);
    QCOMPARE(shown("MsgBox", "Notice"), boxTitle);
}

void tst_Language::switchingBackAndForthLeavesOneTranslator()
{
    for (uint language : {0u, 1u, 0u, 1u, 0u})
        LanguageLoader::apply(language);
    QCOMPARE(shown("TitleBar", "Home"), QStringLiteral("HOME"));
    LanguageLoader::apply(2);
    QCOMPARE(shown("TitleBar", "Home"), QStringLiteral("Home"));
    // A second context confirms that no catalogue remains at all.
    QCOMPARE(shown("OptionDialog", "Cancel"), QStringLiteral("Cancel"));
}

void tst_Language::englishCatalogueRewordsExactlyItsTexts()
{
    // The English catalogue only holds entries that change the wording. Adding or removing one
    // means updating the count below.
    const QList<CatalogueEntry> entries = readCatalogue(translationsDir() + "lang_en_us.ts");
    // The reworded texts, the corrected typos of source texts and the
    // corrected spelling of a filter family.
    QCOMPARE(entries.size(), 35);

    LanguageLoader::apply(0);
    // The source keys keep their typos, because translate looks up the exact source string.
    QCOMPARE(shown("ReadWriteOptionBox", "Delete sence %1 successfully !"),
             QStringLiteral("Delete scene %1 successfully !"));
    QCOMPARE(shown("DSPDevice", "Sending app ... %1%"),
             QStringLiteral("Sending program image ... %1%"));
    QCOMPARE(shown("InputCfgTitle", "AUX"), QStringLiteral("Aux"));
    QCOMPARE(shown("CrossOverBox", "BUTTERWOTH"), QStringLiteral("BUTTERWORTH"));
    QCOMPARE(shown("TitleBar", "RTA"), QStringLiteral("RTA")); // present without a translation
    // Typos of the source texts are corrected here, not in the code.
    QCOMPARE(shown("TitleBar", "Mic"), QStringLiteral("MIC"));
    QCOMPARE(shown("TitleBar", "Remout"), QStringLiteral("Remote"));
    // The expected text keeps all four placeholders, %1 to %4.
    QCOMPARE(
        shown("StartPanel", "%1\nIN: %2 Channels OUT: %3 Cannels\n32Bit Resolution %4KHz samping"),
        QStringLiteral("%1\nIN: %2 Channels OUT: %3 Channels\n32-bit resolution, %4 kHz sampling"));
}

void tst_Language::chineseCatalogueTranslatesEveryText()
{
    const QList<CatalogueEntry> entries = readCatalogue(translationsDir() + "lang_zh_cn.ts");
    QVERIFY(!entries.isEmpty());
    LanguageLoader::apply(1);
    for (const CatalogueEntry& entry : entries) {
        const QString where = entry.context + " / " + entry.source;
        // The where text names the failing message by context and source.
        QVERIFY2(entry.finished && !entry.translation.isEmpty(), qPrintable(where));
        // translate takes const char* keys read as UTF-8, so the QString fields are converted with
        // toUtf8.
        QCOMPARE(QCoreApplication::translate(entry.context.toUtf8(), entry.source.toUtf8()),
                 entry.translation);
    }
}

void tst_Language::styleSheetsJoinReadableFilesUpToNul()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.qss");
    const QString second = dir.filePath("second.qss");
    QFile file(first);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The explicit length 47 keeps the NUL: 24 bytes of text, the NUL, then 22 bytes. The
    // constructor without a length would stop at the NUL.
    file.write(QByteArray("QLabel { color: white; }\0QLabel { color: red; }", 47));
    file.close();
    file.setFileName(second);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("QFrame { border: none; }");
    file.close();

    // The expected result holds only the text before the NUL, skips missing.qss, and appends the
    // second file with no separator.
    QCOMPARE(StyleSheets::read({first, dir.filePath("missing.qss"), second}),
             QStringLiteral("QLabel { color: white; }QFrame { border: none; }"));
}

void tst_Language::programStyleSheetsParse()
{
    // Any warning that matches "stylesheet", in any case, fails the test, so a parse error in the
    // program's sheets is caught.
    QTest::failOnWarning(QRegularExpression("(?i)stylesheet"));
    StyleSheets::apply();
    QVERIFY(qApp->styleSheet().contains("DialogClose"));
    QPushButton button;
    // Polishing a widget makes Qt apply the sheet to it.
    button.ensurePolished();
    // The sheet is cleared so later tests run without it.
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(tst_Language)
#include "tst_language.moc"
