#pragma once

#include <QFont>
#include <QObject>

// Window scale factors and the base font that every panel sizes itself by.
// The main window sets the factors from its client size (width / 1169,
// height / 750 and the smaller of the two); the composition root sets the base
// font. Sizes are a constant times a factor, truncated to whole pixels.
class Scale : public QObject
{
    Q_OBJECT
public:
    // The process-wide notifier of factor changes.
    static Scale* instance();

    static double sx();
    static double sy();
    static double sf();

    // A nominal length scaled by sx, sy or sf, truncated to whole pixels.
    static int x(double nominal);
    static int y(double nominal);
    static int f(double nominal);

    // The base font at a nominal pixel size scaled by sf, never below the
    // legible minimum.
    static QFont font(double nominalPixelSize, bool bold = false);
    static constexpr int kMinFontPixelSize = 9;

    static const QFont& baseFont();
    static void setBaseFont(const QFont& font);

    // Stores the three factors; emits windowRatioChanged() when any differs.
    static void setFactors(double newSx, double newSy, double newSf);

signals:
    void windowRatioChanged();

private:
    Scale() = default;
};
