/*
 * Hosts the main panel below a custom title bar, keeps the global scale factors tied to the window
 * size, and enables the panel only for an amplifier model it accepts. updateVersion makes that
 * check; it runs when a parameter set loads, when the followed model changes and when debug mode
 * toggles. Debug mode bypasses the check and is switched by letters collected in keyPressEvent.
 */
#include "ui/frame/MainWindow.h"

#include "base/DebugMode.h"
#include "base/UserPrompt.h"
#include "device/DevManager.h"
#include "device/ModelTable.h"
#include "model/DataManager.h"
#include "ui/base/ModelFollow.h"
#include "ui/base/Scale.h"
#include "ui/frame/StartPanel.h"
#include "ui/frame/TitleBar.h"
#include "ui/frame/UndoActions.h"
#include "ui/frame/WndTitleBar.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Bounds the typed-letter buffer; once it reaches this length without a match, it is emptied.
constexpr int kTypedKeysLimit = 128;

// One of the models of the model table (they all have a display name).
bool isKnownModel(quint32 code)
{
    return !ModelTable::modelName(code).isEmpty();
}

} // namespace

MainWindow::MainWindow(QWidget* content)
    : QFrame(nullptr, Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint), m_content(content),
      m_titleBar(new WndTitleBar(this))
{
    m_typedKeys.reserve(kTypedKeysLimit);
    // The zero margins and spacing let the title bar and the panel fill the window edge to edge,
    // and stretch factor 1 hands all extra height to the panel.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(m_content, 1);
    setMinimumSize(kMinimumSize);
    // UndoActions is parented to the window, so it lives as long as the window does.
    new UndoActions(this);

    connect(m_titleBar, &WndTitleBar::currentPageChanged, this, &MainWindow::currentPageChanged);
    connect(DataManager::instance(), &DataManager::dspParamLoaded, this,
            &MainWindow::doDspParamLoaded);
    ModelFollow::follow(this, [this] { updateVersion(); });
    connect(DebugMode::notifier(), &DebugMode::Notifier::changed, this, &MainWindow::updateVersion);
}

int MainWindow::currentPage() const
{
    return m_titleBar->titleBar()->currentPage();
}

void MainWindow::doDspParamLoaded()
{
    const StartPanel* selection = StartPanel::instance();
    // While the model selection panel is showing, the check is skipped, so no mismatch message
    // pops up over the choice being made.
    if (selection && selection->isVisible())
        return;
    updateVersion();
}

void MainWindow::updateVersion()
{
    if (DebugMode::isOn()) {
        applyKnownModel(true);
        return;
    }
    // A model passes if the model table names it, or if the device manager reports a compatible
    // family even without a table entry.
    const bool ok = isKnownModel(DataManager::instance()->currentModel()) ||
                    DevManager::instance()->isCompatibleFamily();
    applyKnownModel(ok);
    if (!ok)
        showMessage(tr("Equipment mismatch"), tr("Tips"));
}

void MainWindow::applyKnownModel(bool ok)
{
    m_content->setEnabled(ok);
    m_titleBar->titleBar()->setKnownModel(ok);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const QRect area = contentsRect();
    // The factors are the content area divided by a fixed reference size. A 1754 x 1125 area gives
    // 1.5 for both; the minimum 1160 x 640 gives about 0.992 and 0.853, and the uniform factor
    // takes the smaller one.
    const double newSx = area.width() / 1169.0;
    const double newSy = area.height() / 750.0;
    Scale::setFactors(newSx, newSy, std::min(newSx, newSy));
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Letters are stored in lower case from the key code, so Shift and Caps Lock do not matter.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        m_typedKeys.append(QLatin1Char(char('a' + (key - Qt::Key_A))));
    // The match is a substring of everything typed so far, so stray letters before the word do no
    // harm; each match empties the buffer.
    if (m_typedKeys.contains(QLatin1String("lamix"))) {
        DebugMode::set(true);
        m_titleBar->setDebugMark(true);
        m_typedKeys.clear();
    } else if (m_typedKeys.contains(QLatin1Char('q'))) {
        DebugMode::set(false);
        m_titleBar->setDebugMark(false);
        m_typedKeys.clear();
    } else if (m_typedKeys.size() >= kTypedKeysLimit) {
        m_typedKeys.clear();
    }
    // The base handler still sees every key, so typing the letters does not swallow them.
    QFrame::keyPressEvent(event);
}
