/*
 * Writes scene files whose channel section is the live one with a single field of CH3 replaced,
 * then imports each through the File menu and checks whether it is taken or refused. The data
 * function builds rows from kKinds: for each field a value inside its range and one just outside,
 * plus NaN and negative infinity for float fields. withField places the value at the field's byte
 * offset within channel record kDamagedChannel. The pickers are answered by callbacks that choose
 * kTargetSlot, look the file up and cancel, so in no row may the amplifier receive anything. One
 * connection made in initTestCase serves every row, and the offline test, the last slot declared,
 * drops it.
 */
#include "app/MainPanel.h"
#include "device/ModelTable.h"
#include "scenefile/SceneFile.h"
#include "support/SceneRig.h"
#include "ui/controls/ComboBox.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/WndTitleBar.h"
#include "ui/scenes/SceneFileSelctor.h"
#include "ui/scenes/SceneSelector.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstddef>
#include <cstring>
#include <limits>

using namespace SceneTest;

namespace {

constexpr int kDamagedChannel = 2; // shown as CH3
// Zero-based slot index, used both as the selector's item data and as the file picker's row.
constexpr int kTargetSlot = 3;

void runMenuEntry(const QString& text)
{
    // A fresh menu is built on each call and deleted on return.
    std::unique_ptr<QMenu> menu(
        MainPanel::mainWindow()->wndTitleBar()->titleBar()->buildFileMenu());
    for (QAction* action : menu->actions()) {
        // Matched on the exact entry text, and only the first match is triggered.
        if (action->text() == text) {
            action->trigger();
            return;
        }
    }
    // QFAIL returns from this helper and fails the current test with the missing entry's text.
    QFAIL(qPrintable(QStringLiteral("no entry ") + text));
}

std::size_t filterField(int filter, std::size_t field)
{
    // Byte offset of a field of filter number filter inside ChannelParams: the start of the
    // filters array, then the whole FilterParams records before it, then the field's own offset.
    // Band 8 is filter 7, so its gain lies 7 × sizeof(FilterParams) past the array start, plus
    // offsetof(FilterParams, gainDb).
    return offsetof(ChannelParams, filters) + filter * sizeof(FilterParams) + field;
}

// One field of a channel record with a value it may hold, the nearest value
// beyond its allowed ones, and the name the refusal gives it.
struct FieldKind
{
    const char* label;
    // Byte offset from the start of one ChannelParams record.
    std::size_t offset;
    // Selects a little-endian 32-bit integer write instead of a 32-bit float, and leaves out the
    // NaN and infinity rows.
    bool integer;
    // Written for the row that must be taken.
    double inRange;
    // Written for the row that must be refused.
    double justOut;
    // Appears after "CH3 " in the expected refusal.
    const char* shownName;
};

// The mix offsets step over whole AnalogMix or StereoMix records and then over 4-byte words:
// analogMix + sizeof(AnalogMix) + 3 × 4 lands in the second record's fourth word, named mix 2
// input 4. Shown names count from one while indexes count from zero.
const FieldKind kKinds[] = {
    {"gain", offsetof(ChannelParams, gainDb), false, -40, -40.1, "gain"},
    {"delay", offsetof(ChannelParams, delayMs), false, 10, 10.01, "delay"},
    {"phase", offsetof(ChannelParams, phaseDeg), false, 180, 179.9, "phase"},
    {"switch", offsetof(ChannelParams, channelSwitch), false, 0, 0.5, "switch"},
    {"bypass", offsetof(ChannelParams, eqBypass), false, 1, 2, "EQ bypass"},
    {"speaker type", offsetof(ChannelParams, speakerType), true, 20, 21, "speaker type"},
    {"mix gain", offsetof(ChannelParams, analogMix) + sizeof(AnalogMix) + 3 * 4, false, -40, 0.1,
     "mix 2 input 4 gain"},
    {"mix flag", offsetof(ChannelParams, stereoMix) + 2 * sizeof(StereoMix) + 8 + 4, false, 1, -1,
     "stereo mix 3 input 2 switch"},
    {"band switch", filterField(7, offsetof(FilterParams, enable)), false, 0, 1.5,
     "EQ band 8 switch"},
    {"band type", filterField(7, offsetof(FilterParams, type)), false, 9, 10, "EQ band 8 type"},
    {"band frequency", filterField(7, offsetof(FilterParams, freqHz)), false, 20000, 20001,
     "EQ band 8 frequency"},
    {"band gain", filterField(7, offsetof(FilterParams, gainDb)), false, -20, -20.5,
     "EQ band 8 gain"},
    {"band Q", filterField(7, offsetof(FilterParams, q)), false, 0.1, 0.09, "EQ band 8 Q"},
    {"crossover order", filterField(kHighPassFilter, offsetof(FilterParams, enable)), false, 8, 9,
     "high-pass slope"},
    {"crossover frequency", filterField(kLowPassFilter, offsetof(FilterParams, freqHz)), false, 20,
     19, "low-pass frequency"},
    {"crossover Q", filterField(kLowPassFilter, offsetof(FilterParams, q)), false, 20, 20.5,
     "low-pass Q"},
};

UCharBuffer withField(UCharBuffer section, std::size_t offset, bool integer, double value)
{
    // The section is a copy taken by value, so the caller's buffer is left as it was. Channel
    // records lie end to end, so CH3 starts kDamagedChannel × sizeof(ChannelParams) bytes in.
    quint8* field = section.data() + kDamagedChannel * sizeof(ChannelParams) + offset;
    if (integer) {
        // qint32 truncates toward zero, so the speaker type values 20.0 and 21.0 are written as 20
        // and 21; memcpy writes the bytes whatever the field's alignment.
        const i32le word{qint32(value)};
        std::memcpy(field, &word, sizeof word);
    } else {
        const f32le word{float(value)};
        std::memcpy(field, &word, sizeof word);
    }
    return section;
}

} // namespace

