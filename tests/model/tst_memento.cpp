/*
 * Exercises MementoManager on a started CoreRig, one rig per test. A mix gain is remembered under
 * the DataManager's current input source, keyed by a first index that must be below count() and an
 * input from 0 to 13. Reads of anything never stored or out of range give 0. The crossover part
 * checks fresh defaults, that the save signals carry the index they were emitted with, and that
 * the store calls update the record returned by memento().
 */
#include "model/Memento.h"
#include "support/CoreRig.h"

#include <QSignalSpy>
#include <QTest>

class TestMemento : public QObject
{
    Q_OBJECT

private slots:
    void remembersPerSource()
    {
        CoreRig rig;
        rig.start();
        MementoManager& memory = *rig.memento;
        DataManager& data = *rig.data;
        // The rig's manager is the one reached through the global instance.
        QCOMPARE(MementoManager::instance(), &memory);

        data.setInputSource(0);
        memory.rememberMixGain(2, 3, -6.5f);
        QCOMPARE(memory.rememberedMixGain(2, 3), -6.5f);
        data.setInputSource(1);
        // Source 1 has its own values, so the gain stored under source 0 is not seen here.
        QCOMPARE(memory.rememberedMixGain(2, 3), 0.0f);
        data.setInputSource(0);
        QCOMPARE(memory.rememberedMixGain(2, 3), -6.5f);
        // The same input under another first index is a separate value.
        QCOMPARE(memory.rememberedMixGain(3, 3), 0.0f);
    }

    void digitalSourcesShareByParity()
    {
        CoreRig rig;
        rig.start();
        MementoManager& memory = *rig.memento;
        rig.data->setInputSource(3);
        memory.rememberMixGain(1, 4, -9.0f);
        // Under source 3 a gain written at input 4 reads back at inputs 0, 2 and 4, but not at the
        // odd input 1.
        for (int input : {0, 2, 4})
            QCOMPARE(memory.rememberedMixGain(1, input), -9.0f);
        QCOMPARE(memory.rememberedMixGain(1, 1), 0.0f);
        rig.data->setInputSource(2);
        // Source 2 does not see what was stored under source 3.
        QCOMPARE(memory.rememberedMixGain(1, 0), 0.0f);
    }

    void addressesOutsideTheListsAreIgnored()
    {
        CoreRig rig;
        rig.start();
        MementoManager& memory = *rig.memento;
        rig.data->setInputSource(1);
        QCOMPARE(memory.count(), 12);
        memory.rememberMixGain(0, 13, -3.0f); // the largest models have 14 inputs
        QCOMPARE(memory.rememberedMixGain(0, 13), -3.0f);
        // Input 14 is past the last input, 13, so the write is dropped and the read gives 0.
        memory.rememberMixGain(0, 14, -3.0f);
        QCOMPARE(memory.rememberedMixGain(0, 14), 0.0f);
        // First index 12 equals count(), so it is out of range as well.
        memory.rememberMixGain(12, 0, -3.0f);
        QCOMPARE(memory.rememberedMixGain(12, 0), 0.0f);
        QCOMPARE(memory.rememberedMixGain(0, -1), 0.0f);

        QSignalSpy normal(&memory, &MementoManager::saveNorMem);
        memory.emitSaveNorMem(12);
        memory.storeNormal(12, 1, 2, 3, 4);
        // Neither emitSaveNorMem nor storeNormal acts on index 12, so the spy records no signal.
        QCOMPARE(normal.count(), 0);
    }

    void crossoverRecords()
    {
        CoreRig rig;
        rig.start();
        MementoManager& memory = *rig.memento;
        const Memento& fresh = *memory.memento(5);
        QCOMPARE(fresh.normalMode, 3);
        QCOMPARE(fresh.subLpFreq, 500);
        QCOMPARE(fresh.subMode, 1);

        QSignalSpy normal(&memory, &MementoManager::saveNorMem);
        QSignalSpy sub(&memory, &MementoManager::saveSubMem);
        memory.emitSaveNorMem(5);
        memory.emitSaveSubMem(6);
        QCOMPARE(normal.takeFirst().at(0).toInt(), 5);
        QCOMPARE(sub.takeFirst().at(0).toInt(), 6);

        // The stored values come back as normalHpFreq, normalHpFreq2 and normalLpFreq2, and
        // storeSub's fourth value as subLpFreq.
        memory.storeNormal(5, 80, 80, 20000, 20000);
        memory.storeNormalMode(5, 0);
        memory.storeSub(5, 20, 20, 120, 120);
        memory.storeSubMode(5, 1);
        const Memento& stored = *memory.memento(5);
        QCOMPARE(stored.normalHpFreq, 80);
        QCOMPARE(stored.normalHpFreq2, 80);
        QCOMPARE(stored.normalLpFreq2, 20000);
        QCOMPARE(stored.normalMode, 0);
        QCOMPARE(stored.subLpFreq, 120);
    }
};

QTEST_GUILESS_MAIN(TestMemento)
#include "tst_memento.moc"
