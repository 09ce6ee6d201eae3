/*
 * Checks Timing::ms, which scales a nominal interval by a factor shared by the whole process. A
 * scaled positive interval is never below 1 ms, while 0 and -1 pass through unchanged. Each row
 * sets its own scale and then puts back the test environment's scale for later tests. A last check
 * confirms that the process uses its own configuration directory under /tmp.
 */
#include "base/QEventWaiter.h"
#include "base/Timing.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

class TestTiming : public QObject
{
    Q_OBJECT
private slots:
    void scalesIntervals_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("nominal");
        QTest::addColumn<int>("expected");
        QTest::newRow("product") << 1.0 << 1000 << 1000;
        QTest::newRow("small scale") << 0.01 << 1000 << 10;
        // 50 × 0.001 = 0.05 would truncate to 0, but the row expects 1, so a non-zero interval
        // never becomes an immediate one.
        QTest::newRow("never zero") << 0.001 << 50 << 1;
        QTest::newRow("zero stays") << 0.01 << 0 << 0;
        // -1 stands for "no time-out" and must keep that meaning at any scale.
        QTest::newRow("no time-out stays") << 0.01 << -1 << -1;
    }
    void scalesIntervals()
    {
        QFETCH(double, scale);
        QFETCH(int, nominal);
        QFETCH(int, expected);
        Timing::setScale(scale);
        QCOMPARE(Timing::ms(nominal), expected);
        Timing::setScale(TestEnv::kTimeScale);
    }

    void eventWaiterKeepsEventsFlowing()
    {
        bool fired = false;
        QTimer::singleShot(0, this, [&] { fired = true; });
        QEventWaiter wait(100);
        QVERIFY(fired);
    }

    void testsUseTheirOwnConfigDirectory()
    {
        // The configuration variable must name the test environment's own directory.
        QCOMPARE(qgetenv("XDG_CONFIG_HOME"), QByteArray(TestEnv::configDir()));
        QVERIFY(QByteArray(TestEnv::configDir()).startsWith("/tmp/plim-test-"));
    }
};

QTEST_GUILESS_MAIN(TestTiming)
#include "tst_timing.moc"
