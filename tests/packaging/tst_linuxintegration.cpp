/*
 * Loads the packaging files as text from the build-defined packaging directory and splits the udev
 * rules into key, operator and quoted-value tokens. It runs them through udevRuleProblems, which
 * returns one message per problem. Deliberately broken rule sets go through the same checker, and
 * each must produce its expected message. A last test matches the desktop entry, icon file and
 * metainfo XML against kAppId and the product ids.
 */
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

// Checks the desktop integration files in packaging/linux: the udev rule grants
// the logged-in user (and nobody else) access to the amplifier's hidraw nodes,
// and the desktop entry, metainfo and icon agree on one application id.
namespace {

const QString kLinuxDir = QStringLiteral(PLIM_PACKAGING_DIR "/linux");
const QString kAppId = QStringLiteral("io.github.plim.Plim");
// These ids are compared as plain strings with rule values and modaliases, so case and zero
// padding must match exactly.
const QString kVendor = QStringLiteral("2018");
const QStringList kProducts = {QStringLiteral("0101"), QStringLiteral("0102")};

QString readText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, and udevRuleIsSound then reports it by path.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

// One udev rule: its key/operator/value triples, e.g. {"ATTRS{idVendor}", "==", "2018"}.
struct UdevToken
{
    QString key;
    QString op;
    QString value;
};
using UdevRule = QList<UdevToken>;

QList<UdevRule> parseUdevRules(const QString& text)
{
    // A key is letters or underscores with an optional {attribute}. The two-character operators
    // are listed before =, so == is never read as =. A value must be double-quoted; unquoted
    // values and the commas between tokens are skipped silently.
    static const QRegularExpression token(
        QStringLiteral(R"(([A-Za-z_]+(?:\{[^}]*\})?)\s*(==|!=|\+=|-=|:=|=)\s*\"([^\"]*)\")"));
    QList<UdevRule> rules;
    QString joined = text;
    // Joining backslash-newline continuations first lets a rule that spans several lines parse as
    // one.
    joined.replace(QStringLiteral("\\\n"), QString());
    for (const QString& raw : joined.split(u'\n')) {
        const QString line = raw.trimmed();
        // Blank lines and # lines are dropped; every other line becomes a rule, even one with no
        // matching tokens.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        UdevRule rule;
        for (const auto& m : token.globalMatch(line))
            rule.append({m.captured(1), m.captured(2), m.captured(3)});
        rules.append(rule);
    }
    return rules;
}

bool hasToken(const UdevRule& rule, const QString& key, const QString& op, const QString& value)
{
    return std::any_of(rule.begin(), rule.end(), [&](const UdevToken& t) {
        return t.key == key && t.op == op && t.value == value;
    });
}

// Everything wrong with a rules file, one line per fault; empty when it is sound.
QStringList udevRuleProblems(const QString& text)
{
    const QList<UdevRule> rules = parseUdevRules(text);
    QStringList problems;
    for (const QString& product : kProducts) {
        // The vendor, product and uaccess tag must all appear in the same rule; spread over two
        // rules, they do not count.
        const bool granted = std::any_of(rules.begin(), rules.end(), [&](const UdevRule& r) {
            return hasToken(r, "ATTRS{idVendor}", "==", kVendor) &&
                   hasToken(r, "ATTRS{idProduct}", "==", product) &&
                   hasToken(r, "TAG", "+=", "uaccess");
        });
        if (!granted)
            problems << QStringLiteral("no uaccess rule for %1:%2").arg(kVendor, product);
    }
    for (const UdevRule& rule : rules) {
        for (const UdevToken& t : rule) {
            bool ok = false;
            // Every value is parsed as octal, but only MODE uses the result: 0666 has the 0002 bit
            // set and is reported, 0660 passes, and a non-octal value is reported too.
            const int mode = t.value.toInt(&ok, 8);
            if (t.key == "MODE" && (!ok || (mode & 0002)))
                problems << QStringLiteral("world-writable or unreadable mode %1").arg(t.value);
            // A uaccess tag is accepted only in a rule that also matches KERNEL=="hidraw*".
            if (t.key == "TAG" && t.value == "uaccess" &&
                !hasToken(rule, "KERNEL", "==", "hidraw*"))
                problems << QStringLiteral("uaccess granted beyond hidraw nodes");
        }
    }
    return problems;
}

} // namespace

