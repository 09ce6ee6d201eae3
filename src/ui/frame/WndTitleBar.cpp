/*
 * Builds the window's title strip (logo, page title bar, debug mark, then the minimise, maximise
 * and close buttons in one row) and moves the top-level window when the strip is dragged. The
 * constructor wires the buttons to the window-state slots and forwards the title bar's page
 * changes as this frame's own signal. The PanelHooks callbacks re-run resizeContents and
 * setDebugMark with the stored flag, and refreshAll runs them once at construction. Dragging is a
 * press, move, release sequence sharing m_pressOffset: the press stores it, moves use it, and
 * release or double-click clear it.
 */
#include "ui/frame/WndTitleBar.h"

#include "base/UserPrompt.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "ui/base/PanelHooks.h"
#include "ui/base/Scale.h"
#include "ui/frame/TitleBar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

WndTitleBar::WndTitleBar(QWidget* parent)
    : QFrame(parent), m_logo(new QLabel(this)), m_titleBar(new TitleBar(this)),
      m_debugLabel(new QLabel(this)), m_minimizeButton(new QPushButton(this)),
      m_maximizeButton(new QPushButton(this)), m_closeButton(new QPushButton(this))
{
    m_logo->setObjectName("TitleLogo");
    m_debugLabel->setStyleSheet("color: white;");
    m_minimizeButton->setObjectName("MinimizeButton");
    m_maximizeButton->setObjectName("MaximizeButton");
    // Checkable so the button can show the maximised state, which maximizeWindow sets after each
    // toggle.
    m_maximizeButton->setCheckable(true);
    m_closeButton->setObjectName("CloseButton");

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_logo);
    // Stretch 1 gives the title bar all spare width, which pushes the debug label and the three
    // buttons to the right end.
    layout->addWidget(m_titleBar, 1);
    layout->addWidget(m_debugLabel);
    layout->addWidget(m_minimizeButton);
    layout->addWidget(m_maximizeButton);
    layout->addWidget(m_closeButton);

    connect(m_titleBar, &TitleBar::currentPageChanged, this, &WndTitleBar::currentPageChanged);
    connect(m_minimizeButton, &QPushButton::clicked, this, &WndTitleBar::minimizeWindow);
    connect(m_maximizeButton, &QPushButton::clicked, this, &WndTitleBar::maximizeWindow);
    connect(m_closeButton, &QPushButton::clicked, this, &WndTitleBar::closeWindow);
    (new PanelHooks(this,
                    {[this] { resizeContents(); }, [this] { setDebugMark(m_debugMark); }, {}}))
        ->refreshAll();
}

void WndTitleBar::setDebugMark(bool on)
{
    // Kept so that a later hook call can re-apply the mark; an empty text leaves the label blank.
    m_debugMark = on;
    m_debugLabel->setText(on ? tr("Debug") : QString());
}

void WndTitleBar::resizeContents()
{
    setFixedHeight(Scale::y(48));
    m_logo->setMinimumWidth(Scale::y(176));
    // Icons take the full button size, so each button is just its icon.
    const QSize buttonSize(Scale::x(23), Scale::x(23));
    for (QPushButton* button : {m_minimizeButton, m_maximizeButton, m_closeButton}) {
        button->setFixedSize(buttonSize);
        button->setIconSize(buttonSize);
    }
    layout()->setContentsMargins(0, 0, Scale::x(5), 0);
    // The inner title bar sizes its own contents after this frame's height and margins are set.
    m_titleBar->resizeContents();
}

void WndTitleBar::closeWindow()
{
    const DataManager* model = DataManager::instance();
    // Confirmation is asked only when the device model sends scenes in pairs and parameters are
    // modified; a negative answer returns and leaves the window open.
    if (ModelTable::sendsScenesInPairs(model->devicePid()) && model->isParamModified() &&
        !askQuestion(tr("The scene has not been saved. If you exit, you will lose the current "
                        "scene data. Do you want to exit?")))
        return;
    // Ends the main event loop and any nested one a long operation runs.
    QCoreApplication::exit(0);
}

void WndTitleBar::maximizeWindow()
{
    QWidget* wnd = window();
    if (wnd->isMaximized())
        wnd->showNormal();
    else
        wnd->showMaximized();
    // Read back after the show call so the button matches the real state, including when the
    // toggle came from a double-click rather than the button itself.
    m_maximizeButton->setChecked(wnd->isMaximized());
}

void WndTitleBar::minimizeWindow()
{
    window()->showMinimized();
}

void WndTitleBar::mousePressEvent(QMouseEvent* event)
{
    // Cursor position relative to the frame's top-left: a window at (100, 50) pressed at (130, 60)
    // gives (30, 10).
    m_pressOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    QFrame::mousePressEvent(event);
}

void WndTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* wnd = window();
    // Keeps the cursor on the same spot of the window: with offset (30, 10) and the cursor at
    // (400, 300) the window moves to (370, 290). A null offset (no press) or a maximised window
    // means no move.
    if (!m_pressOffset.isNull() && !wnd->isMaximized())
        wnd->move(event->globalPosition().toPoint() - m_pressOffset);
    QFrame::mouseMoveEvent(event);
}

void WndTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressOffset = QPoint();
    QFrame::mouseReleaseEvent(event);
}

void WndTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Cleared so that moves after the double-click do not drag the window that has just changed
    // size.
    m_pressOffset = QPoint();
    maximizeWindow();
    QFrame::mouseDoubleClickEvent(event);
}
