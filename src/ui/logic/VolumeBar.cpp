/*
 * Computes the volume box's geometry from nominal sizes times the window scale factors. It
 * converts between bar pixels and percent with the pixels-per-percent that over() derives from the
 * bar width, and layOut() builds its bar through over().
 */
#include "ui/logic/VolumeBar.h"

#include <algorithm>

namespace {

// Nominal sizes, scaled by the window's factors.
constexpr double kMargin = 6.0;      // left of the parts and right of the bar
constexpr double kTitleHeight = 18.0;
constexpr double kEditWidth = 40.0;
constexpr double kEditHeight = 18.0;
constexpr double kSwitchGap = 2.0;   // between the edit and the switch
constexpr double kSwitchSize = 16.0;
constexpr double kBarGap = 4.0;      // between the edit and the bar
constexpr double kPercentSpan = 100.0;
constexpr int kWheelNotch = 120;

} // namespace

VolumeBar VolumeBar::over(const QRect& area)
{
    VolumeBar bar;
    bar.m_rect = area;
    // A negative width counts as zero, which gives 0 pixels per percent, and startsDrag() then
    // refuses every press. Example: a bar 200 pixels wide gets 2 pixels per percent.
    bar.m_pixelsPerPercent = std::max(0, area.width()) / kPercentSpan;
    return bar;
}

VolumeBar::BoxLayout VolumeBar::layOut(QSize box, double sx, double sy)
{
    const int margin = int(kMargin * sx);
    BoxLayout layout;
    layout.title = QRect(margin, 0, box.width() - margin, int(kTitleHeight * sy));
    layout.edit = QRect(margin, layout.title.bottom() + 1, int(kEditWidth * sx), int(kEditHeight * sy));
    layout.switchButton = QRect(margin, layout.edit.bottom() + 1 + int(kSwitchGap * sy),
                                int(kSwitchSize * sx), int(kSwitchSize * sy));
    // The bar starts one row below the title, right of the edit plus the gap, and reaches the
    // box's bottom edge and the right margin.
    const QPoint barTopLeft(layout.edit.right() + 1 + int(kBarGap * sx), layout.title.bottom() + 1);
    const QPoint barBottomRight(box.width() - 1 - margin, box.height() - 1);
    layout.bar = over(QRect(barTopLeft, barBottomRight));
    return layout;
}

bool VolumeBar::startsDrag(QPoint press) const
{
    return m_rect.contains(press) && m_pixelsPerPercent != 0.0;
}

double VolumeBar::percentAtPress(int x) const
{
    // Nothing is clamped here. Example: width 200 at 2 pixels per percent, with a press in the
    // last column at left + 199, gives 99.5.
    return (x - m_rect.left()) / m_pixelsPerPercent;
}

double VolumeBar::percentAtDrag(int x) const
{
    const int span = m_rect.right() - m_rect.left() + 1;
    // The offset is held to 0..width, so a pointer past the right end reads exactly 100 (200 / 2)
    // and one left of the bar reads 0.
    return std::clamp(x - m_rect.left(), 0, span) / m_pixelsPerPercent;
}

int VolumeBar::unlitLeft(double percent) const
{
    return m_rect.left() + int(percent * m_pixelsPerPercent);
}

int VolumeBar::wheelSteps(int angleDelta)
{
    // Integer division truncates toward zero: 240 gives 2 steps, 200 gives 1 and -90 gives 0.
    return angleDelta / kWheelNotch;
}
