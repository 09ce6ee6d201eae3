#include "base/StoredValues.h"
#include "device/ModelTable.h"
#include "model/SpeakerDistances.h"

#include <QMap>
#include <QtTest>

// Typed speaker distances kept per model: what is written reads back for the
// same model only, and stored texts that are not distances read as 0.
class TestSpeakerDistances : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_stored.clear();
        StoredValues::install(
            {[this](const QString& key, const QVariant& fallback) {
                 return m_stored.value(key, fallback);
             },
             [this](const QString& key, const QVariant& value) { m_stored.insert(key, value); }});
    }
    void cleanup() { StoredValues::install({}); }

    void keptPerModel()
    {
        SpeakerDistances::write(ModelTable::kKestaM, {95, 142, 0, 1000});
        SpeakerDistances::write(ModelTable::kKestaG, {50});
        QCOMPARE(m_stored.value("Align/Distances/8c00a101").toString(), "95 142 0 1000");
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
        QTest::newRow("words and fractions") << "abc 12.5 30" << QList<int>{0, 0, 30};
        QTest::newRow("outside 0..1000") << "-5 1001 1000" << QList<int>{0, 0, 1000};
        QTest::newRow("extra blanks") << "  7   8 " << QList<int>{7, 8, 0};
        QTest::newRow("nothing") << "" << QList<int>{0, 0, 0};
    }
    void storedTextsThatAreNoDistances()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, read);
        m_stored.insert(SpeakerDistances::key(ModelTable::kKestaM), stored);
        QCOMPARE(SpeakerDistances::read(ModelTable::kKestaM, 3), read);
    }

private:
    QMap<QString, QVariant> m_stored;
};

QTEST_GUILESS_MAIN(TestSpeakerDistances)
#include "tst_speakerdistances.moc"
