#include "device/ModelTable.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QtTest>

// The model table's rows agree with each other and with the files they name,
// and the product ids choose the scene transfer.
class TestModelTable : public QObject
{
    Q_OBJECT
private slots:
    // Positions 0..n-1 once each, every shown model named, captioned and with
    // a picture that exists among the selection panel's resources.
    void galleryIsComplete()
    {
        const QList<ModelCode> shown = ModelTable::galleryModels();
        QCOMPARE(shown.size(), 10);
        // The source tree's resources, beside tests/ (the data folder need not exist).
        const QDir pictures(
            QDir::cleanPath(QStringLiteral(PLIM_TEST_DATA "/../../resources/selDevImg")));
        for (int position = 0; position < shown.size(); ++position) {
            const ModelTable::Model& row = ModelTable::model(shown[position]);
            QCOMPARE(row.galleryPosition, position);
            QVERIFY(row.name && row.galleryCaption && row.galleryPicture);
            QVERIFY2(QFileInfo::exists(pictures.filePath(QLatin1String(row.galleryPicture))),
                     row.galleryPicture);
        }
    }

    // Every named model can be upgraded and has the counts its code carries.
    void namedModelsAreComplete()
    {
        const QList<ModelCode> named = ModelTable::namedModels();
        QCOMPARE(QSet<ModelCode>(named.begin(), named.end()).size(), named.size());
        for (const ModelCode code : named) {
            QVERIFY(ModelTable::model(code).firmwareName);
            QVERIFY(ModelTable::inputCountOf(code) > 0 && ModelTable::outputCountOf(code) > 0);
            const int rate = ModelTable::sampleRateKHz(code);
            QVERIFY(rate == 48 || rate == 96);
        }
    }

    void unknownCodeHasNothing()
    {
        const ModelCode unknown = 0x12345678;
        QCOMPARE(ModelTable::modelName(unknown), QString());
        QCOMPARE(ModelTable::sampleRateKHz(unknown), 48);
        QCOMPARE(ModelTable::model(unknown).features, 0u);
        QCOMPARE(ModelTable::model(unknown).firmwareName, nullptr);
    }

    void productIds_data()
    {
        QTest::addColumn<int>("productId");
        QTest::addColumn<int>("transfer");
        QTest::addColumn<bool>("pairs");
        QTest::addColumn<int>("settleMs");
        QTest::newRow("whole section")
            << ModelTable::kWholeSectionPid << int(ModelTable::SceneTransfer::WholeSection) << false
            << 2000;
        QTest::newRow("channel pairs")
            << ModelTable::kChannelPairsPid << int(ModelTable::SceneTransfer::ChannelPairs) << true
            << 1000;
        QTest::newRow("no amplifier") << 0 << int(ModelTable::SceneTransfer::None) << false << 2000;
        QTest::newRow("other id") << 0x0103 << int(ModelTable::SceneTransfer::None) << false
                                  << 2000;
    }

    void productIds()
    {
        QFETCH(int, productId);
        QFETCH(int, transfer);
        QFETCH(bool, pairs);
        QFETCH(int, settleMs);
        QCOMPARE(int(ModelTable::sceneTransferOf(productId)), transfer);
        QCOMPARE(ModelTable::sendsScenesInPairs(productId), pairs);
        QCOMPARE(ModelTable::sceneSettleMsOf(productId), settleMs);
        QCOMPARE(ModelTable::productIds().contains(productId),
                 transfer != int(ModelTable::SceneTransfer::None));
    }

    // Every row's code once, the unnamed Kesta-R among them, without the
    // "no model" row; each written as the command line reads it back.
    void everyModelIsListedAndWritten()
    {
        const QList<ModelCode> all = ModelTable::allModels();
        QCOMPARE(QSet<ModelCode>(all.begin(), all.end()).size(), all.size());
        QVERIFY(!all.contains(ModelTable::kNoModel));
        QVERIFY(all.contains(ModelTable::kKestaR));
        for (const ModelCode code : ModelTable::namedModels())
            QVERIFY(all.contains(code));
        for (const ModelCode code : all) {
            const QString text = ModelTable::codeText(code);
            bool ok = false;
            QCOMPARE(text.toUInt(&ok, 0), code);
            QVERIFY(ok);
        }
    }

    void codesAsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("model code, upper-case digits")
            << ModelTable::codeText(0xABCDEF12) << QStringLiteral("0xABCDEF12");
        QTest::newRow("model code, leading zeros kept")
            << ModelTable::codeText(0x0012AB00) << QStringLiteral("0x0012AB00");
        QTest::newRow("product id, four digits")
            << ModelTable::productIdText(0x2A) << QStringLiteral("0x002A");
    }

    void codesAsText()
    {
        QFETCH(QString, text);
        QTEST(text, "expected");
    }
};

QTEST_GUILESS_MAIN(TestModelTable)
#include "tst_modeltable.moc"
