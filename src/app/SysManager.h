#pragma once

#include <QFont>
#include <QObject>

// Window scale factors: client width / 1169, client height / 750 and the
// smaller of the two (for font pixel sizes). Read them directly; only
// SysManager::setScaleFactors changes them.
extern const double& sx;
extern const double& sy;
extern const double& sf;

// The shell's object graph: creates the process-wide singletons in their fixed
// order, holds the base font and owns the window scale factors.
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

signals:
    void windowRatioChanged();

public slots:
    void showMainWindows();

private:
    static QFont makeBaseFont();

    QFont m_baseFont;
};
