#include "app/MainPanel.h"
#include "app/NewKeyControl.h"
#include "app/SysManager.h"
#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "support/ProgramRig.h"
#include "support/ScriptedPrompt.h"
#include "ui/controls/DoubleSpinBox.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/WndTitleBar.h"
#include "ui/home/HomePage.h"
#include "ui/input/InputCfgPage.h"
#include "ui/levels/DelayPanel.h"
#include "ui/levels/OutputChnPanel.h"
#include "ui/measure/RATInfoPage.h"
#include "ui/mic/MicMainPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

namespace {

struct LazyPage
{
    int type;
    const char* name;
    // The page of that type in the main window, or null while it is not built.
    std::function<QWidget*()> built;
    // A page of the same kind, standing alone.
    std::function<QWidget*()> make;
};

template <class Page>
QWidget* builtPage()
{
    return MainPanel::instance()->findChild<Page*>();
}

template <class Page>
QWidget* standalone()
{
    return new Page;
}

const LazyPage kLazyPages[] = {
    {TitleBar::InputPage, "input", builtPage<InputCfgPage>, standalone<InputCfgPage>},
    {TitleBar::DelayPage, "delay", builtPage<DelayPanel>, standalone<DelayPanel>},
    {TitleBar::MicPage, "mic", builtPage<MicMainPanel>, standalone<MicMainPanel>},
    {TitleBar::RtaPage, "rta", builtPage<RATInfoPage>, standalone<RATInfoPage>},
};

// What a page shows of its widgets, one line per widget in the order they were
// built: class, whether shown, usable, its texts and the pixel size of a font
// it sets itself (scaled).
QStringList shownState(const QWidget* page)
{
    QStringList lines;
    for (const QWidget* widget : page->findChildren<QWidget*>()) {
        QStringList texts;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts.append(label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts.append(button->text());
        else if (const auto* box = qobject_cast<const QComboBox*>(widget))
            for (int i = 0; i < box->count(); ++i)
                texts.append(box->itemText(i));
        // A spin box shrinks its font to its width, which depends on where the
        // page is placed.
        const bool fitted = qobject_cast<const DoubleSpinBox*>(widget) ||
                            qobject_cast<const DoubleSpinBox*>(widget->parentWidget());
        const int pixels = widget->testAttribute(Qt::WA_SetFont) && !fitted
                               ? QFontInfo(widget->font()).pixelSize()
                               : 0;
        lines.append(QStringLiteral("%1 %2%3 [%4] %5 px")
                         .arg(QLatin1String(widget->metaObject()->className()))
                         .arg(widget->isVisibleTo(page) ? "shown" : "hidden")
                         .arg(widget->isEnabledTo(page) ? "" : " disabled")
                         .arg(texts.join(QLatin1Char('|')))
                         .arg(pixels));
    }
    return lines;
}

} // namespace

// The pages other than the home page are built when they are first shown: a
// start with an amplifier leaves them unbuilt; built after a change of model,
// window size and language they show what pages built before those changes
// show, and their controls take part in keyboard navigation.
class TestLazyPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_link.start(&m_prompt);
        QVERIFY(m_link.connect(SimAmplifier::Config())); // 12 outputs, microphone page
        m_window = MainPanel::mainWindow();
        m_window->resize(1198, 750);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanupTestCase() { SysManager::instance()->setLanguage(0); }

    void otherPagesAreNotBuiltAtStart()
    {
        QVERIFY(MainPanel::exists());
        for (const LazyPage& page : kLazyPages)
            QVERIFY2(!page.built(), page.name);
        QCOMPARE(MainPanel::instance()->stack()->count(), 1);
    }

    // Pages built at start follow the changes by their signals; the main
    // window's pages are built after them.
    void pagesBuiltLaterShowTheSame_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kLazyPages)); ++i)
            QTest::newRow(kLazyPages[i].name) << i;
    }
    void pagesBuiltLaterShowTheSame()
    {
        QFETCH(int, index);
        const LazyPage& page = kLazyPages[index];
        if (m_references.empty())
            buildReferencesThenChangeEverything();
        QVERIFY(!page.built());
        showPage(page.type);
        QWidget* built = page.built();
        QVERIFY(built && built->isVisible());
        // The pages built before hear of the language through posted events.
        QTRY_COMPARE(shownState(built), shownState(m_references.at(page.type).get()));
    }

    void delayPageShowsTheLaterModel()
    {
        showPage(TitleBar::DelayPage);
        const auto* delays = qobject_cast<DelayPanel*>(builtPage<DelayPanel>());
        QVERIFY(delays);
        int shown = 0;
        for (const QWidget* row : delays->rows())
            shown += row->isVisibleTo(delays) ? 1 : 0;
        QCOMPARE(shown, DelayPanel::shownRows(kLaterOutputs));
    }

    // A spin box of a page built later moves the focus on to the next one.
    void controlsOfPagesBuiltLaterAreNavigable()
    {
        showPage(TitleBar::DelayPage);
        const QList<DoubleSpinBox*> spinBoxes =
            builtPage<DelayPanel>()->findChildren<DoubleSpinBox*>();
        QVERIFY(spinBoxes.size() >= 2);
        DoubleSpinBox* first = spinBoxes.first();
        first->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), first);
        QVERIFY(NewKeyControl::instance()->processkey(first, Qt::Key_Right));
        QVERIFY(QApplication::focusWidget() != first);
        QVERIFY(qobject_cast<DoubleSpinBox*>(QApplication::focusWidget()));
    }

private:
    static constexpr int kLaterOutputs = 8;

    void buildReferencesThenChangeEverything()
    {
        for (const LazyPage& page : kLazyPages)
            m_references[page.type].reset(page.make());
        SimAmplifier::Config later;
        later.modelCode = ModelTable::kKestaF; // 6 inputs, 8 outputs
        later.productName = ModelTable::model(ModelTable::kKestaF).name;
        QVERIFY(m_link.disconnect());
        QVERIFY(m_link.connect(later));
        QCOMPARE(DevManager::instance()->outputs(), kLaterOutputs);
        m_window->show();
        m_window->resize(MainWindow::kMinimumSize); // other scale factors
        QTRY_COMPARE(m_window->size(), MainWindow::kMinimumSize);
        SysManager::instance()->setLanguage(1);
    }

    void showPage(int type)
    {
        TitleBar* titleBar = m_window->wndTitleBar()->titleBar();
        QVERIFY(titleBar->pageButton(type)->isVisible());
        titleBar->pageButton(type)->click();
        QTRY_VERIFY(titleBar->pageButton(type)->isChecked());
    }

    ProgramRig m_link;
    ScriptedPrompt m_prompt;
    MainWindow* m_window = nullptr;
    std::map<int, std::unique_ptr<QWidget>> m_references;
};

QTEST_MAIN(TestLazyPages)
#include "tst_lazypages.moc"
