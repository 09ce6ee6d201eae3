/*
 * Tests the start panel's model gallery with two simulated amplifiers that are attached once and
 * kept unplugged until a test plugs them: one with a model code that has no display name, and a
 * Kesta-P. Their device information handlers, and the unknown one's product name handler, are
 * emptied, so those requests go unanswered and the panel stays open while a connected amplifier is
 * looked at. init clears the selected model, waits until no panel is left and shows a fresh one.
 * Tests click at panel-relative rectangles given by StartPanel's static geometry helpers.
 */
#include "app/SysManager.h"
#include "base/UserPrompt.h"
#include "device/CmdCode.h"
#include "device/DSPDevice.h"
#include "device/DevManager.h"
#include "device/HidBackend.h"
#include "device/ModelTable.h"
#include "sim/SimAmplifier.h"
#include "sim/SimHidBackend.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnv.h"
#include "ui/base/PictureSet.h"
#include "ui/frame/DocumentationLink.h"
#include "ui/frame/StartPanel.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

SimAmplifier::Config unknownModelWithoutName()
{
    SimAmplifier::Config config;
    // No product name is set, unlike kestaP() below.
    config.modelCode = ModelTable::kKestaR; // a table row without a display name
    return config;
}

SimAmplifier::Config kestaP()
{
    SimAmplifier::Config config;
    config.modelCode = ModelTable::kKestaP;
    config.productName = "Kesta-P";
    return config;
}

} // namespace

// The model selection panel: the gallery without an amplifier, the connected
// amplifier's view, and OK.
class TestStartPanel : public QObject
{
    Q_OBJECT
private slots:
    // Each port is plugged only by the test that needs it, so both start unplugged right after
    // being attached.
    void initTestCase()
    {
        HidBackend::install(&m_backend);
        m_unknownPort = m_backend.attach(&m_unknown);
        m_kestaPPort = m_backend.attach(&m_kestaP);
        m_backend.unplug(m_unknownPort);
        m_backend.unplug(m_kestaPPort);
        // The device information record would announce the model and close
        // the panel; these tests look at the panel before it arrives.
        m_unknown.setHandler(CmdReadDeviceInfo, {});
        m_unknown.setHandler(CmdReadProductName, {});
        m_kestaP.setHandler(CmdReadDeviceInfo, {});
        SysManager::create(qApp);
        UserPrompt::install(&m_prompt); // the program installs its dialogs
    }

    void init()
    {
        DevManager::instance()->setSelectedModel(0); // closes a panel left open
        // Waits until no panel instance remains, so that showPanel below creates a new panel.
        QTRY_VERIFY(!StartPanel::instance());
        m_panel = StartPanel::showPanel();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    }

    // Each arrow moves the page offset by 2, clamped to 0..4: previous at 0 stays at 0, next goes
    // to 2 and then 4, and stays at 4 after that.
    void pagingStopsAtBothEnds()
    {
        QCOMPARE(m_panel->pageOffset(), 0);
        click(StartPanel::previousArrow());
        QCOMPARE(m_panel->pageOffset(), 0);
        click(StartPanel::nextArrow());
        QCOMPARE(m_panel->pageOffset(), 2);
        click(StartPanel::nextArrow());
        QCOMPARE(m_panel->pageOffset(), 4);
        click(StartPanel::nextArrow());
        QCOMPARE(m_panel->pageOffset(), 4);
        click(StartPanel::previousArrow());
        QCOMPARE(m_panel->pageOffset(), 2);
    }

    // The background, the six pictures of the first page and the arrows are
    // decoded while the panel shows, dropped while it is hidden and decoded
    // again when it shows.
    void picturesAreKeptOnlyWhileShown()
    {
        const PictureSet* pictures = m_panel->findChild<PictureSet*>();
        QVERIFY(pictures);
        // Counts the background, one picture per slot and the two arrows; the TRY form waits for
        // decoding to finish after the window is exposed.
        QTRY_COMPARE(pictures->decoded(), 1 + StartPanel::kSlotCount + 2);
        m_panel->hide();
        // Hiding drops every decoded picture at once, so no wait is needed here.
        QCOMPARE(pictures->decoded(), 0);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
        QTRY_COMPARE(pictures->decoded(), 1 + StartPanel::kSlotCount + 2);
    }

