// Draws every image the program uses and writes them below the given resource
// folder (default: resources), and the application icon in the sizes of the
// desktop's icon theme below the icon folder (default: packaging/linux/icons).
// The drawing uses geometry only, no fonts, so the output is the same on every
// machine with the same Qt version.
//
//   plim_artwork [resource-folder [icon-folder]]

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Palette: dark panels, white text, one purple accent.
const QColor kAccent(135, 4, 229);
const QColor kAccentDark(74, 24, 112);
const QColor kAccentLight(126, 56, 182);
const QColor kKnobArc(142, 36, 234);
const QColor kPanelTop(69, 69, 69);
const QColor kPanelMid(43, 42, 42);
const QColor kPanelLow(33, 33, 33);
const QColor kGroove(24, 24, 24);
const QColor kEdge(92, 92, 92);
const QColor kLightGrey(200, 200, 200);
const QColor kWhite(255, 255, 255);
const QColor kGreen(46, 204, 96);
const QColor kRed(224, 48, 48);

using Painter = std::function<void(QPainter&, const QRectF&)>;

// One output image: where it goes, its pixel size, and the callback that draws it.
struct Artwork
{
    QString path; // relative to the resource folder
    QSize size;
    // render calls this once with a rectangle from (0, 0) covering the whole image. Most painters
    // take their offsets from 0 rather than from r.left() or r.top(), so they depend on that
    // origin.
    Painter paint;
};

