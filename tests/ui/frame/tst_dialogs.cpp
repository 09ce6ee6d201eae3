/*
 * Tests the program's dialog layer: the shared message box driven by showNotice, showMessage,
 * closeMessage and closeMessageAfter, modal questions from askQuestion, the single About box,
 * dragging by the title, live retranslation, and the file chooser's localised columns. Helpers in
 * the anonymous namespace find the message frame and its buttons by object name, answer a blocking
 * question from a timer, and close every frame. cleanup runs after each test, closing all frames
 * and calling LanguageLoader::apply(2), so every test starts with no box open. initTestCase fixes
 * a CJK-capable font, applies the style sheets and installs m_prompt through UserPrompt::install.
 */
#include "app/LanguageLoader.h"
#include "app/StyleSheets.h"
#include "base/UserPrompt.h"
#include "support/MemoryStore.h"
#include "ui/base/LanguageChoice.h"
#include "ui/frame/AboutDialog.h"
#include "ui/frame/Dialog.h"
#include "ui/frame/DialogPrompt.h"
#include "ui/frame/LocalisedFileModel.h"
#include "ui/frame/MsgBox.h"
#include "ui/frame/OptionDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Null when no message box exists; messageBoxOpen adds the visibility check on top of this.
Dialog* messageFrame()
{
    return MsgBox::instance() ? MsgBox::instance()->frame() : nullptr;
}

bool messageBoxOpen()
{
    return messageFrame() && messageFrame()->isVisible();
}

// Buttons are found by object name, such as "DialogOk" or "DialogClose"; the result is null when
// no child carries that name.
QPushButton* button(QWidget* frame, const char* name)
{
    return frame->findChild<QPushButton*>(QLatin1String(name));
}

// Runs action on the question frame once its modal loop shows it.
void whenQuestionShown(std::function<void(Dialog*)> action)
{
    // askQuestion runs a modal loop and returns only once it is answered, so the answer has to
    // come from a timer armed beforehand; every 5 ms it scans the top-level widgets for a visible
    // Dialog whose content is an OptionDialog.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* frame = qobject_cast<Dialog*>(widget);
            if (frame && frame->isVisible() && qobject_cast<OptionDialog*>(frame->content())) {
                // The timer is stopped and scheduled for deletion before action runs, so an event
                // loop spun inside action cannot fire it a second time.
                poll->deleteLater();
                poll->stop();
                action(frame);
                return;
            }
        }
    });
    poll->start(5);
}

void closeAllFrames()
{
    // A message with OK enabled is shown first, because a box shown without OK ignores
    // closeMessage (see boxWithoutOkCannotBeClosed).
    if (MsgBox::instance()) {
        showMessage(QString(), QString(), true);
        closeMessage();
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<Dialog*>(widget))
            frame->closeDialog();
    }
    // Waits for the deferred deletion to clear both instances, and fails the current test if
    // either one remains.
    QTRY_VERIFY(!MsgBox::instance() && !AboutDialog::instance());
}

} // namespace

class tst_Dialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void messageUsesNoticeAsDefaultTitle();
    void messageOnOpenBoxReplacesTextTitleAndAutoClose();
    void autoCloseEndsABoxWithOk();
    void messageRightAfterCloseIsShown();
    void boxWithoutOkCannotBeClosed();
    void questionAnswers_data();
    void questionAnswers();
    void secondAboutBoxIsNotOpened();
    void dragMovesOnlyFromTheTitle();
    void languageSwitchRetranslatesOpenWindows();
    void fileChooserListsDatesInTheInterfaceLanguage_data();
    void fileChooserListsDatesInTheInterfaceLanguage();
    void fileChooserNamesTypesInTheInterfaceLanguage_data();
    void fileChooserNamesTypesInTheInterfaceLanguage();
    void screenshots();

private:
    DialogPrompt m_prompt;
};

// The CJK font families let the Chinese titles and buttons render, including in the screenshot
// grabs.
void tst_Dialogs::initTestCase()
{
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(14);
    QApplication::setFont(font);
    StyleSheets::apply();
    UserPrompt::install(&m_prompt);
}

void tst_Dialogs::cleanup()
{
    closeAllFrames();
    // Runs after every test function, including failed ones, so a box left open or a language
    // switch cannot carry over into the next test.
    LanguageLoader::apply(2);
}

void tst_Dialogs::messageUsesNoticeAsDefaultTitle()
{
    // No title is given, so the box falls back to its default; after apply(0) the same default
    // reads "NOTICE", which shows the default title follows the interface language.
    showNotice(QStringLiteral("Reading"));
    QVERIFY(messageBoxOpen());
    QCOMPARE(messageFrame()->title(), QStringLiteral("Notice"));
    QCOMPARE(MsgBox::instance()->text(), QStringLiteral("Reading"));

    LanguageLoader::apply(0);
    showMessage(QStringLiteral("Done"), QString(), true);
    QCOMPARE(messageFrame()->title(), QStringLiteral("NOTICE"));
}

