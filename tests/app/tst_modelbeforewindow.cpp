/*
 * Checks that selecting the first known model on DevManager builds and shows the main window
 * during that call. The home page's wave switches and delay rows must already match an
 * eight-output model when built. A QSignalSpy counts DspDevChanged once posted events are flushed,
 * and expects exactly one announcement.
 */
#include "app/MainPanel.h"
#include "app/SysManager.h"
#include "device/DevManager.h"
#include "ui/frame/MainWindow.h"
#include "ui/home/HomePage.h"
#include "ui/home/WaveSwitchBox.h"
#include "ui/home/WaveSwitchButton.h"
#include "ui/levels/DelayPanel.h"
#include "ui/levels/OutputChnPanel.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Passed to setSelectedModel; the checks below expect it to show eight outputs.
constexpr quint32 kEightOutputs = 0x6800A102;

// Counts the items visible relative to parent, whether or not the parent itself is on screen.
template <typename Item>
int shownOf(const QWidget* parent, const QList<Item*>& items)
{
    int shown = 0;
    for (const Item* item : items)
        shown += item->isVisibleTo(parent) ? 1 : 0;
    return shown;
}

} // namespace

// The first known model builds the main window while the model change is
// announced; the window's widgets take that model as they are built, and the
// change is announced once.
class TestModelBeforeWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { SysManager::create(qApp); }

    void windowBuiltForAModelShowsIt()
    {
        QVERIFY(!MainPanel::exists());
        QSignalSpy changed(DevManager::instance(), &DevManager::DspDevChanged);
        DevManager::instance()->setSelectedModel(kEightOutputs);
        QVERIFY(MainPanel::exists());
        QVERIFY(MainPanel::mainWindow()->isVisible());
        // Flushing posted events lets a second, delayed DspDevChanged show up in the count.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 1);

        HomePage* home = MainPanel::instance()->homePage();
        const WaveSwitchBox* switches = home->waveSwitcher();
        QCOMPARE(shownOf(switches, switches->findChildren<WaveSwitchButton*>()), 8);
        const auto* delays = qobject_cast<DelayPanel*>(home->overlay(HomePage::DelayPageType));
        QVERIFY(delays);
        QCOMPARE(shownOf(delays, delays->rows()), DelayPanel::shownRows(8));
    }
};

QTEST_MAIN(TestModelBeforeWindow)
#include "tst_modelbeforewindow.moc"
