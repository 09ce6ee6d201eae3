/*
 * Checks `SpeakerDistances` against an in-memory settings store. `write` keeps a model's distances
 * as one space-separated text under that model's key. `read` returns exactly the count asked for,
 * padding with 0 or cutting off the rest. `init` empties the store before each test so rows never
 * see each other's values.
 */
#include "device/ModelTable.h"
#include "model/SpeakerDistances.h"
#include "support/MemoryStore.h"

#include <QtTest>

// Typed speaker distances kept per model: what is written reads back for the
// same model only, and stored texts that are not distances read as 0.
class TestSpeakerDistances : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_store.values.clear(); }

    void keptPerModel()
    {
        // The first model gets four values, the second gets one.
        SpeakerDistances::write(ModelTable::kKestaM, {95, 142, 0, 1000});
        SpeakerDistances::write(ModelTable::kKestaG, {50});
        QCOMPARE(m_store.values.value("Align/Distances/8c00a101").toString(), "95 142 0 1000");
        // Asking for 6 pads two zeros, asking for 2 cuts off the rest, and a model never written
        // reads as all zeros.
        QCOMPARE(SpeakerDistances::read(ModelTable::kKestaM, 6),
                 (QList<int>{95, 142, 0, 1000, 0, 0}));
        QCOMPARE(SpeakerDistances::read(ModelTable::kKestaM, 2), (QList<int>{95, 142}));
        QCOMPARE(SpeakerDistances::read(ModelTable::kKestaG, 2), (QList<int>{50, 0}));
        QCOMPARE(SpeakerDistances::read(ModelTable::kKestaB, 2), (QList<int>{0, 0}));
    }

    void storedTextsThatAreNoDistances_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("read");
        // A value that is not a whole number becomes 0 in its own place, so the later values keep
        // their positions.
        QTest::newRow("words and fractions") << "abc 12.5 30" << QList<int>{0, 0, 30};
        // The range 0..1000 is inclusive: 1000 is kept while -5 and 1001 read as 0.
        QTest::newRow("outside 0..1000") << "-5 1001 1000" << QList<int>{0, 0, 1000};
        QTest::newRow("extra blanks") << "  7   8 " << QList<int>{7, 8, 0};
        QTest::newRow("nothing") << "" << QList<int>{0, 0, 0};
    }
    void storedTextsThatAreNoDistances()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, read);
        // The text is stored under the same key `read` uses, without going through `write`.
        m_store.values.insert(SpeakerDistances::key(ModelTable::kKestaM), stored);
        QCOMPARE(SpeakerDistances::read(ModelTable::kKestaM, 3), read);
    }

private:
    MemoryStore m_store;
};

QTEST_GUILESS_MAIN(TestSpeakerDistances)
#include "tst_speakerdistances.moc"
