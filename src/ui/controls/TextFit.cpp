#include "ui/controls/TextFit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace TextFit {

QString widestOfShape(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    QString shaped = text;
    for (QChar& c : shaped) {
        if (c.isDigit())
            c = widest;
    }
    return shaped;
}

int buttonWidth(const QAbstractButton& button, const QStringList& texts)
{
    const QFontMetrics metrics(button.font());
    int textWidth = 0;
    for (const QString& text : texts)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(text));
    QStyleOptionButton option;
    option.initFrom(&button);
    // Without a text the styles add their frame and padding only, not the
    // least width some of them give any button with a text.
    option.text.clear();
    const QSize contents(textWidth, metrics.height());
    return button.style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, &button).width();
}

} // namespace TextFit
