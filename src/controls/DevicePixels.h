#pragma once
// Borders in whole device pixels. At a fractional display scale (125%, 150%) a widget's edges fall
// between the screen's pixels: a widget gets the pixels whose centres lie inside it, and a line
// stroked along its logical edge may round to a pixel that is not its own and be cut off. These
// helpers find the pixels a widget really has and draw its borders inside them.
#include <QBrush>
#include <QMargins>
#include <QRect>
#include <QTransform>

class QPainter;

namespace qx3 {

class DevicePixels {
public:
    explicit DevicePixels(QPainter& painter);

    // The device pixels that a fill of `logical` (in the painter's coordinates) covers: each edge
    // rounded as the painter rounds a fill, so a widget's rect() gives the pixels it owns.
    QRect Of(const QRectF& logical) const;
    // A length of `logical` pixels in whole device pixels: rounded down, never below one.
    int Count(qreal logical) const;

    // Fills the device pixels `pixels`.
    void Fill(const QRect& pixels, const QBrush& brush) const;
    // Fills a ring along the inside of `pixels`, each side `widths` device pixels wide.
    void Ring(const QRect& pixels, const QBrush& brush, const QMargins& widths) const;
    void Ring(const QRect& pixels, const QBrush& brush, int width) const {
        Ring(pixels, brush, QMargins(width, width, width, width));
    }

private:
    QPainter& painter_;
    QTransform toDevice_;
    QTransform toLogical_;
};

// A border of `colour`, `width` logical pixels wide, along the inside of `logical`.
void PaintBorder(QPainter& painter, const QRectF& logical, const QColor& colour, qreal width = 1);

} // namespace qx3
