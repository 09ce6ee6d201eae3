#include "app/MainPanel.h"
#include "app/SysManager.h"
#include "base/Timing.h"
#include "base/UserPrompt.h"
#include "model/DataManager.h"
#include "support/PaintedTexts.h"
#include "support/ProgramRig.h"
#include "support/ScriptedPrompt.h"
#include "ui/controls/BgCComboBox.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/WndTitleBar.h"
#include "ui/home/HomePage.h"
#include "ui/home/OutputConfigBox.h"
#include "ui/home/OutputConfigPanel.h"
#include "ui/input/InputCfgBox.h"
#include "ui/input/InputCfgPage.h"
#include "ui/levels/DelayPanel.h"
#include "ui/logic/OverlayCut.h"
#include "ui/measure/RATInfoPage.h"
#include "ui/mic/MicMainPanel.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStackedWidget>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

struct Page
{
    int type;
    const char* name;
};

const Page kPages[] = {
    {TitleBar::HomePage, "home"}, {TitleBar::InputPage, "input"}, {TitleBar::DelayPage, "delay"},
    {TitleBar::MicPage, "mic"},   {TitleBar::RtaPage, "rta"},
};

// Words a Chinese user reads in Latin letters: units, channel and source
// names, protocol and filter names; and English offered in its own name.
const QSet<QString> kLatinAllowed = {
    QStringLiteral("dB"),  QStringLiteral("Hz"),  QStringLiteral("kHz"),
    QStringLiteral("ms"),  QStringLiteral("s"),   QStringLiteral("English"),
    QStringLiteral("CH"),  QStringLiteral("EQ"),  QStringLiteral("RTA"),
    QStringLiteral("USB"), QStringLiteral("AUX"), QStringLiteral("SPDIF"),
    QStringLiteral("BT"),  QStringLiteral("DSD"), QStringLiteral("Q"),
    QStringLiteral("L"),   QStringLiteral("R"),   QStringLiteral("A"),
    QStringLiteral("B"), // the A/B slots' names
};

// The Latin words of `texts` outside the allowed ones, each with its text.
QStringList foreignWords(const QStringList& texts)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QStringList found;
    for (const QString& text : texts) {
        for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
            if (!kLatinAllowed.contains(match.captured()))
                found.append(QStringLiteral("%1 (in \"%2\")").arg(match.captured(), text));
        }
    }
    found.removeDuplicates();
    return found;
}

// The texts of a menu and its submenus.
QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts.append(action->text());
        if (action->menu())
            texts.append(menuTexts(action->menu()));
    }
    return texts;
}

} // namespace

