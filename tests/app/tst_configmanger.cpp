/*
 * Tests the persistent settings store behind ConfigManger against a store cleared before each
 * test: where its file lies, the defaults of an empty store, values read back by a new instance,
 * the fallback to defaults for values that cannot be read, the debug-mode signal, and the EQ type
 * the data model keeps there. Stored keys are reached through QSettings with the same organization
 * and application names, through storedEqType() and through DelayGroups::storedGroup().
 */
#include "app/ConfigManger.h"
#include "model/StoredEqType.h"
#include "support/CoreRig.h"
#include "support/TestEnv.h"
#include "ui/logic/DelayGroups.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

class tst_ConfigManger : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void storeIsIsolatedFromTheUsersFile();
    void emptyStoreGivesDefaults();
    void valuesSurviveANewInstance();
    void unreadableValuesGiveDefaults_data();
    void unreadableValuesGiveDefaults();
    void debugModeAnnouncesEverySet();
    void modelKeepsTheEqTypeInTheStore();

private:
    static void clearStore();
    static int eqTypeStored() { return storedEqType().read(); }
    static int storedDelayGroup(int channel) { return DelayGroups::storedGroup(channel).read(); }
};

void tst_ConfigManger::clearStore()
{
    // Clearing and syncing empties the file itself, so no value leaks from one test into the next.
    QSettings settings(QStringLiteral("tarsk"), QStringLiteral("plim"));
    settings.clear();
    settings.sync();
}

void tst_ConfigManger::init()
{
    clearStore();
}

void tst_ConfigManger::storeIsIsolatedFromTheUsersFile()
{
    ConfigManger config;
    config.setLanguage(1);
    // The store must lie under the test environment's config directory, not the user's.
    const QString expected =
        QDir(QString::fromLocal8Bit(TestEnv::configDir())).filePath("tarsk/plim.conf");
    QSettings settings(QStringLiteral("tarsk"), QStringLiteral("plim"));
    QCOMPARE(settings.fileName(), expected);
    // Flushed at once: the file already holds the value.
    QVERIFY(QFile::exists(expected));
    // Read straight from the file as INI, so it proves the write reached the disk.
    QCOMPARE(QSettings(expected, QSettings::IniFormat).value("Start/Language").toInt(), 1);
}

void tst_ConfigManger::emptyStoreGivesDefaults()
{
    ConfigManger config;
    QCOMPARE(config.language(), 0u);
    QCOMPARE(eqTypeStored(), 0);
    // -1 means a channel in no delay group; channels 0 to 12 all start there.
    for (int channel = 0; channel <= 12; ++channel)
        QCOMPARE(storedDelayGroup(channel), -1);
    QVERIFY(!config.isDebugMode());
}

void tst_ConfigManger::valuesSurviveANewInstance()
{
    {
        ConfigManger config;
        config.setLanguage(1);
        storedEqType().write(kGraphicEq);
        DelayGroups::storedGroup(3).write(1);
        DelayGroups::storedGroup(10).write(0);
        DelayGroups::storedGroup(4).write(2);
        DelayGroups::storedGroup(4).write(-1); // removed from its group again
        config.setDebugMode(true);
    }
    ConfigManger config;
    QCOMPARE(config.language(), 1u);
    QCOMPARE(eqTypeStored(), 1);
    QCOMPARE(storedDelayGroup(3), 1);
    QCOMPARE(storedDelayGroup(10), 0);
    QCOMPARE(storedDelayGroup(4), -1);
    QCOMPARE(storedDelayGroup(1), -1);  // "CH1" is not "CH10"
    QVERIFY(!config.isDebugMode());     // never stored

    QSettings settings(QStringLiteral("tarsk"), QStringLiteral("plim"));
    QVERIFY(settings.contains("Delay/Group/CH10"));
    QVERIFY(settings.contains("Setup/EQType"));
}

void tst_ConfigManger::unreadableValuesGiveDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");

    // Each row stores one value that cannot be used; all three defaults are checked in every row,
    // so a bad value at one key must not disturb the others.
    QTest::newRow("language") << "Start/Language"
                              << "english";
    QTest::newRow("eq type") << "Setup/EQType"
                             << "";
    // Only 0 (parametric) and 1 (graphic) are EQ types.
    QTest::newRow("eq type 2") << "Setup/EQType"
                               << "2";
    QTest::newRow("eq type 99") << "Setup/EQType"
                                << "99";
    QTest::newRow("delay group") << "Delay/Group/CH2"
                                 << "two";
}

void tst_ConfigManger::unreadableValuesGiveDefaults()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    {
        QSettings settings(QStringLiteral("tarsk"), QStringLiteral("plim"));
        // The scope ends the QSettings object, which writes the value before ConfigManger reads
        // it.
        settings.setValue(key, stored);
    }
    ConfigManger config;
    QCOMPARE(config.language(), 0u);
    QCOMPARE(eqTypeStored(), 0);
    QCOMPARE(storedDelayGroup(2), -1);
}

void tst_ConfigManger::debugModeAnnouncesEverySet()
{
    ConfigManger config;
    QSignalSpy changed(&config, &ConfigManger::debugModeChanged);
    config.setDebugMode(true);
    // Setting the same value again still emits.
    config.setDebugMode(true);
    QCOMPARE(changed.count(), 2);
    QVERIFY(config.isDebugMode());
    config.setDebugMode(false);
    QCOMPARE(changed.count(), 3);
    QVERIFY(!config.isDebugMode());
}

// The model starts with the stored EQ type and stores each change, so that
// the next run starts with it.
void tst_ConfigManger::modelKeepsTheEqTypeInTheStore()
{
    ConfigManger config;
    // Written before the rig starts, so the data model must read graphic EQ at start.
    storedEqType().write(kGraphicEq);
    {
        CoreRig rig;
        QVERIFY(rig.startConnected());
        DataManager* data = rig.data;
        QCOMPARE(data->eqType(), kGraphicEq);
        QSignalSpy changed(data, &DataManager::eqTypeChanged);
        data->setEqType(kParametricEq);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(eqTypeStored(), kParametricEq);
        // Unlike debug mode, an unchanged EQ type emits nothing.
        data->setEqType(kParametricEq);
        QCOMPARE(changed.count(), 1);
    }
    QSettings settings(QStringLiteral("tarsk"), QStringLiteral("plim"));
    // After the rig is gone the last change is still in the store.
    QCOMPARE(settings.value("Setup/EQType").toInt(), kParametricEq);
}

// Runs with a core application only, without widgets.
QTEST_GUILESS_MAIN(tst_ConfigManger)
#include "tst_configmanger.moc"
