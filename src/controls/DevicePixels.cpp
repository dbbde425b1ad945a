#include "DevicePixels.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qx3 {

DevicePixels::DevicePixels(QPainter& painter)
    : painter_(painter), toDevice_(painter.deviceTransform()),
      toLogical_(painter.deviceTransform().inverted()) {}

QRect DevicePixels::Of(const QRectF& logical) const {
    // The raster painter fills from the rounded left and top edges up to the rounded right and
    // bottom ones; a widget's own pixels are exactly those a fill of its rect() covers.
    const QRectF device = toDevice_.mapRect(logical);
    const int left = qRound(device.left()), right = qRound(device.right());
    const int top = qRound(device.top()), bottom = qRound(device.bottom());
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

int DevicePixels::Count(qreal logical) const {
    if (logical <= 0)
        return 0;
    // A hair over, so that a length the scale makes whole is not rounded down by its last bit.
    const qreal device = logical * std::abs(toDevice_.m11());
    return std::max(1, static_cast<int>(std::floor(device + 1e-6)));
}

void DevicePixels::Fill(const QRect& pixels, const QBrush& brush) const {
    if (pixels.isEmpty())
        return;
    // Whole device pixels mapped back: the fill rounds each edge to the same whole pixel.
    painter_.fillRect(toLogical_.mapRect(QRectF(pixels)), brush);
}

void DevicePixels::Ring(const QRect& pixels, const QBrush& brush, const QMargins& widths) const {
    const int w = pixels.width(), h = pixels.height();
    const int left = std::min(widths.left(), w), right = std::min(widths.right(), w);
    const int top = std::min(widths.top(), h), bottom = std::min(widths.bottom(), h);
    Fill(QRect(pixels.left(), pixels.top(), w, top), brush);
    Fill(QRect(pixels.left(), pixels.top() + h - bottom, w, bottom), brush);
    Fill(QRect(pixels.left(), pixels.top(), left, h), brush);
    Fill(QRect(pixels.left() + w - right, pixels.top(), right, h), brush);
}

void PaintBorder(QPainter& painter, const QRectF& logical, const QColor& colour, qreal width) {
    const DevicePixels pixels(painter);
    pixels.Ring(pixels.Of(logical), colour, pixels.Count(width));
}

} // namespace qx3