// Every page of the main window against a simulated amplifier, as a user
// meets it: the page buttons switch from every kind of activation, every
// button has a name for screen readers, and in Chinese no interface text
// stays in English.
class TestEveryPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_link.start(&m_prompt);
        m_window = MainPanel::mainWindow();
        m_titleBar = m_window->wndTitleBar()->titleBar();
        SimAmplifier::Config config; // 8 inputs, 12 outputs, sub mixer and microphone page
        QVERIFY(m_link.connect(config));
        m_window->show();
        m_window->resize(1198, 750);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanupTestCase() { SysManager::instance()->setLanguage(0); }

    void pageButtonsSwitchFromEveryActivation_data()
    {
        QTest::addColumn<QString>("activation");
        QTest::addColumn<int>("page");
        for (const char* activation :
             {"click", "space key", "accessible toggle", "accessible press"}) {
            for (const Page& page : kPages)
                QTest::addRow("%s, %s", activation, page.name) << activation << page.type;
        }
    }
    void pageButtonsSwitchFromEveryActivation()
    {
        QFETCH(QString, activation);
        QFETCH(int, page);
        // Start from another page each time.
        const int other = page == TitleBar::HomePage ? TitleBar::DelayPage : TitleBar::HomePage;
        m_titleBar->pageButton(other)->click();
        QCOMPARE(shownPage(), other);

        QPushButton* button = m_titleBar->pageButton(page);
        QVERIFY(button->isVisible());
        if (activation == "click") {
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (activation == "space key") {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            QVERIFY(accessible && accessible->actionInterface());
            accessible->actionInterface()->doAction(
                activation == "accessible toggle" ? QAccessibleActionInterface::toggleAction()
                                                  : QAccessibleActionInterface::pressAction());
        }
        QTRY_COMPARE(shownPage(), page);
        QVERIFY(button->isChecked());
    }

    // Buttons without a visible text (icons, painted switches) carry a name.
    void everyButtonHasAName_data() { pageRows(); }
    void everyButtonHasAName()
    {
        QFETCH(int, page);
        showPage(page);
        QStringList unnamed;
        for (QAbstractButton* button : m_window->findChildren<QAbstractButton*>()) {
            if (!button->isVisible())
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
                unnamed.append(
                    QStringLiteral("%1 %2 in %3")
                        .arg(QLatin1String(button->metaObject()->className()), button->objectName(),
                             QLatin1String(button->parentWidget()->metaObject()->className())));
        }
        unnamed.removeDuplicates();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String("\n"))));
    }

    // An overlay page never shows half a control of the home page: the
    // controls it cuts are hidden while it shows, and back on the home page.
    void overlayHidesTheControlsItCuts_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("page");
        for (int source : {0, 1, 2}) {
            for (const Page& page : kPages) {
                if (page.type != TitleBar::HomePage && page.type != TitleBar::RtaPage)
                    QTest::addRow("source %d, %s", source, page.name) << source << page.type;
            }
        }
    }
    void overlayHidesTheControlsItCuts()
    {
        QFETCH(int, source);
        QFETCH(int, page);
        DataManager::instance()->setInputSource(source);
        showPage(TitleBar::HomePage);
        HomePage* home = MainPanel::instance()->homePage();
        QList<QWidget*> controls;
        for (QWidget* child : home->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible())
                controls.append(child);
        }
        showPage(page);
        QWidget* overlay = shownOverlay();
        QVERIFY(overlay);
        for (QWidget* control : controls) {
            const bool cut = overlayCuts(overlay->geometry(), control->geometry());
            QVERIFY2(!(cut && control->isVisible()), control->metaObject()->className());
        }
        showPage(TitleBar::HomePage);
        for (QWidget* control : controls)
            QVERIFY2(control->isVisible(), control->metaObject()->className());
    }

    // The mixing grid's column heads and cells lie exactly under the channel
    // boxes above them, at the usual and at the smallest window size.
    void mixGridColumnsLieUnderTheChannelBoxes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("usual") << QSize(1198, 750);
        QTest::newRow("smallest") << MainWindow::kMinimumSize;
    }
    void mixGridColumnsLieUnderTheChannelBoxes()
    {
        QFETCH(QSize, size);
        const auto restore = qScopeGuard([this] { m_window->resize(1198, 750); });
        DataManager::instance()->setInputSource(0);
        m_window->resize(size);
        QTRY_COMPARE(m_window->size(), size);
        showPage(TitleBar::InputPage);
        const auto* grid = MainPanel::instance()->findChild<InputCfgPage*>();
        const OutputConfigPanel* row = MainPanel::instance()->outputConfigPanel();
        const auto misplaced = [&] {
            QStringList found;
            for (int column = 0; column < grid->columnCount(); ++column) {
                const QWidget* box = row->box(column);
                for (const QWidget* part : {static_cast<const QWidget*>(grid->columnHead(column)),
                                            static_cast<const QWidget*>(grid->box(0, column))}) {
                    if (horizontalSpan(part) != horizontalSpan(box))
                        found.append(QStringLiteral("CH%1 %2 at %3..%4, box at %5..%6")
                                         .arg(column + 1)
                                         .arg(QLatin1String(part->metaObject()->className()))
                                         .arg(horizontalSpan(part).first)
                                         .arg(horizontalSpan(part).second)
                                         .arg(horizontalSpan(box).first)
                                         .arg(horizontalSpan(box).second));
                }
            }
            return found.join(QLatin1String(", "));
        };
        QTRY_COMPARE(misplaced(), QString());
    }

    // At the smallest and at the default window size, in both languages, the
    // home page and the title bar stay readable: no two controls side by side
    // overlap, none sticks out of its box, no label, button or list box cuts
    // its text and no text is drawn below 9 px.
    void homePageOverlapsAndCutsNothing_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QSize>("size");
        QTest::newRow("Chinese, smallest") << 1 << MainWindow::kMinimumSize;
        QTest::newRow("English, smallest") << 0 << MainWindow::kMinimumSize;
        QTest::newRow("Chinese, default") << 1 << QSize(1198, 750);
        QTest::newRow("English, default") << 0 << QSize(1198, 750);
    }
    void homePageOverlapsAndCutsNothing()
    {
        QFETCH(int, language);
        QFETCH(QSize, size);
        const auto restore = qScopeGuard([this] {
            SysManager::instance()->setLanguage(0);
            m_window->resize(1198, 750);
        });
        SysManager::instance()->setLanguage(language);
        DataManager::instance()->setInputSource(0);
        m_window->resize(size);
        QTRY_COMPARE(m_window->size(), size);
        showPage(TitleBar::HomePage);
        QStringList problems;
        QTRY_VERIFY2((problems = readabilityProblems(m_window)).isEmpty(),
                     qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The File menu's remote-time entry is still offered to screen readers
    // after the menu has been opened and closed once.
    void remoteEntryStaysInTheAccessibilityTree()
    {
        for (int round = 0; round < 2; ++round) {
            QScopedPointer<QMenu> menu(m_titleBar->buildFileMenu());
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu.data());
            QVERIFY(accessible);
            QStringList names;
            for (int i = 0; i < accessible->childCount(); ++i)
                names.append(accessible->child(i)->text(QAccessible::Name));
            QVERIFY2(names.contains(QStringLiteral("Remote")), qPrintable(names.join(", ")));
        }
    }

    // In Chinese every page paints no English interface text; units and
    // protocol names aside.
    void chineseShowsNoEnglishText_data() { pageRows(); }
    void chineseShowsNoEnglishText()
    {
        QFETCH(int, page);
        SysManager::instance()->setLanguage(1);
        showPage(page);
        QStringList texts = PaintedTexts::of(m_window);
        QScopedPointer<QMenu> menu(m_titleBar->buildFileMenu());
        texts.append(menuTexts(menu.data()));
        QVERIFY(!texts.isEmpty());
        const QStringList foreign = foreignWords(texts);
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1String("\n"))));
    }

    // Qt's own dialogs (the file choosers) speak Chinese too.
    void chineseReachesQtsOwnDialogs()
    {
        SysManager::instance()->setLanguage(1);
        for (const char* text : {"Look in:", "&Open", "Cancel", "File &name:"}) {
            const QString shown = QCoreApplication::translate(
                QByteArray(text) == "Cancel" ? "QPlatformTheme" : "QFileDialog", text);
            QVERIFY2(shown != QLatin1String(text), text);
        }
        SysManager::instance()->setLanguage(0);
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"),
                 QStringLiteral("Look in:"));
    }

