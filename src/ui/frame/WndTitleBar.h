#pragma once

#include <QFrame>
#include <QPoint>

class QLabel;
class QPushButton;
class TitleBar;

// The window's own title bar: logo, the application title bar, the debug mark
// and the minimise, maximise and close buttons. Dragging it moves the window;
// a double-click toggles maximised.
class WndTitleBar : public QFrame
{
    Q_OBJECT
public:
    explicit WndTitleBar(QWidget* parent = nullptr);

    TitleBar* titleBar() const { return m_titleBar; }
    QLabel* debugLabel() const { return m_debugLabel; }
    QPushButton* maximizeButton() const { return m_maximizeButton; }
    QPushButton* closeButton() const { return m_closeButton; }

    // Shows or clears the debug-mode mark.
    void setDebugMark(bool on);

signals:
    void currentPageChanged(int pageType);

public slots:
    void resizeContents();
    void closeWindow();
    void maximizeWindow();
    void minimizeWindow();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QLabel* m_logo;
    TitleBar* m_titleBar;
    QLabel* m_debugLabel;
    QPushButton* m_minimizeButton;
    QPushButton* m_maximizeButton;
    QPushButton* m_closeButton;
    bool m_debugMark = false;
    // Press position relative to the window during a drag; (0, 0) = none.
    QPoint m_pressOffset;
};
