/*
 * Paints the captions and gain scale of the EQ ruler at rectangles from EqMath::rulerLayout, in
 * white, right-aligned and vertically centred. It repaints on a language change and reports the
 * width its widest text needs.
 */
#include "ui/home/EQdBRule.h"

#include "ui/base/Scale.h"
#include "ui/logic/EqMath.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

EQdBRule::EQdBRule(QWidget* parent) : QFrame(parent) {}

void EQdBRule::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // Captions are translated inside paintEvent, so a repaint is enough to show a new language.
    if (event->type() == QEvent::LanguageChange)
        update();
}

int EQdBRule::neededWidth() const
{
    const QFontMetrics metrics(font());
    int widest = 0;
    // The dB range ends are measured too, so a label such as "-18" is never wider than the width
    // reported.
    for (const QString& text : {tr("Type"), QStringLiteral("dB"), tr("Freq"), QStringLiteral("Q"),
                                QString::number(m_minimum), QString::number(m_maximum)})
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest + Scale::x(4);
}

void EQdBRule::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // Places captions and dB labels from the frame size, font height, vertical scale and the range
    // -18 .. 12 in steps of 6.
    const EqMath::RulerLayout layout =
        EqMath::rulerLayout(width(), height(), QFontMetrics(font()).height(), Scale::sy(),
                            m_minimum, m_maximum, m_step);
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.setFont(font());
    constexpr int kAlign = Qt::AlignRight | Qt::AlignVCenter;
    // "dB" and "Q" read the same in every language.
    painter.drawText(layout.type, kAlign, tr("Type"));
    painter.drawText(layout.dB, kAlign, QStringLiteral("dB"));
    painter.drawText(layout.freq, kAlign, tr("Freq"));
    painter.drawText(layout.q, kAlign, QStringLiteral("Q"));
    // Each dB label is drawn as a whole number.
    for (const EqMath::RulerLabel& label : layout.labels)
        painter.drawText(label.rect, kAlign, QString::number(label.dB));
}
