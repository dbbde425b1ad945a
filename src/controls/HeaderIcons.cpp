// The header's fourteen icons: a white symbol on a rounded square, drawn with simple shapes so
// they look the same wherever the program runs.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

#include "Pictures.h"

namespace qx3 {
namespace {

// The 62 x 62 square sits at x 14, y 6 in the 90 x 75 image, leaving 14 pixels either side, 6
// above and 7 below.
const QRectF kSquare(14, 6, 62, 62);
// The centre is (45, 37); every symbol but the logo of group 1 is placed from this point or from
// the square itself.
const QPointF kCentre = kSquare.center();
const QColor kWhite(0xFF, 0xFF, 0xFF);

// Only groups 2, 3 and 4 have colours of their own; every other group, the logo included, gets the
// purple. Some symbols also use it to edge their parts.
QColor SquareColour(int group) {
    switch (group) {
    case 2:
        return QColor(0xD0, 0x2A, 0x22); // error: red
    case 3:
        return QColor(0x2E, 0x9A, 0x3A); // notice: green
    case 4:
        return QColor(0xEE, 0x8A, 0x12); // question: orange
    default:
        return QColor(0x9C, 0x4A, 0x9E); // the program's own purple, lighter than the band
    }
}

QPen WhitePen(qreal width) {
    return QPen(kWhite, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The top is 25% lighter and the bottom 15% darker than the group's colour; the edge is a much
// darker line of the same colour, with corners rounded by 12.
void DrawSquare(QPainter& p, int group) {
    const QColor base = SquareColour(group);
    QLinearGradient fill(kSquare.topLeft(), kSquare.bottomLeft());
    fill.setColorAt(0, base.lighter(125));
    fill.setColorAt(1, base.darker(115));
    p.setPen(QPen(base.darker(160), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(kSquare, 12, 12);
}

// Bold white text centred in box, the whole square unless another box is given; the size is cut to
// whole pixels, so 13.9 would draw at 13.
void DrawGlyph(QPainter& p, const QString& glyph, qreal pixelSize, QRectF box = kSquare) {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setBold(true);
    p.setFont(font);
    p.setPen(kWhite);
    p.drawText(box, Qt::AlignCenter, glyph);
}

// A head of radius 5 x scale, then a body from 7 x scale below the head's centre: a rounded block
// 14 wide, or a dress widening from 8 to 18, both 20 tall, all times scale. At scale 1.15 the
// head's radius is 5.75 and the body 23 tall.
void DrawPerson(QPainter& p, QPointF head, qreal scale, bool dress,
                QPen outline = QPen(Qt::NoPen)) {
    p.setPen(outline);
    p.setBrush(kWhite);
    p.drawEllipse(head, 5 * scale, 5 * scale);
    QPainterPath body;
    const qreal top = head.y() + 7 * scale;
    if (dress) {
        body.moveTo(head.x() - 4 * scale, top);
        body.lineTo(head.x() + 4 * scale, top);
        body.lineTo(head.x() + 9 * scale, top + 20 * scale);
        body.lineTo(head.x() - 9 * scale, top + 20 * scale);
    } else {
        body.addRoundedRect(QRectF(head.x() - 7 * scale, top, 14 * scale, 20 * scale), 4 * scale,
                            4 * scale);
    }
    body.closeSubpath();
    p.drawPath(body);
}

// A white page with its top-right corner cut 9 pixels, then purple lines of text: the first 12
// below the top, each next 6 lower, inset 5, the last stopping at the middle. The group 11 page,
// 46 tall, takes 6 lines at 12 to 42 below its top.
void DrawPage(QPainter& p, const QRectF& page, int lines, QPen edge = QPen(Qt::NoPen)) {
    const qreal fold = 9;
    QPainterPath outline;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - fold, page.top());
    outline.lineTo(page.right(), page.top() + fold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    p.setPen(edge);
    p.setBrush(kWhite);
    p.drawPath(outline);
    p.setPen(QPen(QColor(0x9C, 0x4A, 0x9E), 2));
    for (int i = 0; i < lines; ++i) {
        const qreal y = page.top() + 12 + i * 6;
        const qreal right = i == lines - 1 ? page.center().x() : page.right() - 5;
        p.drawLine(QPointF(page.left() + 5, y), QPointF(right, y));
    }
}

// Groups outside 1 to 14 get no symbol, only the square. Each case sets the pen it draws with,
// since the painter still holds the square's pen.
void DrawSymbol(QPainter& p, int group) {
    const qreal cx = kCentre.x(), cy = kCentre.y();
    switch (group) {
    // Placed at fixed image coordinates: the tick fills the top of the square, and the name sits
    // in an 18-pixel band across its lower part.
    case 1: { // the program's logo: a large tick over its name
        p.setPen(WhitePen(8));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(27, 33), QPointF(40, 46), QPointF(64, 16)}));
        DrawGlyph(p, QStringLiteral("QX3"), 13, QRectF(14, 48, 62, 18));
        break;
    }
    case 2: { // asterisk
        p.setPen(WhitePen(7));
        for (int i = 0; i < 3; ++i) {
            const double a = (90.0 + i * 60.0) * M_PI / 180.0;
            const QPointF d(19 * std::cos(a), 19 * std::sin(a));
            p.drawLine(kCentre - d, kCentre + d);
        }
        break;
    }
    // A stem tapering from 12 wide, 22 above the centre, to 6 wide, 8 below it; the dot of radius
    // 5 centred 18 below leaves a 5-pixel gap.
    case 3: { // exclamation mark
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        QPainterPath stem;
        stem.moveTo(cx - 6, cy - 22);
        stem.lineTo(cx + 6, cy - 22);
        stem.lineTo(cx + 3, cy + 8);
        stem.lineTo(cx - 3, cy + 8);
        stem.closeSubpath();
        p.drawPath(stem);
        p.drawEllipse(QPointF(cx, cy + 18), 5, 5);
        break;
    }
    // The hook follows a 26 x 24 ellipse above the centre, from 160 degrees clockwise through 230
    // degrees, then curves down to 7 below the centre; the dot sits 19 below.
    case 4: { // question mark
        p.setPen(WhitePen(7));
        p.setBrush(Qt::NoBrush);
        QPainterPath hook;
        hook.arcMoveTo(QRectF(cx - 13, cy - 24, 26, 24), 160);
        hook.arcTo(QRectF(cx - 13, cy - 24, 26, 24), 160, -230);
        hook.quadTo(QPointF(cx, cy + 2), QPointF(cx, cy + 7));
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(cx, cy + 19), 4.5, 4.5);
        break;
    }
    // drawChord takes sixteenths of a degree: 0 to -180 x 16 is the lower half of a 20 x 16
    // ellipse, whose flat top, 2 below the centre, meets the ends of the strings.
    case 5: { // scales of justice
        p.setPen(WhitePen(3));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(cx, cy - 22), QPointF(cx, cy + 20));       // post
        p.drawLine(QPointF(cx - 12, cy + 21), QPointF(cx + 12, cy + 21)); // foot
        p.drawLine(QPointF(cx - 22, cy - 16), QPointF(cx + 22, cy - 16)); // beam
        for (const qreal side : {-1.0, 1.0}) {
            const QPointF hang(cx + side * 19, cy - 16);
            p.drawLine(hang, QPointF(hang.x() - 8, cy + 2));
            p.drawLine(hang, QPointF(hang.x() + 8, cy + 2));
            p.setBrush(kWhite);
            p.drawChord(QRectF(hang.x() - 10, cy - 6, 20, 16), 0, -180 * 16);
            p.setBrush(Qt::NoBrush);
        }
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(cx, cy - 22), 3, 3);
        break;
    }
    case 6: // pound sign
        DrawGlyph(p, QStringLiteral("\u00A3"), 44);
        break;
    // The head runs from its tip 23 above the centre out to 19 either side, then a shaft 14 wide
    // goes down to 22 below.
    case 7: { // upward arrow
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawPolygon(QPolygonF({QPointF(cx, cy - 23), QPointF(cx + 19, cy - 3),
                                 QPointF(cx + 7, cy - 3), QPointF(cx + 7, cy + 22),
                                 QPointF(cx - 7, cy + 22), QPointF(cx - 7, cy - 3),
                                 QPointF(cx - 19, cy - 3)}));
        break;
    }
    case 8: { // a curved arrow pointing into a word-processor document
        DrawPage(p, QRectF(cx + 1, cy - 22, 23, 40), 5);
        // The arrow is edged in the square's colour so that its head shows over the page.
        QPainterPath curve;
        curve.moveTo(cx - 21, cy + 20);
        curve.cubicTo(QPointF(cx - 23, cy - 4), QPointF(cx - 10, cy - 4), QPointF(cx + 2, cy - 2));
        const QPolygonF head({QPointF(cx + 14, cy - 2), QPointF(cx + 1, cy - 12),
                              QPointF(cx + 1, cy + 8)});
        // The 8-pixel coloured pass under the 4-pixel white one leaves a 2-pixel edge each side of
        // the curve, and the head drawn with that wide pen sticks out 4 pixels around the white
        // head.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(SquareColour(8), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(curve);
        p.setBrush(SquareColour(8));
        p.drawPolygon(head);
        p.setBrush(Qt::NoBrush);
        p.setPen(WhitePen(4));
        p.drawPath(curve);
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawPolygon(head);
        break;
    }
    case 9: // a man and a woman
        DrawPerson(p, QPointF(cx - 11, cy - 14), 1.15, false);
        DrawPerson(p, QPointF(cx + 12, cy - 14), 1.15, true);
        break;
    // The back pair is drawn first, smaller and higher, so the front pair paints over it.
    case 10: // four people: two behind, two in front
        DrawPerson(p, QPointF(cx - 9, cy - 19), 0.8, false);
        DrawPerson(p, QPointF(cx + 9, cy - 19), 0.8, true);
        // the front pair outlined in the square's colour, so they stand out from the back pair
        DrawPerson(p, QPointF(cx - 16, cy - 3), 0.9, true, QPen(SquareColour(10), 2));
        DrawPerson(p, QPointF(cx + 16, cy - 3), 0.9, false, QPen(SquareColour(10), 2));
        break;
    case 11: // a document with lines of text
        DrawPage(p, QRectF(cx - 15, cy - 23, 30, 46), 6);
        break;
    // Drawn from the back page (i = 2, 10 right and 8 lower) to the front (i = 0), so each page
    // covers the one behind; only the front page has lines.
    case 12: { // a stack of pages
        for (int i = 2; i >= 0; --i) {
            const QRectF page(cx - 17 + i * 5, cy - 23 + i * 4, 26, 38);
            DrawPage(p, page, i == 0 ? 4 : 0, QPen(SquareColour(12), 2));
        }
        break;
    }
    // A thick arched grip joins the earpiece and mouthpiece; the dial is filled in the square's
    // colour, so it shows as a hole in the white base.
    case 13: { // telephone handset
        p.setPen(WhitePen(9));
        p.setBrush(Qt::NoBrush);
        QPainterPath grip;
        grip.moveTo(cx - 16, cy - 10);
        grip.cubicTo(QPointF(cx - 8, cy - 22), QPointF(cx + 8, cy - 22), QPointF(cx + 16, cy - 10));
        p.drawPath(grip);
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawRoundedRect(QRectF(cx - 25, cy - 12, 16, 11), 4, 4); // earpiece
        p.drawRoundedRect(QRectF(cx + 9, cy - 12, 16, 11), 4, 4);  // mouthpiece
        QPainterPath base;
        base.moveTo(cx - 20, cy + 20);
        base.lineTo(cx - 13, cy + 2);
        base.lineTo(cx + 13, cy + 2);
        base.lineTo(cx + 20, cy + 20);
        base.closeSubpath();
        p.drawPath(base);
        p.setBrush(SquareColour(13));
        p.drawEllipse(QPointF(cx, cy + 11), 5, 5); // the dial
        break;
    }
    // The tick ends at (cx + 21, cy - 20), past the box's top right corner at (cx + 15, cy - 17),
    // so it breaks out of the box.
    case 14: { // tick in a box
        p.setPen(WhitePen(4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(cx - 19, cy - 17, 34, 34), 4, 4);
        p.setPen(WhitePen(7));
        p.drawPolyline(QPolygonF({QPointF(cx - 11, cy), QPointF(cx - 2, cy + 9),
                                  QPointF(cx + 21, cy - 20)}));
        break;
    }
    default:
        break;
    }
}

// Cleared to transparent first, so the margins and the rounded corners stay see-through; the
// square is drawn before the symbol that sits on it.
QImage DrawIcon(int group) {
    QImage image(kHeaderIconWidth, kHeaderIconHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSquare(p, group);
    DrawSymbol(p, group);
    return image;
}

} // namespace

const QImage& HeaderIconImage(int group) {
    // Built once on the first call; slot 0 stays null, so a group number is its own index.
    static const std::array<QImage, kHeaderIconCount + 1> icons = [] {
        std::array<QImage, kHeaderIconCount + 1> made;
        for (int i = 1; i <= kHeaderIconCount; ++i)
            made[static_cast<std::size_t>(i)] = DrawIcon(i);
        return made;
    }();
    static const QImage none;
    // Numbers outside 1 to 14 get the shared null image and never index the array.
    if (group < 1 || group > kHeaderIconCount)
        return none;
    return icons[static_cast<std::size_t>(group)];
}

} // namespace qx3