void tst_Dialogs::messageOnOpenBoxReplacesTextTitleAndAutoClose()
{
    showMessage(QStringLiteral("first"), QStringLiteral("One"), true);
    MsgBox* box = MsgBox::instance();
    // A 100 ms auto-close is armed, then a second message lands on the still-open box; the box is
    // reused and must outlive that close.
    closeMessageAfter(100);
    showMessage(QStringLiteral("second"), QStringLiteral("Two"), true);

    QCOMPARE(MsgBox::instance(), box); // the same box, reused
    QCOMPARE(box->text(), QStringLiteral("second"));
    QCOMPARE(messageFrame()->title(), QStringLiteral("Two"));
    // Well past the cancelled auto-close the box is still there.
    QTest::qWait(300);
    QVERIFY(messageBoxOpen());
}

void tst_Dialogs::autoCloseEndsABoxWithOk()
{
    showNotice(QStringLiteral("Saved"));
    // The auto-close destroys the box entirely, so MsgBox::instance() becomes null rather than the
    // box only being hidden.
    closeMessageAfter(100);
    QTRY_VERIFY(!MsgBox::instance());
    // The next message creates a new box.
    showNotice(QStringLiteral("Again"));
    QVERIFY(messageBoxOpen());
}

void tst_Dialogs::messageRightAfterCloseIsShown()
{
    showNotice(QStringLiteral("Writing"));
    // The closed frame is deleted later, so the new notice must not end up in the frame that is
    // going away; the 50 ms wait lets that deletion run before the check.
    closeMessage();
    showNotice(QStringLiteral("Written"));
    QTest::qWait(50); // the closed frame's deferred deletion has run
    QVERIFY(messageBoxOpen());
    QCOMPARE(MsgBox::instance()->text(), QStringLiteral("Written"));
}

void tst_Dialogs::boxWithoutOkCannotBeClosed()
{
    showMessage(QStringLiteral("Loading ..."), QString(), false);
    Dialog* frame = messageFrame();
    // With OK turned off, both the title's close button and OK are hidden; isVisibleTo checks
    // relative to the frame, whatever the screen shows.
    QVERIFY(!button(frame, "DialogClose")->isVisibleTo(frame));
    QVERIFY(!button(frame, "DialogOk")->isVisibleTo(frame));

    // The box is attacked by auto-close, closeMessage, Escape and QWidget::close, and still has to
    // be open afterwards.
    closeMessageAfter(2000);
    closeMessage();
    QTest::keyClick(frame, Qt::Key_Escape);
    frame->close();
    QTest::qWait(300); // the auto-close has long expired
    QVERIFY(messageBoxOpen());

    // The next message with "OK" makes it closable again.
    showMessage(QStringLiteral("Loaded"), QString(), true);
    QVERIFY(button(frame, "DialogClose")->isVisibleTo(frame));
    button(frame, "DialogOk")->click();
    QTRY_VERIFY(!MsgBox::instance());
}

void tst_Dialogs::questionAnswers_data()
{
    // Each row pairs a button's object name with the answer askQuestion must return; only DialogOk
    // gives true, while both Cancel and the close button give false.
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<bool>("answer");

    QTest::newRow("OK") << "DialogOk" << true;
    QTest::newRow("Cancel") << "DialogCancel" << false;
    QTest::newRow("close button") << "DialogClose" << false;
}

void tst_Dialogs::questionAnswers()
{
    QFETCH(QString, buttonName);
    QFETCH(bool, answer);

    QString title;
    // Armed before askQuestion because that call blocks; the reference capture of title stays
    // valid because action runs inside askQuestion's own modal loop.
    whenQuestionShown([&](Dialog* frame) {
        title = frame->title();
        frame->findChild<QPushButton*>(buttonName)->click();
    });
    QCOMPARE(askQuestion(QStringLiteral("Overwrite the scene?")), answer);
    QCOMPARE(title, QStringLiteral("Notice"));
}