class TestLinuxIntegration : public QObject
{
    Q_OBJECT
private slots:
    void udevRuleIsSound()
    {
        const QString path = kLinuxDir + "/69-plim.rules";
        const QString text = readText(path);
        QVERIFY2(!text.isEmpty(), qPrintable(path));
        QCOMPARE(udevRuleProblems(text), QStringList());
        // The uaccess rule that applies the tag runs at 70 or later.
        QVERIFY(QFileInfo(path).fileName().section(u'-', 0, 0).toInt() < 70);
    }

    // The check above must catch the faults that matter.
    void udevRuleFaultsAreCaught_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("problem");
        // p1 and p2 each match one product's hidraw nodes; appending the tag, a MODE or a third
        // rule builds each broken set.
        const QString p1 =
            R"(KERNEL=="hidraw*", ATTRS{idVendor}=="2018", ATTRS{idProduct}=="0101")";
        const QString p2 =
            R"(KERNEL=="hidraw*", ATTRS{idVendor}=="2018", ATTRS{idProduct}=="0102")";
        const QString tag = R"(, TAG+="uaccess")";
        QTest::newRow("world-writable mode") << p1 + tag + "\n" + p2 + tag + R"(, MODE="0666")"
                                             << "world-writable";
        QTest::newRow("second product missing") << p1 + tag << "2018:0102";
        QTest::newRow("tag missing") << p1 + tag + "\n" + p2 << "2018:0102";
        QTest::newRow("whole USB device granted")
            << p1 + tag + "\n" + p2 + tag + "\n" + R"(ATTRS{idVendor}=="2018")" + tag
            << "beyond hidraw";
    }
    void udevRuleFaultsAreCaught()
    {
        QFETCH(QString, rules);
        QFETCH(QString, problem);
        const QStringList problems = udevRuleProblems(rules);
        // This is a substring match, so other problems may appear as well; on failure, all of them
        // are printed.
        QVERIFY2(problems.join(u'\n').contains(problem), qPrintable(problems.join(u'\n')));
    }

    void desktopEntryMetainfoAndIconAgree()
    {
        const QString desktop = readText(kLinuxDir + "/" + kAppId + ".desktop");
        // The Icon line must equal the app id exactly, with its dots escaped so they match only
        // dots. Exec must run plim bare or with arguments.
        QVERIFY(
            desktop.contains(QRegularExpression("^Icon=" + QRegularExpression::escape(kAppId) + "$",
                                                QRegularExpression::MultilineOption)));
        QVERIFY(desktop.contains(
            QRegularExpression("^Exec=plim( |$)", QRegularExpression::MultilineOption)));
        QVERIFY(QFileInfo::exists(kLinuxDir + "/icons/hicolor/256x256/apps/" + kAppId + ".png"));

        // Elements named id, launchable or modalias are collected at any depth; a later id or
        // launchable replaces an earlier one.
        QXmlStreamReader xml(readText(kLinuxDir + "/" + kAppId + ".metainfo.xml.in"));
        QString id, launchable;
        QStringList modaliases;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"id")
                id = xml.readElementText();
            else if (xml.name() == u"launchable")
                launchable = xml.readElementText();
            else if (xml.name() == u"modalias")
                modaliases << xml.readElementText();
        }
        // atEnd also becomes true on a parse error, so the error is checked after the loop.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(id, kAppId);
        QCOMPARE(launchable, kAppId + ".desktop");
        for (const QString& product : kProducts)
            QVERIFY(modaliases.contains(QStringLiteral("usb:v%1p%2d*").arg(kVendor, product)));
    }
};

QTEST_GUILESS_MAIN(TestLinuxIntegration)
#include "tst_linuxintegration.moc"