// Scene files with one damaged field each, imported into a slot of the
// simulated amplifier the way a user does it: a file with any field beyond its
// values is refused with the field named, and nothing reaches the amplifier.
class TestSceneFileCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_rig.start();
        // Connected once for the whole test case, because every row imports into a slot of the
        // amplifier.
        QVERIFY(m_rig.connect(amplifier(ModelTable::kChannelPairsPid, 0x0001, 0)));
    }

    void init()
    {
        // Cleared for each row, so the prompt texts and received commands checked later belong to
        // that row alone.
        m_rig.prompt.messages.clear();
        m_rig.prompt.fileChoices.clear();
        m_rig.clearReceived();
    }

    void everyFieldIsChecked_data()
    {
        QTest::addColumn<std::size_t>("offset");
        QTest::addColumn<bool>("integer");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("refusal"); // empty: the file is taken
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // 16 kinds, one of them integer, give 15 × 4 + 2 = 62 rows.
        for (const FieldKind& kind : kKinds) {
            const QString refusal = QStringLiteral("Invalid scene file !\nCH3 %1 is ")
                                        .arg(QLatin1String(kind.shownName));
            QTest::addRow("%s in range", kind.label)
                << kind.offset << kind.integer << kind.inRange << QString();
            // A just-out row expects only the prefix that ends in "is ".
            QTest::addRow("%s just out", kind.label)
                << kind.offset << kind.integer << kind.justOut << refusal;
            if (kind.integer)
                continue; // a whole number is never NaN or infinite
            QTest::addRow("%s NaN", kind.label)
                << kind.offset << kind.integer << nan << refusal + QStringLiteral("nan");
            QTest::addRow("%s infinite", kind.label)
                << kind.offset << kind.integer << -inf << refusal + QStringLiteral("-inf");
        }
    }
    void everyFieldIsChecked()
    {
        QFETCH(std::size_t, offset);
        QFETCH(bool, integer);
        QFETCH(double, value);
        QFETCH(QString, refusal);
        const UCharBuffer section = withField(liveSection(), offset, integer, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("damaged.dspcfg"));
        QVERIFY(writeSceneFile(path, {1, 8, 12}, section));
        // Slot contents before the import, compared at the end.
        const UCharBuffer slot = m_rig.slot(kTargetSlot);

        // The sentinel differs from any path and from the empty text of a refused row, so the wait
        // below can tell that the picker callback has run.
        QString rowPath = QStringLiteral("unset");
        // The callbacks are registered before the menu entry, so they answer the selector and the
        // picker when these appear; the selector takes the item whose data is kTargetSlot.
        answerPicker<SceneSelector>([](SceneSelector* selector, const QString&) {
            ComboBox* list = selector->slotList();
            list->setCurrentIndex(list->findData(kTargetSlot));
            selector->doOkBtnClicked();
        });
        answerPicker<SceneFileSelctor>(
            [this, path, &rowPath](SceneFileSelctor* picker, const QString&) {
                m_rig.prompt.fileChoices = {path};
                // fileChoices is set just before, so the look-up has this path to take.
                picker->lookupButton(kTargetSlot)->click();
                rowPath = picker->pathEdit(kTargetSlot)->text();
                // A taken file is not written here: the import itself is shown elsewhere.
                picker->doCancelBtnClicked();
            });
        runMenuEntry(QStringLiteral("Load Scene From File"));

        // qWaitFor spins the event loop, up to its default timeout, until the picker callback has
        // run.
        QVERIFY(QTest::qWaitFor([&] { return rowPath != QStringLiteral("unset"); }));
        if (refusal.isEmpty()) {
            // A taken file shows its path in the row and raises no message.
            QCOMPARE(rowPath, path);
            QVERIFY(m_rig.prompt.texts().isEmpty());
        } else {
            // A refused file leaves the row empty and raises exactly one message.
            QCOMPARE(rowPath, QString());
            QCOMPARE(m_rig.prompt.texts().size(), 1);
            QVERIFY2(m_rig.prompt.lastText().startsWith(refusal),
                     qPrintable(m_rig.prompt.lastText()));
        }
        // Both outcomes end in Cancel, so no command may reach the amplifier and the slot keeps
        // its bytes.
        QVERIFY(m_rig.received().isEmpty());
        QCOMPARE(m_rig.slot(kTargetSlot), slot);
    }

    // Offline the file would replace the live setting: refused the same way.
    void offlineImportRefusesTheFieldByName()
    {
        // Drops the connection made in initTestCase; this slot is declared last, so the rows above
        // have already run with it.
        QVERIFY(m_rig.disconnect());
        const UCharBuffer live = liveSection();
        const UCharBuffer section =
            withField(live, filterField(kLowPassFilter, offsetof(FilterParams, q)), false, 7e22);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("damaged.dspcfg"));
        QVERIFY(writeSceneFile(path, {0, 8, 12}, section));
        m_rig.prompt.fileChoices = {path};
        runMenuEntry(QStringLiteral("Load Scene From File"));
        // Offline, the refusal adds the allowed range after the value.
        QCOMPARE(m_rig.prompt.texts(),
                 QStringList{"The selected file is invalid!\nCH3 low-pass Q is 7e+22, allowed: 0.1 "
                             "to 20."});
        QCOMPARE(liveSection(), live);
    }

private:
    // Serves both as the base of each damaged file and as the check that nothing changed.
    static UCharBuffer liveSection() { return DSPDevice::instance()->params().channelSection(); }

    // Started once and shared by every row.
    SceneRig m_rig;
};

QTEST_MAIN(TestSceneFileCheck)
#include "tst_scenefilecheck.moc"