void tst_Dialogs::secondAboutBoxIsNotOpened()
{
    // showAbout returns true only when it opens a box; a second call while one is open returns
    // false and leaves the instance unchanged.
    QVERIFY(AboutDialog::showAbout(QStringLiteral("About")));
    AboutDialog* first = AboutDialog::instance();
    QVERIFY(first && first->isVisible());
    QVERIFY(!AboutDialog::showAbout(QStringLiteral("About")));
    QCOMPARE(AboutDialog::instance(), first);

    // Counts the top-level frames that host an AboutDialog; each bool adds 0 or 1, so the count
    // must come to exactly 1.
    int frames = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* frame = qobject_cast<Dialog*>(widget);
        frames += frame && qobject_cast<AboutDialog*>(frame->content());
    }
    QCOMPARE(frames, 1);

    // Once closed, it can be opened again at once.
    button(first->window(), "DialogOk")->click();
    QVERIFY(AboutDialog::showAbout(QStringLiteral("About")));
    QTest::qWait(50);
    QVERIFY(AboutDialog::instance() && AboutDialog::instance()->isVisible());
}

void tst_Dialogs::dragMovesOnlyFromTheTitle()
{
    showNotice(QStringLiteral("Drag me"));
    Dialog* frame = messageFrame();
    frame->move(100, 100);
    QWidget* title = frame->findChild<QLabel*>(QStringLiteral("DialogTitle"));
    const QPoint inTitle = title->geometry().center();

    // Press at the title's centre, move by (30, 20) with the left button held, then release; the
    // frame goes from (100, 100) to (130, 120). The move event is built by hand so that buttons()
    // carries LeftButton.
    QTest::mousePress(frame, Qt::LeftButton, {}, inTitle);
    QMouseEvent move(QEvent::MouseMove, inTitle + QPoint(30, 20),
                     frame->mapToGlobal(inTitle + QPoint(30, 20)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
    QTest::mouseRelease(frame, Qt::LeftButton, {}, inTitle + QPoint(30, 20));
    QCOMPARE(frame->pos(), QPoint(130, 120));

    // Half the frame's height lies below the title; the same drag started there must leave the
    // position at (130, 120).
    const QPoint below(inTitle.x(), frame->height() / 2);
    QTest::mousePress(frame, Qt::LeftButton, {}, below);
    QMouseEvent moveBelow(QEvent::MouseMove, below + QPoint(30, 20),
                          frame->mapToGlobal(below + QPoint(30, 20)), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(frame, &moveBelow);
    QCOMPARE(frame->pos(), QPoint(130, 120));
}

void tst_Dialogs::languageSwitchRetranslatesOpenWindows()
{
    LanguageLoader::apply(0);
    QVERIFY(AboutDialog::showAbout(QStringLiteral("About")));
    showNotice(QStringLiteral("Connected"));
    QPushButton* aboutOk = button(AboutDialog::instance()->window(), "DialogOk");
    QCOMPARE(aboutOk->text(), QStringLiteral("OK"));
    QCOMPARE(messageFrame()->title(), QStringLiteral("NOTICE"));

    // Both windows stay open across the switch; QTRY_COMPARE allows the retranslation to arrive
    // through the event loop.
    LanguageLoader::apply(1);
    QTRY_COMPARE(aboutOk->text(), QStringLiteral("确定"));
    QTRY_COMPARE(messageFrame()->title(), QStringLiteral("提示"));

    LanguageLoader::apply(0);
    QTRY_COMPARE(aboutOk->text(), QStringLiteral("OK"));
    QTRY_COMPARE(messageFrame()->title(), QStringLiteral("NOTICE"));
}

// The file chooser lists sizes, types and dates in the interface language, whatever
// the system's locale, and returns the file chosen in it.
void tst_Dialogs::fileChooserListsDatesInTheInterfaceLanguage_data()
{
    // English expects the system locale and Chinese expects zh_CN; localeOf must return exactly
    // the locale of the row.
    QTest::addColumn<unsigned>("language");
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("English") << 0u << QLocale::system();
    QTest::newRow("Chinese") << 1u << QLocale(QLocale::Chinese, QLocale::China);
}

void tst_Dialogs::fileChooserListsDatesInTheInterfaceLanguage()
{
    QFETCH(unsigned, language);
    QFETCH(QLocale, locale);
    LanguageLoader::apply(language);
    MemoryStore store;
    LanguageChoice::stored().write(language);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scene.dspcfg"));
    QFile file(path);
    // 3000 bytes, so the Size column shows a formatted size that can be compared with
    // locale.formattedDataSize(3000).
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(3000, 'x')) == 3000);
    file.close();

    QString shownDate;
    QString shownSize;
    QString shownType;
    auto* poll = new QTimer;
    // chooseOpenFile blocks in the dialog's modal loop, so a 5 ms timer reads the file's row once
    // the proxy model exists: column 1 is size, 2 is type and 3 is the date. An empty date means
    // the model has not fetched the file yet, so polling goes on; after that the file is selected
    // and accept is invoked so the chooser returns path.
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->proxyModel())
            return;
        const auto* files = qobject_cast<QFileSystemModel*>(dialog->proxyModel()->sourceModel());
        const QModelIndex name = dialog->proxyModel()->mapFromSource(files->index(path));
        shownDate = name.siblingAtColumn(3).data().toString();
        shownSize = name.siblingAtColumn(1).data().toString();
        shownType = name.siblingAtColumn(2).data().toString();
        if (shownDate.isEmpty())
            return;
        poll->stop();
        poll->deleteLater();
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll->start(5);
    QCOMPARE(m_prompt.chooseOpenFile(QStringLiteral("Open"), dir.path(), QString()), path);
    const QFileInfo info(path);
    // The date has to appear in ShortFormat of the row's locale, not of the system's.
    QCOMPARE(shownDate, locale.toString(info.lastModified(), QLocale::ShortFormat));
    QCOMPARE(shownSize, locale.formattedDataSize(3000));
    QCOMPARE(shownType, LocalisedFileModel::typeName(info));
    QCOMPARE(LocalisedFileModel::localeOf(language), locale);
}

