#include "app/SysManager.h"
#include "base/UCharBuffer.h"
#include "device/DevManager.h"
#include "ui/base/Scale.h"
#include "ui/frame/MainPanel.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/StartPanel.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

// The start-up object graph, the main window built on demand, the base font
// and the window scale factors.
class TestSysManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!SysManager::instance());
        SysManager* manager = SysManager::create(qApp);
        QCOMPARE(SysManager::instance(), manager);
        QCOMPARE(SysManager::create(qApp), manager); // a second call creates nothing
    }

    void buildsTheGraph()
    {
        QVERIFY(DevManager::instance());
        QCOMPARE(QMetaType::fromName("UCharBuffer"), QMetaType::fromType<UCharBuffer>());
    }

    // The start shows the model selection alone; the main window is built
    // when it is first asked for, once, and stays hidden until a model is
    // known.
    void mainWindowIsBuiltWhenFirstAskedFor()
    {
        QVERIFY(StartPanel::instance() && StartPanel::instance()->isVisible());
        QVERIFY(!MainPanel::exists());
        MainWindow* window = MainPanel::mainWindow();
        QVERIFY(window && MainPanel::exists());
        QVERIFY(MainPanel::instance() && MainPanel::instance()->homePage());
        QCOMPARE(MainPanel::mainWindow(), window);
        QVERIFY(!window->isVisible());
    }

    void baseFont()
    {
        const QFont& font = SysManager::instance()->baseFont();
        QCOMPARE(font.pixelSize(), 14);
        QCOMPARE(font.families().value(0), QStringLiteral("微软雅黑"));
        QVERIFY(font.families().contains(QStringLiteral("WenQuanYi Micro Hei")));
        QCOMPARE(QApplication::font().pixelSize(), 14);
    }

    void scaleFactorsAnnounceOnlyChanges()
    {
        SysManager* manager = SysManager::instance();
        // The main window, shown once at start with 1198 x 750, set them.
        QCOMPARE(Scale::sx(), 1198 / 1169.0);
        QCOMPARE(Scale::sy(), 1.0);
        QCOMPARE(Scale::sf(), 1.0);
        manager->setScaleFactors(1.0, 1.0, 1.0);
        QSignalSpy spy(manager, &SysManager::windowRatioChanged);

        const struct
        {
            double x, y, f;
            int emitted;
        } steps[] = {
            {1.0, 1.0, 1.0, 0},   // a 1169 x 750 window at start
            {1.5, 1.2, 1.2, 1},   // all three change
            {1.5, 1.2, 1.2, 0},   // the same again
            {1.5, 1.2, 1.25, 1},  // only sf
            {1.25, 1.2, 1.25, 1}, // only sx
            {1.25, 1.0, 1.25, 1}, // only sy
        };
        for (const auto& step : steps) {
            spy.clear();
            manager->setScaleFactors(step.x, step.y, step.f);
            QCOMPARE(spy.count(), step.emitted);
            QCOMPARE(Scale::sx(), step.x);
            QCOMPARE(Scale::sy(), step.y);
            QCOMPARE(Scale::sf(), step.f);
        }
    }
};

QTEST_MAIN(TestSysManager)
#include "tst_sysmanager.moc"