private:
    void pageRows()
    {
        QTest::addColumn<int>("page");
        for (const Page& page : kPages)
            QTest::newRow(page.name) << page.type;
    }

    void showPage(int page)
    {
        m_titleBar->pageButton(page)->click();
        QTRY_COMPARE(shownPage(), page);
        QTest::qWait(0);
    }

    // Visible controls under `top` that overlap a visible sibling or stick out
    // of their parent, labels, buttons and list boxes too narrow for their
    // texts, and texts below 9 px.
    static QStringList readabilityProblems(QWidget* top)
    {
        const auto name = [](const QWidget* widget) {
            const QString id = widget->objectName().isEmpty()
                                   ? QLatin1String(widget->metaObject()->className())
                                   : widget->objectName();
            return QStringLiteral("%1 in %2")
                .arg(id, QLatin1String(widget->parentWidget()->metaObject()->className()));
        };
        QStringList problems;
        const QList<QWidget*> widgets = top->findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            if (!widget->isVisible() || widget->isWindow())
                continue;
            for (QObject* other : widget->parentWidget()->children()) {
                auto* sibling = qobject_cast<QWidget*>(other);
                if (sibling && sibling != widget && sibling->isVisible() && !sibling->isWindow() &&
                    widget < sibling && widget->geometry().intersects(sibling->geometry()))
                    problems.append(
                        QStringLiteral("%1 overlaps %2").arg(name(widget), name(sibling)));
            }
            if (!widget->parentWidget()->rect().contains(widget->geometry()))
                problems.append(QStringLiteral("%1 sticks out of its box").arg(name(widget)));
            if (qobject_cast<QAbstractSpinBox*>(widget) && QFontInfo(widget->font()).pixelSize() < 9)
                problems.append(QStringLiteral("%1 shows its value below 9 px").arg(name(widget)));
            QStringList texts;
            int room = widget->contentsRect().width();
            if (const auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
                texts.append(label->text());
            } else if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
                texts.append(button->text());
            } else if (const auto* box = qobject_cast<QComboBox*>(widget)) {
                for (int i = 0; i < box->count(); ++i)
                    texts.append(box->itemText(i));
                room = comboTextRoom(box);
            }
            for (const QString& text : std::as_const(texts)) {
                if (text.isEmpty() || Qt::mightBeRichText(text))
                    continue;
                const QFontMetrics metrics(widget->font());
                if (metrics.horizontalAdvance(text) > room)
                    problems.append(QStringLiteral("%1 cuts \"%2\"").arg(name(widget), text));
                if (QFontInfo(widget->font()).pixelSize() < 9)
                    problems.append(QStringLiteral("%1 writes \"%2\" below 9 px").arg(name(widget), text));
            }
        }
        for (const PaintedTexts::Drawn& drawn : PaintedTexts::drawnBy(top)) {
            if (drawn.pixelSize < 9)
                problems.append(
                    QStringLiteral("\"%1\" painted at %2 px").arg(drawn.text).arg(drawn.pixelSize));
        }
        problems.removeDuplicates();
        return problems;
    }

    // Width a combo box has for the text of its current item: the style's
    // text field, or the whole box where the box paints itself.
    static int comboTextRoom(const QComboBox* box)
    {
        if (qobject_cast<const BgCComboBox*>(box))
            return box->width();
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        option.subControls = QStyle::SC_All;
        return box->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
            .width();
    }

    // Left and right edge of a widget on the screen.
    static std::pair<int, int> horizontalSpan(const QWidget* widget)
    {
        const int left = widget->mapToGlobal(QPoint(0, 0)).x();
        return {left, left + widget->width()};
    }

    static QList<std::pair<int, QWidget*>> overlays()
    {
        MainPanel* panel = MainPanel::instance();
        return {
            {TitleBar::InputPage, panel->findChild<InputCfgPage*>()},
            {TitleBar::DelayPage, panel->findChild<DelayPanel*>()},
            {TitleBar::MicPage, panel->findChild<MicMainPanel*>()},
        };
    }

    static QWidget* shownOverlay()
    {
        for (const auto& [type, overlay] : overlays()) {
            if (overlay && overlay->isVisible())
                return overlay;
        }
        return nullptr;
    }

    // The page the window shows, read off the visible content.
    int shownPage() const
    {
        MainPanel* panel = MainPanel::instance();
        if (panel->stack()->currentWidget() == panel->measurePage())
            return TitleBar::RtaPage;
        for (const auto& [type, overlay] : overlays()) {
            if (overlay && overlay->isVisible())
                return type;
        }
        return TitleBar::HomePage;
    }

    ProgramRig m_link;
    ScriptedPrompt m_prompt;
    MainWindow* m_window = nullptr;
    TitleBar* m_titleBar = nullptr;
};

QTEST_MAIN(TestEveryPage)
#include "tst_everypage.moc"
