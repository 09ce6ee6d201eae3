#include "base/StoredKey.h"
#include "support/MemoryStore.h"

#include <QtTest>

namespace {

bool isSmallGroup(const int& group)
{
    return group >= -1 && group < 4;
}

const StoredKey<int> kGroup(QStringLiteral("Test/Group"), -1, isSmallGroup);

} // namespace

// A typed key over the one store: what is stored as text comes back as the
// key's type, and whatever cannot be read as a usable value gives the key's
// fallback.
class TestStoredKey : public QObject
{
    Q_OBJECT
private slots:
    void readsWhatIsStored_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("nothing stored") << QVariant() << -1;
        QTest::newRow("a number as the settings file keeps it") << QVariant("2") << 2;
        QTest::newRow("a number") << QVariant(3) << 3;
        QTest::newRow("a word") << QVariant("two") << -1;
        QTest::newRow("an empty text") << QVariant("") << -1;
        QTest::newRow("refused by the check") << QVariant("7") << -1;
    }

    void readsWhatIsStored()
    {
        QFETCH(QVariant, stored);
        MemoryStore store;
        if (stored.isValid())
            store.values.insert(kGroup.name(), stored);
        QTEST(kGroup.read(), "read");
    }

    void writtenValueReadsBackOfItsType()
    {
        MemoryStore store;
        const StoredKey<QString> folder(QStringLiteral("Test/Folder"), QString());
        const StoredKey<bool> quiet(QStringLiteral("Test/Quiet"), true);
        folder.write(QStringLiteral("/tmp/curves"));
        quiet.write(false);
        QCOMPARE(folder.read(), QStringLiteral("/tmp/curves"));
        QCOMPARE(quiet.read(), false);
        QCOMPARE(store.values.value(QStringLiteral("Test/Quiet")), QVariant(false));
    }

    // Without a store every key reads its fallback and a write is dropped; a
    // fixture's store put in and taken out again leaves the store before it.
    void withoutAStoreNothingIsKept()
    {
        kGroup.write(2);
        QCOMPARE(kGroup.read(), -1);
        {
            MemoryStore outer;
            {
                MemoryStore inner;
                kGroup.write(1);
            }
            QCOMPARE(kGroup.read(), -1);
            kGroup.write(0);
            QCOMPARE(outer.values.value(kGroup.name()), QVariant(0));
        }
        QCOMPARE(kGroup.read(), -1);
    }
};

QTEST_GUILESS_MAIN(TestStoredKey)
#include "tst_storedkey.moc"
