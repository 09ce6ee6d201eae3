#include "ui/home/EQdBRule.h"

#include "ui/base/Scale.h"
#include "ui/home/EqMath.h"

#include <QFontMetrics>
#include <QPainter>

EQdBRule::EQdBRule(QWidget* parent) : QFrame(parent) {}

void EQdBRule::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const EqMath::RulerLayout layout =
        EqMath::rulerLayout(width(), height(), QFontMetrics(font()).height(), Scale::sy(),
                            m_minimum, m_maximum, m_step);
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.setFont(font());
    constexpr int kAlign = Qt::AlignRight | Qt::AlignVCenter;
    // Row captions are not translated.
    painter.drawText(layout.type, kAlign, QStringLiteral("Type"));
    painter.drawText(layout.dB, kAlign, QStringLiteral("dB"));
    painter.drawText(layout.freq, kAlign, QStringLiteral("Freq"));
    painter.drawText(layout.q, kAlign, QStringLiteral("Q"));
    for (const EqMath::RulerLabel& label : layout.labels)
        painter.drawText(label.rect, kAlign, QString::number(label.dB));
}