// Round caps and joins soften the ends and corners of the strokes that most drawings use.
QPen pen(const QColor& color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QLinearGradient verticalGradient(const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// A gradient across the short side of a bar: dark edges, bright middle.
QLinearGradient barGradient(const QRectF& r, bool vertical, const QColor& edge, const QColor& mid)
{
    // The gradient runs across the short side: left to right for a vertical bar, top to bottom for
    // a horizontal one, with the bright colour at the middle stop.
    QLinearGradient g = vertical ? QLinearGradient(r.topLeft(), r.topRight())
                                 : QLinearGradient(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, edge);
    g.setColorAt(0.5, mid);
    g.setColorAt(1, edge);
    return g;
}

void roundedBox(QPainter& p, const QRectF& r, qreal radius, const QBrush& fill,
                const QColor& border, qreal borderWidth = 2)
{
    // A border width of 0 or less draws no outline, only the fill.
    p.setPen(borderWidth > 0 ? pen(border, borderWidth) : Qt::NoPen);
    p.setBrush(fill);
    // The stroke is centred on the outline, so the rectangle shrinks by half the pen width on each
    // side. A width of 2 moves each edge in by 1 px, which keeps the border inside r.
    const qreal inset = borderWidth / 2;
    p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
}

// ---------------------------------------------------------------- lettering
// "PLIM" drawn with strokes on a grid of unit-height letters.
void drawWordmark(QPainter& p, const QRectF& box, const QColor& color)
{
    const qreal h = box.height();
    const qreal w = h * 0.55; // letter width
    const qreal gap = h * 0.22;
    const qreal stroke = h * 0.16;
    const qreal total = 3.3 * w + 3.4 * gap; // "I" is narrow
    qreal x = box.left() + (box.width() - total) / 2;
    // Top and bottom are inset by half the stroke, so the square caps stay inside the box.
    const qreal top = box.top() + stroke / 2;
    const qreal bottom = box.bottom() - stroke / 2;
    // Both the bowl of the P and the vertex of the M meet at 52% of the letter height.
    const qreal mid = top + (bottom - top) * 0.52;

    // Square caps and miter joins give sharp letter corners, unlike the rounded pen() used
    // elsewhere.
    p.setPen(QPen(color, stroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);

    QPainterPath letterP;
    letterP.moveTo(x, bottom);
    letterP.lineTo(x, top);
    letterP.lineTo(x + w * 0.55, top);
    // The arc starts at the top of its ellipse and sweeps 180 degrees clockwise round the right
    // side down to mid, forming the bowl. The next line closes it back to the stem.
    letterP.arcTo(QRectF(x + w * 0.1, top, w * 0.9, mid - top), 90, -180);
    letterP.lineTo(x, mid);
    p.drawPath(letterP);
    x += w + gap;

    QPainterPath letterL;
    letterL.moveTo(x, top);
    letterL.lineTo(x, bottom);
    letterL.lineTo(x + w * 0.9, bottom);
    p.drawPath(letterL);
    x += w + gap;

    p.drawLine(QPointF(x + w * 0.15, top), QPointF(x + w * 0.15, bottom));
    x += w * 0.3 + gap * 1.4;

    QPainterPath letterM;
    letterM.moveTo(x, bottom);
    letterM.lineTo(x, top);
    letterM.lineTo(x + w * 0.5, mid);
    letterM.lineTo(x + w, top);
    letterM.lineTo(x + w, bottom);
    p.drawPath(letterM);
}

// The emblem: a ring with three bars of an equaliser inside.
void drawEmblem(QPainter& p, const QRectF& r, const QColor& ring, const QColor& bars)
{
    const qreal d = std::min(r.width(), r.height());
    // The emblem is a square of the shorter side, centred in r.
    const QRectF circle(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    const qreal w = d * 0.08;
    p.setPen(pen(ring, w));
    p.setBrush(Qt::NoBrush);
    // Insetting by the pen width keeps the whole ring stroke inside the square.
    p.drawEllipse(circle.adjusted(w, w, -w, -w));
    const qreal heights[] = {0.30, 0.52, 0.40};
    p.setPen(pen(bars, w * 1.1));
    for (int i = 0; i < 3; ++i) {
        // The three bars stand at -0.17d, 0 and +0.17d from the centre. Their heights come from
        // the fractions above, so the middle bar is the tallest.
        const qreal x = circle.center().x() + (i - 1) * d * 0.17;
        const qreal half = heights[i] * d / 2;
        p.drawLine(QPointF(x, circle.center().y() - half), QPointF(x, circle.center().y() + half));
    }
}

// ---------------------------------------------------------------- window buttons
void drawMinimize(QPainter& p, const QRectF& r)
{
    p.setPen(pen(kWhite, r.height() * 0.08));
    p.drawLine(QPointF(r.width() * 0.25, r.height() * 0.70),
               QPointF(r.width() * 0.75, r.height() * 0.70));
}

void drawMaximize(QPainter& p, const QRectF& r)
{
    p.setPen(pen(kWhite, r.height() * 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(r.width() * 0.26, r.height() * 0.26, r.width() * 0.48, r.height() * 0.48));
}

void drawRestore(QPainter& p, const QRectF& r)
{
    // Width is used for both axes, so this drawing assumes a square image.
    const qreal s = r.width();
    p.setPen(pen(kWhite, s * 0.07));
    p.setBrush(Qt::NoBrush);
    QPainterPath back;
    // The back window is an open path that stops short of the front square (x 0.22..0.62, y
    // 0.38..0.78). This leaves a gap instead of lines crossing the front window.
    back.moveTo(s * 0.38, s * 0.30);
    back.lineTo(s * 0.38, s * 0.22);
    back.lineTo(s * 0.78, s * 0.22);
    back.lineTo(s * 0.78, s * 0.62);
    back.lineTo(s * 0.70, s * 0.62);
    p.drawPath(back);
    p.drawRect(QRectF(s * 0.22, s * 0.38, s * 0.40, s * 0.40));
}

void drawClose(QPainter& p, const QRectF& r)
{
    const qreal s = r.width();
    p.setPen(pen(kWhite, s * 0.08));
    p.drawLine(QPointF(s * 0.28, s * 0.28), QPointF(s * 0.72, s * 0.72));
    p.drawLine(QPointF(s * 0.72, s * 0.28), QPointF(s * 0.28, s * 0.72));
}

// A waste bin: the delete button of the scene slots.
void drawSceneDelete(QPainter& p, const QRectF& r)
{
    const qreal s = r.width();
    p.setPen(pen(kWhite, s * 0.07));
    p.setBrush(Qt::NoBrush);
    // The lid line and the short handle above it, then a trapezoid body that narrows toward the
    // bottom, then two inner ribs.
    p.drawLine(QPointF(s * 0.22, s * 0.28), QPointF(s * 0.78, s * 0.28));
    p.drawLine(QPointF(s * 0.42, s * 0.20), QPointF(s * 0.58, s * 0.20));
    QPainterPath bin;
    bin.moveTo(s * 0.30, s * 0.34);
    bin.lineTo(s * 0.34, s * 0.80);
    bin.lineTo(s * 0.66, s * 0.80);
    bin.lineTo(s * 0.70, s * 0.34);
    p.drawPath(bin);
    for (const qreal x : {0.44, 0.56})
        p.drawLine(QPointF(s * x, s * 0.42), QPointF(s * x, s * 0.72));
}

// ---------------------------------------------------------------- sliders
Painter groove(bool vertical)
{
    return [vertical](QPainter& p, const QRectF& r) {
        // A radius of half the short side gives fully rounded ends.
        const qreal radius = (vertical ? r.width() : r.height()) / 2;
        roundedBox(p, r, radius, barGradient(r, vertical, kGroove, QColor(48, 48, 48)), kEdge);
    };
}

Painter page(bool vertical)
{
    return [vertical](QPainter& p, const QRectF& r) {
        const qreal radius = (vertical ? r.width() : r.height()) / 2;
        // Same pill shape as the groove, but filled with the accent colours.
        roundedBox(p, r, radius, barGradient(r, vertical, kAccentDark, kAccent), kAccentDark);
    };
}

// A fader cap: metallic body with a centre line; the focused variant glows purple.
Painter handle(bool vertical, bool focused)
{
    return [vertical, focused](QPainter& p, const QRectF& r) {
        // The body is inset by 2 px on each side. That leaves room for the 4 px focused border.
        const QRectF body = r.adjusted(2, 2, -2, -2);
        // The metallic shading and the centre line both run across the direction of travel: top to
        // bottom and horizontal on a vertical fader, left to right and vertical on a horizontal
        // one.
        QLinearGradient g = vertical ? QLinearGradient(body.topLeft(), body.bottomLeft())
                                     : QLinearGradient(body.topLeft(), body.topRight());
        g.setColorAt(0, QColor(236, 236, 236));
        g.setColorAt(0.45, QColor(170, 170, 170));
        g.setColorAt(0.55, QColor(140, 140, 140));
        g.setColorAt(1, QColor(92, 92, 92));
        const qreal radius = std::min(body.width(), body.height()) * 0.22;
        roundedBox(p, body, radius, g, focused ? kAccent : QColor(60, 60, 60), focused ? 4 : 2);
        // The line width is 12% of the short side, and the line stops 1.5 line widths short of
        // each body edge.
        const qreal line = std::min(r.width(), r.height()) * 0.12;
        p.setPen(pen(focused ? kAccent : QColor(30, 30, 30), line));
        if (vertical)
            p.drawLine(QPointF(body.left() + line * 1.5, body.center().y()),
                       QPointF(body.right() - line * 1.5, body.center().y()));
        else
            p.drawLine(QPointF(body.center().x(), body.top() + line * 1.5),
                       QPointF(body.center().x(), body.bottom() - line * 1.5));
    };
}

// The level fader's background: a slot with scale marks on both sides.
void drawGainSliderBackground(QPainter& p, const QRectF& r)
{
    const qreal slotWidth = r.width() * 0.22;
    // The slot is 22% of the width, centred, and inset 4 px at top and bottom.
    const QRectF slot(r.center().x() - slotWidth / 2, r.top() + 4, slotWidth, r.height() - 8);
    roundedBox(p, slot, slotWidth / 2, barGradient(slot, true, kGroove, QColor(52, 52, 52)), kEdge);
    p.setPen(pen(QColor(150, 150, 150), 2));
    const int marks = 10;
    // There are 11 marks (i = 0..10) spread over the slot height minus 8 px at each end. Marks 0,
    // 5 and 10 are long. On the 80 px wide image they are 16 px against 9.6 px, each 6 px away
    // from the slot.
    for (int i = 0; i <= marks; ++i) {
        const qreal y = slot.top() + 8 + (slot.height() - 16) * i / marks;
        const qreal len = (i % 5 == 0) ? r.width() * 0.20 : r.width() * 0.12;
        p.drawLine(QPointF(slot.left() - 6 - len, y), QPointF(slot.left() - 6, y));
        p.drawLine(QPointF(slot.right() + 6, y), QPointF(slot.right() + 6 + len, y));
    }
}

// ---------------------------------------------------------------- knob
// The rotating face of the knob. At rotation 0 (the minimum) the pointer shows to
// the lower left, where the value arc starts.
void drawKnob(QPainter& p, const QRectF& r)
{
    const QPointF c = r.center();
    // The 2 px margin holds the 3 px rim pen, half of whose width lies outside the circle.
    const qreal radius = r.width() / 2 - 2;
    // Moving the gradient centre up and left places the highlight in that corner.
    QRadialGradient face(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
    face.setColorAt(0, QColor(96, 96, 96));
    face.setColorAt(0.6, QColor(44, 44, 44));
    face.setColorAt(1, QColor(18, 18, 18));
    p.setPen(pen(QColor(110, 110, 110), 3));
    p.setBrush(face);
    p.drawEllipse(c, radius, radius);

    // Fine grip marks round the rim.
    p.setPen(pen(QColor(70, 70, 70), 2));
    for (int i = 0; i < 36; ++i) {
        // 36 marks at 10-degree intervals, each running from 84% to 94% of the radius.
        const qreal a = i * 10 * M_PI / 180;
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(c + dir * radius * 0.84, c + dir * radius * 0.94);
    }

    const qreal angle = 225 * M_PI / 180; // screen angle, counter-clockwise from the right
    // Screen y grows downward, so the sine is negated. At 225 degrees, cos gives -0.707 and -sin
    // gives +0.707, which sends the pointer left and down.
    const QPointF dir(std::cos(angle), -std::sin(angle));
    p.setPen(pen(kWhite, radius * 0.11));
    p.drawLine(c + dir * radius * 0.30, c + dir * radius * 0.72);
    p.setPen(Qt::NoPen);
    p.setBrush(kKnobArc);
    // A dot of 7% of the radius marks the pointer's tip.
    p.drawEllipse(c + dir * radius * 0.72, radius * 0.07, radius * 0.07);
}

// ---------------------------------------------------------------- speakers
// A loudspeaker whose cone opens to the left; the other directions are rotations.
void drawSpeakerLeft(QPainter& p, const QRectF& r, const QColor& color)
{
    const qreal s = r.width();
    QPainterPath path;
    // The magnet box spans x 0.62..0.80. The cone widens leftward to x 0.30, where it spans y
    // 0.16..0.84.
    path.moveTo(s * 0.62, s * 0.38);
    path.lineTo(s * 0.80, s * 0.38);
    path.lineTo(s * 0.80, s * 0.62);
    path.lineTo(s * 0.62, s * 0.62);
    path.lineTo(s * 0.30, s * 0.84);
    path.lineTo(s * 0.30, s * 0.16);
    path.closeSubpath();
    p.setPen(pen(color.darker(160), s * 0.03));
    p.setBrush(color);
    p.drawPath(path);
    p.setPen(pen(color, s * 0.05));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree. Starting at 90 degrees (top) and sweeping 180
    // counter-clockwise draws the left half of the ellipse: a sound wave in front of the cone.
    p.drawArc(QRectF(s * 0.04, s * 0.30, s * 0.22, s * 0.40), 90 * 16, 180 * 16);
}

Painter speaker(int quarterTurns)
{
    return [quarterTurns](QPainter& p, const QRectF& r) {
        // The rotation is done about the image centre. Since y points down, positive angles turn
        // clockwise: one quarter turn faces up, two face right and three face down. Each image
        // gets its own painter, so the transform does not leak into the next one.
        p.translate(r.center());
        p.rotate(quarterTurns * 90);
        p.translate(-r.center());
        drawSpeakerLeft(p, r, QColor(230, 230, 230));
    };
}

// ---------------------------------------------------------------- volume
// A speaker facing right with sound waves (on) or a cross (muted).
void drawVolumeSymbol(QPainter& p, const QRectF& r, const QColor& body, bool on, const QColor& mark)
{
    const qreal s = r.width();
    QPainterPath path;
    path.moveTo(s * 0.14, s * 0.38);
    path.lineTo(s * 0.30, s * 0.38);
    path.lineTo(s * 0.52, s * 0.18);
    path.lineTo(s * 0.52, s * 0.82);
    path.lineTo(s * 0.30, s * 0.62);
    path.lineTo(s * 0.14, s * 0.62);
    // The body's cone widens toward the right, ending at x 0.52.
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(path);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(mark, s * 0.06));
    if (on) {
        // Both arcs sweep from -60 to +60 degrees, the right side of their ellipses, giving two
        // waves in front of the speaker.
        p.drawArc(QRectF(s * 0.42, s * 0.36, s * 0.24, s * 0.28), -60 * 16, 120 * 16);
        p.drawArc(QRectF(s * 0.40, s * 0.24, s * 0.42, s * 0.52), -60 * 16, 120 * 16);
    } else {
        // When muted, a cross takes the place of the waves on the right.
        p.drawLine(QPointF(s * 0.62, s * 0.38), QPointF(s * 0.84, s * 0.62));
        p.drawLine(QPointF(s * 0.84, s * 0.38), QPointF(s * 0.62, s * 0.62));
    }
}

Painter volume(bool on)
{
    return [on](QPainter& p, const QRectF& r) {
        drawVolumeSymbol(p, r, kWhite, on, on ? kWhite : kRed);
    };
}

// Mix switch: a round button, purple and sounding when mixed in, grey otherwise.
Painter mixSwitch(bool on)
{
    return [on](QPainter& p, const QRectF& r) {
        const QRectF disc = r.adjusted(2, 2, -2, -2);
        QRadialGradient g(disc.center(), disc.width() / 2);
        // Mixed in, the disc uses the purple gradient. Otherwise it uses grey, with a grey speaker
        // drawn on it.
        g.setColorAt(0, on ? kAccentLight : QColor(70, 70, 70));
        g.setColorAt(1, on ? kAccentDark : QColor(36, 36, 36));
        p.setPen(pen(on ? kAccent : kEdge, 2));
        p.setBrush(g);
        p.drawEllipse(disc);
        const qreal m = r.width() * 0.18;
        drawVolumeSymbol(p, r.adjusted(m, m, -m, -m).translated(-m * 0.1, 0),
                         on ? kWhite : QColor(140, 140, 140), on,
                         on ? kWhite : QColor(140, 140, 140));
    };
}

// ---------------------------------------------------------------- link switch
// Two chain links, joined (on) or apart (off).
Painter linker(bool on)
{
    return [on](QPainter& p, const QRectF& r) {
        const qreal s = r.width();
        const QColor color = on ? kAccentLight.lighter(130) : QColor(150, 150, 150);
        p.setPen(pen(color, s * 0.08));
        p.setBrush(Qt::NoBrush);
        // The links are drawn in a frame centred on the image and turned 45 degrees
        // counter-clockwise, so the chain runs along the rising diagonal.
        p.translate(r.center());
        p.rotate(-45);
        // The links span ±0.20s about their centres. Joined, they sit at ±0.16s and overlap over
        // -0.04s..0.04s. Apart, they sit at ±0.26s and leave a 0.12s gap.
        const qreal spread = on ? s * 0.16 : s * 0.26;
        const QRectF link(-s * 0.20, -s * 0.12, s * 0.40, s * 0.24);
        p.drawRoundedRect(link.translated(-spread, 0), s * 0.12, s * 0.12);
        p.drawRoundedRect(link.translated(spread, 0), s * 0.12, s * 0.12);
        if (!on) {
            p.setPen(pen(QColor(150, 150, 150), s * 0.04));
            // Two short break marks above and below the gap, drawn only when the links are apart.
            p.drawLine(QPointF(-s * 0.02, -s * 0.26), QPointF(-s * 0.02, -s * 0.18));
            p.drawLine(QPointF(s * 0.02, s * 0.18), QPointF(s * 0.02, s * 0.26));
        }
    };
}

// ---------------------------------------------------------------- circles
Painter circle(const QColor& color)
{
    return [color](QPainter& p, const QRectF& r) {
        const QRectF disc = r.adjusted(2, 2, -2, -2);
        // The gradient centre is moved 15% up and left of the disc centre to give a highlight.
        QRadialGradient g(disc.center() - QPointF(disc.width() * 0.15, disc.height() * 0.15),
                          disc.width() * 0.65);
        g.setColorAt(0, color.lighter(135));
        g.setColorAt(1, color.darker(130));
        p.setPen(pen(color.darker(170), 2));
        p.setBrush(g);
        p.drawEllipse(disc);
    };
}

// ---------------------------------------------------------------- delay page
void drawDelayRow(QPainter& p, const QRectF& r)
{
    roundedBox(p, r, 8, verticalGradient(r, QColor(52, 52, 52), QColor(22, 22, 22)), kEdge);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    // The accent strip lies 4 px from the left edge and 8 px from the top and bottom, and is 6 px
    // wide.
    p.drawRoundedRect(QRectF(r.left() + 4, r.top() + 8, 6, r.height() - 16), 3, 3);
}

Painter arrowButton(bool up)
{
    return [up](QPainter& p, const QRectF& r) {
        roundedBox(p, r, r.width() * 0.18,
                   verticalGradient(r, QColor(70, 70, 70), QColor(30, 30, 30)), kEdge);
        const qreal s = r.width();
        QPolygonF tri;
        // An isosceles triangle 50% of the width, pointing up or down.
        if (up)
            tri << QPointF(s * 0.5, s * 0.30) << QPointF(s * 0.75, s * 0.66)
                << QPointF(s * 0.25, s * 0.66);
        else
            tri << QPointF(s * 0.5, s * 0.70) << QPointF(s * 0.75, s * 0.34)
                << QPointF(s * 0.25, s * 0.34);
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawPolygon(tri);
    };
}

Painter groupButton(bool checked)
{
    return [checked](QPainter& p, const QRectF& r) {
        // The checked state uses the purple gradient and a white symbol. Unchecked uses grey.
        const QBrush fill = checked ? QBrush(verticalGradient(r, kAccentLight, kAccentDark))
                                    : QBrush(verticalGradient(r, QColor(56, 56, 56), kGroove));
        roundedBox(p, r, r.width() * 0.2, fill, checked ? kAccent : kEdge);
        p.setPen(pen(checked ? kWhite : QColor(120, 120, 120), r.width() * 0.07));
        p.setBrush(Qt::NoBrush);
        const qreal s = r.width();
        // Three dots joined by a line: channels moving together.
        p.drawLine(QPointF(s * 0.25, s * 0.5), QPointF(s * 0.75, s * 0.5));
        p.setBrush(checked ? kWhite : QColor(120, 120, 120));
        for (qreal x : {0.25, 0.5, 0.75})
            p.drawEllipse(QPointF(s * x, s * 0.5), s * 0.06, s * 0.06);
    };
}

// ---------------------------------------------------------------- device state
Painter deviceState(bool connected)
{
    return [connected](QPainter& p, const QRectF& r) {
        const qreal s = r.width();
        const QColor color = connected ? kGreen : kRed;
        p.setPen(pen(color, s * 0.08));
        p.setBrush(Qt::NoBrush);
        // When disconnected, the plug moves left and the socket moves right. With s = 1: plug body
        // 0.16..0.36, prongs up to 0.49, socket 0.64..0.84. When connected, the prongs reach the
        // socket at 0.54.
        const qreal gap = connected ? 0 : s * 0.10;
        // Plug (left) and socket (right) of a cable.
        p.drawLine(QPointF(s * 0.06, s * 0.5), QPointF(s * 0.26 - gap, s * 0.5));
        p.setBrush(color);
        p.drawRoundedRect(QRectF(s * 0.26 - gap, s * 0.34, s * 0.20, s * 0.32), s * 0.04, s * 0.04);
        p.drawLine(QPointF(s * 0.46 - gap, s * 0.42), QPointF(s * 0.54 - gap / 2, s * 0.42));
        p.drawLine(QPointF(s * 0.46 - gap, s * 0.58), QPointF(s * 0.54 - gap / 2, s * 0.58));
        // The plug is filled and the socket is drawn as an outline only.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(s * 0.54 + gap, s * 0.30, s * 0.20, s * 0.40), s * 0.04, s * 0.04);
        p.drawLine(QPointF(s * 0.74 + gap, s * 0.5), QPointF(s * 0.94, s * 0.5));
    };
}

// ---------------------------------------------------------------- volume bar
// Drawn over the master volume bar: the widget's white background shows through
// left of the value, the dark fill right of it; the overlay tints both purple and
// cuts the bar into segments.
void drawMainVolumeBackground(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    // The translucent accent (alpha 150) tints whatever lies under the whole bar.
    p.setBrush(QColor(135, 4, 229, 150));
    p.drawRect(r);
    const int segments = 40;
    const qreal w = r.width() / segments;
    p.setBrush(QColor(0, 0, 0));
    // Dividers i = 1..39 give 40 segments. Each divider is 3 px wide, centred on a boundary. At
    // 400 px the segments are 10 px apart.
    for (int i = 1; i < segments; ++i)
        p.drawRect(QRectF(r.left() + i * w - 1.5, r.top(), 3, r.height()));
    QLinearGradient gloss(r.topLeft(), r.bottomLeft());
    // A white gloss fading to fully transparent at half height lightens the upper half only.
    gloss.setColorAt(0, QColor(255, 255, 255, 70));
    gloss.setColorAt(0.5, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(0, 0, 0), 4));
    // Inset by half the 4 px pen, so the border lies inside the image.
    p.drawRect(r.adjusted(2, 2, -2, -2));
}

// ---------------------------------------------------------------- logos
void drawTitleLogo(QPainter& p, const QRectF& r)
{
    const qreal h = r.height();
    // The emblem takes a square of 70% of the height with a 15% margin. The wordmark starts one
    // height from the left, is 44% of the height tall, is centred vertically, and leaves 0.2
    // height at the right.
    drawEmblem(p, QRectF(r.left() + h * 0.15, r.top() + h * 0.15, h * 0.7, h * 0.7), kAccent,
               kWhite);
    drawWordmark(p, QRectF(r.left() + h, r.top() + h * 0.28, r.width() - h * 1.2, h * 0.44),
                 kWhite);
}

Painter aboutLogo(bool special)
{
    return [special](QPainter& p, const QRectF& r) {
        const qreal w = r.width();
        // The special variant uses a different ring colour and also uses it for the wordmark.
        const QColor ring = special ? QColor(214, 176, 72) : kAccent;
        drawEmblem(p, QRectF(w * 0.1, w * 0.05, w * 0.8, w * 0.8), ring, kWhite);
        // On the 200 x 240 image, the emblem is a 160 px square at y 10, and the wordmark sits at
        // y 184 with a height of 44, ending at 228.
        drawWordmark(p, QRectF(w * 0.08, w * 0.92, w * 0.84, w * 0.22), special ? ring : kWhite);
    };
}

void drawAppIcon(QPainter& p, const QRectF& r)
{
    const qreal s = r.width();
    // All measures are fractions of the size, so the same drawing serves every icon size. At 16 px
    // the border is only 0.48 px wide.
    roundedBox(p, r.adjusted(s * 0.04, s * 0.04, -s * 0.04, -s * 0.04), s * 0.18,
               verticalGradient(r, kPanelTop, QColor(8, 8, 8)), kAccent, s * 0.03);
    drawEmblem(p, QRectF(s * 0.16, s * 0.16, s * 0.68, s * 0.68), kAccent, kWhite);
}

// ---------------------------------------------------------------- combo arrow
void drawComboArrow(QPainter& p, const QRectF& r)
{
    const qreal s = r.width();
    QPolygonF tri;
    // A downward-pointing triangle.
    tri << QPointF(s * 0.22, s * 0.36) << QPointF(s * 0.78, s * 0.36) << QPointF(s * 0.5, s * 0.68);
    p.setPen(Qt::NoPen);
    p.setBrush(kLightGrey);
    p.drawPolygon(tri);
}

// ---------------------------------------------------------------- model selection
// Previous / next page bars of the gallery.
Painter galleryArrow(bool next)
{
    return [next](QPainter& p, const QRectF& r) {
        roundedBox(p, r, r.height() / 2, verticalGradient(r, QColor(60, 60, 60), kGroove), kEdge);
        const qreal h = r.height();
        const qreal cx = r.center().x();
        QPolygonF tri;
        const qreal dir = next ? 1 : -1;
        // The tip lies 0.35h to one side of the centre and the base 0.2h to the other, so next
        // points right and previous points left. The base y values use h directly, which relies on
        // the top being 0.
        tri << QPointF(cx + dir * h * 0.35, r.center().y()) << QPointF(cx - dir * h * 0.2, h * 0.22)
            << QPointF(cx - dir * h * 0.2, h * 0.78);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccentLight.lighter(140));
        p.drawPolygon(tri);
    };
}

// Background of the model selection panel (1024 x 768): a brand area on the left,
// the gallery frames on the right.
void drawSelectionBackground(QPainter& p, const QRectF& r)
{
    // All coordinates below are absolute pixels for the 1024 x 768 image.
    p.fillRect(r, verticalGradient(r, QColor(34, 34, 36), QColor(4, 4, 6)));
    QRadialGradient glow(QPointF(300, 420), 420);
    glow.setColorAt(0, QColor(135, 4, 229, 90));
    glow.setColorAt(1, QColor(135, 4, 229, 0));
    // The purple glow is limited to the left 610 px, around the emblem.
    p.fillRect(QRectF(0, 0, 610, r.height()), glow);

    drawEmblem(p, QRectF(196, 260, 210, 210), kAccent, kWhite);
    drawWordmark(p, QRectF(146, 500, 310, 70), kWhite);

    // Gallery column behind the pictures, and the separator line.
    const QRectF gallery(612, 52, 400, 708);
    roundedBox(p, gallery, 10, QColor(18, 18, 20), QColor(60, 60, 64), 2);
    p.setPen(pen(kAccent, 3));
    p.drawLine(QPointF(606, 60), QPointF(606, 752));

    const QRectF pictureSlots[] = {{623, 71, 188, 138},  {814, 71, 188, 138},
                                   {623, 296, 188, 138}, {814, 296, 188, 138},
                                   {623, 496, 188, 138}, {814, 496, 188, 138}};
    // There are six picture slots in two columns of three. Each frame reaches 3 px past the slot
    // at the top and sides and 23 px below it.
    for (const QRectF& slot : pictureSlots)
        roundedBox(p, slot.adjusted(-3, -3, 3, 23), 6, QColor(28, 28, 32), QColor(52, 52, 58), 1);

    // Web-link box.
    roundedBox(p, QRectF(630, 675, 340, 30), 15, QColor(26, 26, 30), kAccentDark, 2);
    p.setPen(pen(kAccentLight.lighter(130), 3));
    // A circle crossed by a horizontal and a vertical line, at the left end of the link box.
    p.drawEllipse(QPointF(650, 690), 8, 8);
    p.drawLine(QPointF(642, 690), QPointF(658, 690));
    p.drawLine(QPointF(650, 682), QPointF(650, 698));
}

// An amplifier seen from above: heat-sink fins, a purple band, terminals whose
// number tells the models apart.
Painter amplifier(int terminals, int fins, bool pro)
{
    return [terminals, fins, pro](QPainter& p, const QRectF& r) {
        // The body is inset 6% at the sides, 16% at the top and 12% at the bottom.
        const QRectF body =
            r.adjusted(r.width() * 0.06, r.height() * 0.16, -r.width() * 0.06, -r.height() * 0.12);
        // Shadow.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 120));
        // The shadow is drawn first, offset by (6, 8), so the body covers all of it except the
        // lower right edge.
        p.drawRoundedRect(body.translated(6, 8), 14, 14);
        roundedBox(p, body, 14, verticalGradient(body, QColor(78, 78, 82), QColor(20, 20, 22)),
                   QColor(110, 110, 116), 3);
        // Fins.
        const QRectF finArea = body.adjusted(body.width() * 0.06, body.height() * 0.10,
                                             -body.width() * 0.06, -body.height() * 0.42);
        p.setPen(pen(QColor(18, 18, 18), 3));
        for (int i = 0; i < fins; ++i) {
            // The fins fill the body from 10% to 58% of its height. Using (i + 0.5) / fins centres
            // each fin in its share: with 6 fins, the lines sit at 1/12, 3/12 … 11/12 of the area.
            const qreal y = finArea.top() + finArea.height() * (i + 0.5) / fins;
            p.drawLine(QPointF(finArea.left(), y), QPointF(finArea.right(), y));
        }
        // Accent band.
        const QRectF band(body.left() + 3, body.top() + body.height() * 0.62, body.width() - 6,
                          body.height() * 0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(
            barGradient(band, false, kAccentDark, pro ? kAccentLight.lighter(130) : kAccent));
        p.drawRect(band);
        // Terminals.
        const qreal rowTop = body.top() + body.height() * 0.76;
        // The terminals share 86% of the body width, starting at 7%. Each one is 70% of its slot
        // and centred in it. For the 390 px image with 4 terminals: the body is 343.2 px, a slot
        // is 73.8 px and a terminal is about 51.7 px.
        const qreal slot = (body.width() * 0.86) / terminals;
        for (int i = 0; i < terminals; ++i) {
            const QRectF t(body.left() + body.width() * 0.07 + i * slot + slot * 0.15, rowTop,
                           slot * 0.7, body.height() * 0.14);
            roundedBox(p, t, 3, verticalGradient(t, QColor(210, 180, 90), QColor(120, 96, 40)),
                       QColor(60, 48, 20), 1);
        }
        // Status lamp.
        p.setBrush(kAccent.lighter(150));
        p.drawEllipse(
            QPointF(body.right() - body.width() * 0.06, body.top() + body.height() * 0.66),
            body.height() * 0.025, body.height() * 0.025);
    };
}

// Each entry pairs a path below the resource folder with a pixel size and a painter. The painter
// is either a plain function or a factory that captures a variant flag.
std::vector<Artwork> artworks()
{
    const QSize button(48, 48);
    const QSize icon(64, 64);
    const QSize model(390, 290);
    return {
        // Window buttons.
        {"images/window-minimize.png", button, drawMinimize},
        {"images/window-maximize.png", button, drawMaximize},
        {"images/window-restore.png", button, drawRestore},
        {"images/window-close.png", button, drawClose},
        // Delete button of the scene slots.
        {"images/scene-delete.png", button, drawSceneDelete},
        // Sliders: vertical artwork is 2x the nominal width, horizontal 2x the height.
        {"images/slider-groove.png", {18, 400}, groove(true)},
        {"images/slider-addpage.png", {18, 400}, page(true)},
        {"images/slider-handle.png", {40, 28}, handle(true, false)},
        {"images/slider-handleIn.png", {40, 28}, handle(true, true)},
        {"images/h-slider-groove.png", {400, 16}, groove(false)},
        {"images/h-slider-subpage.png", {400, 16}, page(false)},
        {"images/h-slider-handle.png", {52, 40}, handle(false, false)},
        {"images/h-slider-handleIn.png", {52, 40}, handle(false, true)},
        {"images/gain-slider-backgrund.png", {80, 400}, drawGainSliderBackground},
        {"images/gain-slider-subpage.png", {18, 400}, page(true)},
        {"images/gain-slider-handle.png", {60, 42}, handle(true, false)},
        {"images/knob.png", {128, 128}, drawKnob},
        // Speaker symbols of the locator.
        {"images/speaker-left.png", icon, speaker(0)},
        {"images/speaker-right.png", icon, speaker(2)},
        {"images/speaker-down.png", icon, speaker(3)},
        // Link, volume and mix switches.
        {"images/switch-linker.png", button, linker(false)},
        {"images/switch-linker-on.png", button, linker(true)},
        {"images/volume-on.png", button, volume(true)},
        {"images/volume-mute.png", button, volume(false)},
        {"images/gain-volume-on.png", button, mixSwitch(true)},
        {"images/gain-volume-off.png", button, mixSwitch(false)},
        {"images/main-volume-bg.png", {400, 24}, drawMainVolumeBackground},
        // EQ band state circles.
        {"images/white_circle.png", {32, 32}, circle(QColor(232, 232, 232))},
        {"images/green_circle.png", {32, 32}, circle(kGreen)},
        {"images/red_circle.png", {32, 32}, circle(kRed)},
        // Delay page.
        {"images/delay-chn-bg.png", {600, 60}, drawDelayRow},
        {"images/delay-up.png", {40, 40}, arrowButton(true)},
        {"images/delay-down.png", {40, 40}, arrowButton(false)},
        {"images/delay-group-checked.png", {40, 40}, groupButton(true)},
        {"images/delay-group-noChecked.png", {40, 40}, groupButton(false)},
        // Connection indicator and combo box arrow.
        {"images/device-connected.png", {40, 40}, deviceState(true)},
        {"images/device-disconnected.png", {40, 40}, deviceState(false)},
        {"images/combo-arrow.png", {24, 24}, drawComboArrow},
        // Logos and the application icon.
        {"images/logo.png", {352, 96}, drawTitleLogo},
        {"images/about-logo.png", {200, 240}, aboutLogo(false)},
        {"images/about-logo-special.png", {200, 240}, aboutLogo(true)},
        {"images/app-icon.png", {256, 256}, drawAppIcon},
        // Model selection panel.
        {"selDevImg/chooseBg2.jpg", {1024, 768}, drawSelectionBackground},
        {"selDevImg/comboBoxBg.png", {374, 58}, galleryArrow(true)},
        {"selDevImg/comboBoxBg1.png", {374, 58}, galleryArrow(false)},
        {"selDevImg/kesta_b.png", model, amplifier(4, 6, false)},
        {"selDevImg/kesta_c.png", model, amplifier(5, 7, false)},
        {"selDevImg/kesta_l.png", model, amplifier(6, 8, false)},
        {"selDevImg/kesta_f.png", model, amplifier(8, 8, true)},
        {"selDevImg/kesta_m.png", model, amplifier(10, 9, true)},
        {"selDevImg/kesta_q.png", model, amplifier(12, 10, true)},
    };
}

// The application icon for the desktop (menus, task bar, software centre), named
// after the application id in the layout of the hicolor icon theme.
std::vector<Artwork> desktopIcons()
{
    std::vector<Artwork> icons;
    // One icon per size. Both %1 take the same argument, giving folders such as 48x48.
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512})
        icons.push_back({QStringLiteral("hicolor/%1x%1/apps/io.github.plim.Plim.png").arg(size),
                         {size, size},
                         drawAppIcon});
    return icons;
}

bool render(const Artwork& art, const QDir& root)
{
    // JPEG has no alpha, so .jpg images are opaque RGB filled with black. All others start
    // transparent, so unpainted pixels stay clear.
    const bool opaque = art.path.endsWith(".jpg");
    QImage image(art.size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::black : Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        art.paint(p, QRectF(QPointF(0, 0), QSizeF(art.size)));
    }
    const QString file = root.filePath(art.path);
    // Missing folders are created. The result is not checked here, so a failure shows up as a
    // failed save.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Quality 92 applies to JPEG. -1 keeps the writer's default for PNG.
    return image.save(file, nullptr, opaque ? 92 : -1);
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before the QGuiApplication is built, because the platform plugin is chosen at
    // construction. This lets the tool run with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir root(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources"));
    const QDir iconRoot(argc > 2 ? QString::fromLocal8Bit(argv[2])
                                 : QStringLiteral("packaging/linux/icons"));
    QTextStream out(stdout);
    int failures = 0;
    // Each image is attempted even after a failure. Written paths go to stdout, failures go to
    // stderr and are counted.
    const auto renderAll = [&](const std::vector<Artwork>& list, const QDir& folder) {
        for (const Artwork& art : list) {
            if (render(art, folder)) {
                out << folder.filePath(art.path) << '\n';
            } else {
                QTextStream(stderr) << "cannot write " << folder.filePath(art.path) << '\n';
                ++failures;
            }
        }
    };
    renderAll(artworks(), root);
    renderAll(desktopIcons(), iconRoot);
    // The exit status is 1 if any image could not be written.
    return failures == 0 ? 0 : 1;
}
