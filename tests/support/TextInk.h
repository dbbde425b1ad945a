#pragma once
// How dark a text is as Qt draws it: the darkness of every pixel of the text drawn black on
// white, summed, in pixels of full black. A bold face takes some half as much ink again as its
// regular; one drawn no darker than the regular does not read as bold.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

namespace qx3::test {

// The least ink of a bold text over the same text in regular that reads as bold.
inline constexpr double kBoldInkRatio = 1.25;

inline double TextInk(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 2 * metrics.height(), 3 * metrics.height(),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(metrics.height(), metrics.height() + metrics.ascent()), text);
    }
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(line[x]);
    }
    return ink / 255;
}

// The ink of the text in `font` over its ink in the same font not bold.
inline double InkOverRegular(const QFont& font, const QString& text) {
    QFont regular = font;
    regular.setBold(false);
    return TextInk(font, text) / TextInk(regular, text);
}

} // namespace qx3::test
