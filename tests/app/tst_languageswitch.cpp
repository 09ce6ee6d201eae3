/*
 * Runs the whole SysManager start-up once with a stored language outside the two catalogues, then
 * switches the language at run time through SysManager and through the title bar's File menu. The
 * test functions share one program state and run in declaration order. The About dialog opened by
 * switchingRetranslatesOpenWindows is reused by the next test, and each switch leaves its language
 * stored for the next. QTRY_ checks give events time to reach the widgets.
 */
#include "app/ConfigManger.h"
#include "app/MainPanel.h"
#include "app/SysManager.h"
#include "base/UserPrompt.h"
#include "device/DSPDevice.h"
#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "ui/frame/AboutDialog.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/WndTitleBar.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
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
    void aboutBoxFollowsTheDeviceController();
    void languageMenuSwitchesTheRemoteSubmenuToo();
};

void tst_LanguageSwitch::initTestCase()
{
    // A value from outside the two languages: the texts show in their source wording.
    QSettings(QStringLiteral("tarsk"), QStringLiteral("plim")).setValue("Start/Language", 2);
    // create must come after the value is stored, since start-up reads the stored language.
    SysManager::create(qApp);
}

void tst_LanguageSwitch::startUpAppliesStoredLanguageAndLook()
{
    // The stored 2 is kept as it is rather than mapped to English. Start-up also installs the
    // style sheet and the user prompt.
    QCOMPARE(ConfigManger::instance()->language(), 2u);
    QCOMPARE(QCoreApplication::translate("VolumeBox", "IN VOL"), QStringLiteral("IN VOL"));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("DialogClose")));
    QVERIFY(UserPrompt::installed());
}

void tst_LanguageSwitch::switchingRetranslatesOpenWindows()
{
    // The dialog is opened before switching, so the test sees an already built window being
    // retranslated.
    QVERIFY(AboutDialog::showAbout(QStringLiteral("About")));
    auto* ok = AboutDialog::instance()->findChild<QPushButton*>(QStringLiteral("DialogOk"));

    // setLanguage both applies and stores: the button shows the Chinese text, and ConfigManger
    // reports 1.
    SysManager::instance()->setLanguage(1);
    QTRY_COMPARE(ok->text(), QStringLiteral("确定"));
    QCOMPARE(ConfigManger::instance()->language(), 1u);

    SysManager::instance()->setLanguage(0);
    QTRY_COMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(QCoreApplication::translate("VolumeBox", "IN VOL"), QStringLiteral("MAIN VOL"));
    // Switching also writes the new language through to the stored setting.
    QCOMPARE(QSettings(QStringLiteral("tarsk"), QStringLiteral("plim")).value("Start/Language"),
             QVariant(0));
}

void tst_LanguageSwitch::aboutBoxFollowsTheDeviceController()
{
    // Opens the dialog only when no instance is left, so this test also works when run alone.
    if (!AboutDialog::instance())
        QVERIFY(AboutDialog::showAbout(QStringLiteral("About")));
    AboutDialog* about = AboutDialog::instance();
    const auto labels = about->findChildren<QLabel*>();
    auto labelContaining = [&labels](const QString& part) {
        for (QLabel* label : labels) {
            if (label->text().contains(part))
                return label;
        }
        return static_cast<QLabel*>(nullptr);
    };
    // PLIM_VERSION is a compile-time string literal, joined to "V" by literal concatenation.
    QVERIFY(labelContaining(QStringLiteral("V" PLIM_VERSION)));
    QVERIFY(labelContaining(DSPDevice::instance()->dspVersionText()));

    // The special logo belongs to one model.
    QLabel* logo = nullptr;
    // Keeps the last label that has a pixmap as the logo.
    for (QLabel* label : labels)
        logo = label->pixmap().isNull() ? logo : label;
    QVERIFY(logo);
    const auto shown = [logo] {
        return logo->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage special = QImage(QStringLiteral("://images/about-logo-special.png"))
                               .convertToFormat(QImage::Format_ARGB32);
    // Before the model change the logo differs from the special image. Selecting the model and
    // emitting dspParaLoaded must make the dialog show it.
    QVERIFY(shown() != special);
    DevManager::instance()->setSelectedModel(ModelTable::kKestaH);
    emit DSPDevice::instance()->dspParaLoaded();
    QCOMPARE(shown(), special);
}

// The Language entries of the File menu store and load the language; the
// remote-time submenu follows like every other text.
void tst_LanguageSwitch::languageMenuSwitchesTheRemoteSubmenuToo()
{
    TitleBar* bar = MainPanel::mainWindow()->wndTitleBar()->titleBar();
    const auto remoteTitle = [bar] {
        // Builds a fresh menu for each look, deleted by QScopedPointer. The submenu is found by
        // its ten actions because its title changes with the language.
        QScopedPointer<QMenu> menu(bar->buildFileMenu());
        for (const QAction* entry : menu->actions()) {
            if (entry->menu() && entry->menu()->actions().size() == 10)
                return entry->menu()->title();
        }
        return QString();
    };
    bar->switchToEnglish();
    QTRY_COMPARE(remoteTitle(), QStringLiteral("Remote"));
    bar->switchToChinese();
    QTRY_COMPARE(remoteTitle(), QStringLiteral("遥控时间"));
    // The menu entries store the language as well as applying it.
    QCOMPARE(ConfigManger::instance()->language(), 1u);
    bar->switchToEnglish();
    QTRY_COMPARE(remoteTitle(), QStringLiteral("Remote"));
    QCOMPARE(ConfigManger::instance()->language(), 0u);
}

QTEST_MAIN(tst_LanguageSwitch)
#include "tst_languageswitch.moc"
