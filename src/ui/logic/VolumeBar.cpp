#include "ui/logic/VolumeBar.h"

#include <algorithm>

namespace {

constexpr double kBarLeft = 29.0;
constexpr double kBarWidth = 122.0;
constexpr double kPercentSpan = 100.0;
constexpr int kWheelNotch = 120;

} // namespace

VolumeBar VolumeBar::forBox(QSize box, double sx)
{
    VolumeBar bar;
    const int left = int(kBarLeft * sx);
    const int width = int(kBarWidth * sx);
    bar.m_rect = QRect(QPoint(left, 0), QPoint(left + width - 1, box.height() - 1));
    bar.m_pixelsPerPercent = width / kPercentSpan;
    return bar;
}

bool VolumeBar::startsDrag(QPoint press) const
{
    return m_rect.contains(press) && m_pixelsPerPercent != 0.0;
}

double VolumeBar::percentAtPress(int x) const
{
    return (x - m_rect.left()) / m_pixelsPerPercent;
}

double VolumeBar::percentAtDrag(int x) const
{
    const int span = m_rect.right() - m_rect.left() + 1;
    return std::clamp(x - m_rect.left(), 0, span) / m_pixelsPerPercent;
}

int VolumeBar::unlitLeft(double percent) const
{
    return m_rect.left() + int(percent * m_pixelsPerPercent);
}

int VolumeBar::wheelSteps(int angleDelta)
{
    return angleDelta / kWheelNotch;
}
