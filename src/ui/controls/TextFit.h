#pragma once

#include <QStringList>

class QAbstractButton;
class QFont;

// Widths measured from the texts a control may show, at its current font, so
// that no number is ever clipped: sizes given as a share of the window are
// only the least a control gets.
namespace TextFit {

// The text with every digit replaced by the font's widest digit: the widest
// text of that shape any value can give.
QString widestOfShape(const QString& text, const QFont& font);

// Width of a button that shows the widest of the texts, with its frame and padding.
int buttonWidth(const QAbstractButton& button, const QStringList& texts);

} // namespace TextFit
