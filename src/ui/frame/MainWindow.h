#pragma once

#include <QFrame>
#include <QSize>
#include <QString>

class WndTitleBar;

// The frameless main window: its own title bar above the main panel. It keeps
// the window scale factors up to date, checks that the amplifier is a known
// model, and switches debug mode from typed letters ("lamix" on, "q" off).
class MainWindow : public QFrame
{
    Q_OBJECT
public:
    // The smallest window: every text keeps its legible size and nothing
    // overlaps. Below it the scaled boxes would get smaller than their texts.
    static constexpr QSize kMinimumSize{1160, 640};

    // The content (the main panel) goes below the title bar.
    explicit MainWindow(QWidget* content);

    WndTitleBar* wndTitleBar() const { return m_titleBar; }
    QWidget* content() const { return m_content; }
    // The page type the title bar currently selects.
    int currentPage() const;

signals:
    void currentPageChanged(int pageType);

public slots:
    void doDspParamLoaded();
    void updateVersion();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyKnownModel(bool ok);

    QWidget* m_content;
    WndTitleBar* m_titleBar;
    QString m_typedKeys;
};
