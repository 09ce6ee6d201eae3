#pragma once

#include "ui/base/Scale.h"
#include "ui/frame/DialogPrompt.h"

#include <QFont>
#include <QObject>

// The composition root: builds the core (CoreServices) and the windows in
// their fixed order, holds the base font and hands it and the window scale
// factors to the scaling helper, and installs the language choice of the
// title bar.
class SysManager : public QObject
{
    Q_OBJECT
public:
    // Creates the process-wide instance unless it exists.
    static SysManager* create(QObject* parent);
    // The process-wide instance; null before creation.
    static SysManager* instance();

    explicit SysManager(QObject* parent);
    ~SysManager() override;

    // Panels copy the base font and set their own pixel size (sf x nominal).
    const QFont& baseFont() const { return m_baseFont; }

    // Stores the three factors; emits windowRatioChanged() when any differs.
    void setScaleFactors(double newSx, double newSy, double newSf);

    // Stores the interface language (0 English, 1 Chinese) and loads it.
    void setLanguage(uint language);
    // Loads the translation of the stored language; every open window sets its
    // texts again.
    void loadLanguage();

signals:
    void windowRatioChanged();

public slots:
    void showMainWindows();

private:
    static QFont makeBaseFont();
    // Main panel, main window and the pages placed in them; left hidden.
    void buildMainWindow();

    QFont m_baseFont;
    DialogPrompt m_prompt; // messages, questions and file choices of the program
};
