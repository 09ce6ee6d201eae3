#pragma once

#include <QFrame>

#include <functional>

class HomePage;
class MainWindow;
class OutputConfigPanel;
class QGridLayout;
class RATInfoPage;
class QStackedWidget;

// The content of the main window: the output channel row on top and, below
// it, a stack with the home page and the measurement page. Page changes of the
// title bar choose what the stack and the home page show. The measurement page
// and the home page's overlays are built when first shown or asked for.
class MainPanel : public QFrame
{
    Q_OBJECT
public:
    // Page type of the measurement page; every other type shows the home page.
    static constexpr int kMeasurePage = 4;

    // Creates the panel and the main window around it unless they exist:
    // page changes connected, the window sized 1198 x 750, centred and shown.
    static void create();
    // What builds the panel and the window when they are first asked for
    // (the composition root installs it, so that the start does not wait for
    // them); without it they exist only after create().
    static void setBuilder(std::function<void()> build);
    // Whether they have been built.
    static bool exists();
    // The panel and the window, built by the builder if they do not exist yet.
    static MainPanel* instance();
    static MainWindow* mainWindow();

    explicit MainPanel(QWidget* parent = nullptr);
    ~MainPanel() override;

    HomePage* homePage() const { return m_homePage; }
    // The measurement page, built if it was not yet.
    RATInfoPage* measurePage();
    OutputConfigPanel* outputConfigPanel() const { return m_outputConfigPanel; }
    QStackedWidget* stack() const { return m_stack; }
    // Puts the input source selector at the left of the top row (the
    // composition root does).
    void setSourceSelector(QWidget* selector);

signals:
    // A page built after the panel (the measurement page or an overlay of
    // the home page) has just been built.
    void pageBuilt(QWidget* page);

public slots:
    void resizeContents();
    void syncDisplay();
    void doCurrentPageChanged(int pageType);

private:
    QGridLayout* m_grid;
    OutputConfigPanel* m_outputConfigPanel;
    HomePage* m_homePage;
    RATInfoPage* m_measurePage;
    QStackedWidget* m_stack;
};
