#include "app/ConfigManger.h"
#include "app/SysManager.h"
#include "app/UserPrompt.h"
#include "ui/frame/AboutDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

// Start-up with a stored language and switching the language at run time.
class tst_LanguageSwitch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startUpAppliesStoredLanguageAndLook();
    void switchingRetranslatesOpenWindows();
};

void tst_LanguageSwitch::initTestCase()
{
    // A value from outside the two languages: the texts show in their source wording.
    QSettings(QStringLiteral("tarsk"), QStringLiteral("plim")).setValue("Start/Language", 2);
    SysManager::create(qApp);
}

void tst_LanguageSwitch::startUpAppliesStoredLanguageAndLook()
{
    QCOMPARE(ConfigManger::instance()->language(), 2u);
    QCOMPARE(QCoreApplication::translate("VolumeBox", "IN VOL"), QStringLiteral("IN VOL"));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("DialogClose")));
    QVERIFY(UserPrompt::installed());
}

void tst_LanguageSwitch::switchingRetranslatesOpenWindows()
{
    QVERIFY(AboutDialog::showAbout(QStringLiteral("About")));
    auto* ok = AboutDialog::instance()->findChild<QPushButton*>(QStringLiteral("DialogOk"));

    SysManager::instance()->setLanguage(1);
    QTRY_COMPARE(ok->text(), QStringLiteral("确定"));
    QCOMPARE(ConfigManger::instance()->language(), 1u);

    SysManager::instance()->setLanguage(0);
    QTRY_COMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(QCoreApplication::translate("VolumeBox", "IN VOL"), QStringLiteral("MAIN VOL"));
    QCOMPARE(QSettings(QStringLiteral("tarsk"), QStringLiteral("plim")).value("Start/Language"),
             QVariant(0));
}

QTEST_MAIN(tst_LanguageSwitch)
#include "tst_languageswitch.moc"