    void descriptionOfGalleryModels_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("first") << 0
                               << "Kesta-B\nIN: 4 Channels OUT: 6 Channels\n"
                                  "32-bit resolution, 48 kHz sampling";
        QTest::newRow("caption differs from name")
            << 2 << "Kesta-Q\nIN: 8 Channels OUT: 12 Channels\n32-bit resolution, 96 kHz sampling";
        QTest::newRow("ten outputs") << 1
                                     << "Kesta-L\nIN: 6 Channels OUT: 10 Channels\n"
                                        "32-bit resolution, 48 kHz sampling";
    }
    // The description and the OK button appear only after a picture is clicked; the text holds the
    // name, the channel counts, and the resolution and sampling rate on three lines.
    void descriptionOfGalleryModels()
    {
        QFETCH(int, position);
        QFETCH(QString, text);
        QVERIFY(!m_panel->descriptionLabel()->isVisible());
        QVERIFY(!m_panel->okButton()->isVisible());
        click(StartPanel::pictureSlot(position));
        QCOMPARE(m_panel->selected(), position);
        QCOMPARE(m_panel->descriptionLabel()->text(), text);
        QVERIFY(m_panel->descriptionLabel()->isVisible());
        QVERIFY(m_panel->okButton()->isVisible());
    }

    void pressOutsideKeepsSelection()
    {
        click(StartPanel::pictureSlot(3));
        // Clicks at (104, 404), the centre of this rectangle, which lies outside the picture
        // slots, so the selection stays at 3.
        click(QRect(100, 400, 10, 10));
        QCOMPARE(m_panel->selected(), 3);
    }

    void lastPositionSetsModelOnOk()
    {
        QPointer<StartPanel> panel = m_panel;
        click(StartPanel::nextArrow());
        click(StartPanel::nextArrow());
        click(StartPanel::pictureSlot(5));
        // With offset 4 after two arrows, slot 5 selects gallery position 4 + 5 = 9.
        QCOMPARE(m_panel->selected(), 9);
        QSignalSpy changed(DevManager::instance(), &DevManager::DspDevChanged);
        QTest::mouseClick(m_panel->okButton(), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        DevManager* devices = DevManager::instance();
        QCOMPARE(devices->selectedModel(), ModelTable::kKestaN);
        QCOMPARE(devices->inputs(), 8);
        QCOMPARE(devices->outputs(), 12);
        // OK emits DspDevChanged once with kKestaN and its 8 inputs and 12 outputs, and then the
        // panel is deleted, which the QPointer shows by becoming null.
        QTRY_VERIFY(panel.isNull());
    }

    void unknownAmplifierShowsOnlyOk()
    {
        QSignalSpy loaded(DSPDevice::instance(), &DSPDevice::dspParaLoaded);
        m_backend.plug(m_unknownPort);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 10000);
        // The loaded parameters identify the unnamed model through its version text; the panel
        // then offers only OK, with no description.
        QVERIFY(DSPDevice::instance()->dspVersionText().contains("NOLA"));
        QVERIFY(m_panel->okButton()->isVisible());
        QVERIFY(!m_panel->descriptionLabel()->isVisible());
        // Unplug only after the load sequence's last (unanswered) request, so
        // that none of its timed steps reaches the next connection.
        QTRY_VERIFY_WITH_TIMEOUT(requested(m_unknownPort, CmdReadProductName), 10000);
        m_backend.unplug(m_unknownPort);
        QTRY_VERIFY(!DSPDevice::instance()->isConnected());
    }

    // The link box opens the README installed beside the program, or the
    // source tree's when no installed copy is there.
    void linkBoxFindsTheInstalledGuideFirst_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("installed copy") << true;
        QTest::newRow("run from a build") << false;
    }
    // candidates(bin) gives two paths, the prefix's share/doc/plim/README.md first and the source
    // tree's copy second. locate returns the installed guide when that file exists and otherwise
    // the source tree's copy.
    void linkBoxFindsTheInstalledGuideFirst()
    {
        QFETCH(bool, installed);
        QTemporaryDir prefix;
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
        const QString bin = prefix.filePath(QStringLiteral("bin"));
        const QString guide = prefix.filePath(QStringLiteral("share/doc/plim/README.md"));
        if (installed) {
            QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/doc/plim")));
            QFile file(guide);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QStringList candidates = DocumentationLink::candidates(bin);
        QCOMPARE(candidates.size(), 2);
        QCOMPARE(candidates.first(), guide);
        QVERIFY(QFileInfo(candidates.last()).isFile()); // this build's source tree
        QCOMPARE(DocumentationLink::locate(bin),
                 QUrl::fromLocalFile(installed ? guide : candidates.last()));
    }

    void connectedAmplifierIgnoresGallery()
    {
        QSignalSpy loaded(DSPDevice::instance(), &DSPDevice::dspParaLoaded);
        m_backend.plug(m_kestaPPort);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 10000);
        // A connected Kesta-P selects its own gallery position, 6, and shows its description.
        QCOMPARE(m_panel->selected(), 6);
        QVERIFY(m_panel->descriptionLabel()->text().startsWith("Kesta-P\nIN: 8 Channels"));
        QVERIFY(m_panel->okButton()->isVisible());

        // While the amplifier is connected, gallery clicks and arrows leave both the selection and
        // the page offset unchanged.
        click(StartPanel::pictureSlot(0));
        click(StartPanel::nextArrow());
        QCOMPARE(m_panel->selected(), 6);
        QCOMPARE(m_panel->pageOffset(), 0);

        QTest::mouseClick(m_panel->okButton(), Qt::LeftButton);
        QCOMPARE(DevManager::instance()->selectedModel(), ModelTable::kKestaP);
    }

private:
    // Tells whether any packet the simulated backend recorded for the port carries the command.
    bool requested(int port, CmdCode cmd) const
    {
        const QList<CmdPacket> packets = m_backend.received(port);
        return std::any_of(packets.begin(), packets.end(),
                           [cmd](const CmdPacket& packet) { return packet.cmd == cmd; });
    }

    // Clicks the centre of an area given in the panel's coordinates.
    void click(const QRect& area) { QTest::mouseClick(m_panel, Qt::LeftButton, {}, area.center()); }

    // The device controller outlives this object (it goes with the
    // application), so the simulated link stays for the whole process.
    SimHidBackend& m_backend = *new SimHidBackend;
    // Heap allocated like the backend and used by the ports attached in initTestCase for the whole
    // run.
    SimAmplifier& m_unknown = *new SimAmplifier(unknownModelWithoutName());
    SimAmplifier& m_kestaP = *new SimAmplifier(kestaP());
    int m_unknownPort = -1;
    int m_kestaPPort = -1;
    StartPanel* m_panel = nullptr;
    ScriptedPrompt m_prompt;
};

QTEST_MAIN(TestStartPanel)
#include "tst_startpanel.moc"
