/*
 * Keeps the three scale factors and the base font as process-wide state behind static methods.
 * Only setFactors notifies, through the singleton, so panels relayout only when a factor really
 * changes.
 */
#include "ui/base/Scale.h"

#include <QApplication>

#include <algorithm>

namespace {

struct Factors
{
    double sx = 1.0;
    double sy = 1.0;
    double sf = 1.0;
};

Factors g_factors;
QFont* g_baseFont = nullptr;

} // namespace

Scale* Scale::instance()
{
    static Scale notifier;
    return &notifier;
}

double Scale::sx()
{
    return g_factors.sx;
}

double Scale::sy()
{
    return g_factors.sy;
}

double Scale::sf()
{
    return g_factors.sf;
}

int Scale::x(double nominal)
{
    // Truncates toward zero: a nominal 10 at sx 1.25 gives 12.
    return int(nominal * g_factors.sx);
}

int Scale::y(double nominal)
{
    return int(nominal * g_factors.sy);
}

int Scale::f(double nominal)
{
    return int(nominal * g_factors.sf);
}

QFont Scale::font(double nominalPixelSize, bool bold)
{
    QFont scaled = baseFont();
    scaled.setBold(bold);
    // At sf 1.0, a nominal 8 is raised to the minimum of 9.
    scaled.setPixelSize(std::max(kMinFontPixelSize, f(nominalPixelSize)));
    return scaled;
}

const QFont& Scale::baseFont()
{
    // The first use copies the application font, unless setBaseFont ran earlier.
    if (!g_baseFont)
        g_baseFont = new QFont(QApplication::font());
    return *g_baseFont;
}

void Scale::setBaseFont(const QFont& font)
{
    if (g_baseFont)
        *g_baseFont = font;
    else
        g_baseFont = new QFont(font);
}

void Scale::setFactors(double newSx, double newSy, double newSf)
{
    if (newSx == g_factors.sx && newSy == g_factors.sy && newSf == g_factors.sf)
        return;
    g_factors = {newSx, newSy, newSf};
    emit instance()->windowRatioChanged();
}