// The Type column names folders and the program's own files in the interface
// language, whatever the system calls them; other files by their suffix.
void tst_Dialogs::fileChooserNamesTypesInTheInterfaceLanguage_data()
{
    QTest::addColumn<unsigned>("language");
    QTest::addColumn<QString>("entry"); // a trailing slash makes a folder
    QTest::addColumn<QString>("type");
    const struct
    {
        const char* entry;
        const char* english;
        const char* chinese;
    } rows[] = {
        {"scenes.dspcfg/", "Folder", "文件夹"},
        {"car.dspcfg", "Scene file", "场景文件"},
        {"AMP.BIN", "Firmware image", "固件文件"},
        {"filters.txt", "Text file", "文本文件"},
        {"left.frd", "Frequency response", "频率响应文件"},
        {"manual.pdf", "PDF file", "PDF 文件"},
        {"README", "File", "文件"},
    };
    // Each entry yields two rows, one per language, tagged with the language and the entry's name.
    for (const auto& row : rows) {
        QTest::addRow("English %s", row.entry) << 0u << QString::fromUtf8(row.entry)
                                               << QString::fromUtf8(row.english);
        QTest::addRow("Chinese %s", row.entry) << 1u << QString::fromUtf8(row.entry)
                                               << QString::fromUtf8(row.chinese);
    }
}

void tst_Dialogs::fileChooserNamesTypesInTheInterfaceLanguage()
{
    QFETCH(unsigned, language);
    QFETCH(QString, entry);
    QFETCH(QString, type);
    QTemporaryDir dir;
    const QString path = dir.filePath(entry);
    // A trailing slash makes a folder through mkpath; any other entry is created as an empty file,
    // since only its name and kind decide the type.
    if (entry.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    LanguageLoader::apply(language);
    QCOMPARE(LocalisedFileModel::typeName(QFileInfo(path)), type);
}

// Writes pictures of the three boxes in English and Chinese when
// PLIM_SCREENSHOT_DIR names a folder.
void tst_Dialogs::screenshots()
{
    const QString dir = qEnvironmentVariable("PLIM_SCREENSHOT_DIR");
    // Without the variable the test is skipped, so normal runs write no files.
    if (dir.isEmpty())
        QSKIP("set PLIM_SCREENSHOT_DIR to write screenshots");
    QDir().mkpath(dir);

    const struct
    {
        uint language;
        const char* suffix;
        const char* message;
        const char* question;
    } languages[] = {
        {0, "en", "Scene saved to the amplifier.", "Do you want to overwrite scene 3?"},
        {1, "zh", "场景已保存到功放。", "是否覆盖场景 3？"},
    };
    for (const auto& language : languages) {
        LanguageLoader::apply(language.language);
        showNotice(QString::fromUtf8(language.message));
        QVERIFY(messageFrame()->grab().save(
            QDir(dir).filePath(QStringLiteral("message-%1.png").arg(language.suffix))));

        // The question is grabbed inside its modal loop, before closeDialog(1) ends it; the answer
        // askQuestion returns is ignored.
        QImage question;
        whenQuestionShown([&](Dialog* frame) {
            question = frame->grab().toImage();
            frame->closeDialog(1);
        });
        askQuestion(QString::fromUtf8(language.question));
        QVERIFY(question.save(
            QDir(dir).filePath(QStringLiteral("question-%1.png").arg(language.suffix))));

        AboutDialog::showAbout(language.language == 1 ? QStringLiteral("关于")
                                                      : QStringLiteral("About"));
        QVERIFY(AboutDialog::instance()->window()->grab().save(
            QDir(dir).filePath(QStringLiteral("about-%1.png").arg(language.suffix))));
        // Everything is closed before the next language, so the next notice builds a fresh box and
        // showAbout can open a new About box.
        closeAllFrames();
    }
}

QTEST_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"
