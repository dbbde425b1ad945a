#include "oCustomButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "DevicePixels.h"
#include "Fonts.h"
#include "Units.h"

namespace qx3 {
namespace {

constexpr std::uint32_t kRestBorder = 0x999999;
constexpr std::uint32_t kActiveBorder = 0x000000;
constexpr std::uint32_t kCaptionColour = 0xFFFFFF;
constexpr int kCaptionMarginTwips = 45;

} // namespace

int SkinTileWidthTwips() { return kSkinWidth * kTwipsPerPixel; }

int SkinTileCount(int widthTwips) { return std::max(widthTwips, 0) / SkinTileWidthTwips() + 2; }

int SkinSourceOffsetTwips(int heightTwips) {
    const int twice = kSkinHeight * kTwipsPerPixel - heightTwips;
    // Half of an odd difference goes to the even neighbour.
    const int half = twice / 2;
    if (twice % 2 == 0)
        return half;
    const int other = twice > 0 ? half + 1 : half - 1;
    return half % 2 == 0 ? half : other;
}

void PaintSkin(QPainter& painter, ButtonSkin skin, QSize size) {
    const QImage& image = ButtonSkinImage(skin);
    const int offset = TwipsToPixels(SkinSourceOffsetTwips(size.height() * kTwipsPerPixel));
    const int tiles = SkinTileCount(size.width() * kTwipsPerPixel);
    for (int i = 0; i < tiles; ++i)
        painter.drawImage(QPoint(i * kSkinWidth, 0), image,
                          QRect(0, offset, kSkinWidth, kSkinHeight));
}

oCustomButton::oCustomButton(QWidget* parent) : oCustomButton(QStringLiteral("Caption"), parent) {}

oCustomButton::oCustomButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setFont(TahomaFont(8.25));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    SetCaption(caption);
    connect(this, &QAbstractButton::clicked, this, &oCustomButton::Click);
}

void oCustomButton::SetCaption(const QString& caption) {
    setText(caption); // also takes the access key after "&"
    update();
}

void oCustomButton::SetDefault(bool isDefault) {
    isDefault_ = isDefault;
    update();
}

ButtonSkin oCustomButton::Face() const {
    if (!isEnabled())
        return ButtonSkin::Disabled;
    if (isDown())
        return ButtonSkin::Pressed;
    if (hovered_ || hasFocus())
        return ButtonSkin::Over;
    if (isDefault_)
        return ButtonSkin::Default;
    return ButtonSkin::Up;
}

QColor oCustomButton::BorderColour() const {
    const bool active = isEnabled() && (hovered_ || hasFocus());
    return ColourFromBGR(active ? kActiveBorder : kRestBorder);
}

QRect oCustomButton::CaptionRect() const {
    const int margin = TwipsToPixels(kCaptionMarginTwips);
    return {margin, 0, std::max(width() - 2 * margin, 0), height()};
}

int oCustomButton::OneLineWidth() const {
    // A pixel to spare: the layout rounds fractional advances that the metrics may not.
    const QRect unbounded(0, 0, QWIDGETSIZE_MAX, height());
    const int caption =
        fontMetrics().boundingRect(unbounded, Qt::TextShowMnemonic, text()).width() + 1;
    return caption + 2 * TwipsToPixels(kCaptionMarginTwips);
}

QSize oCustomButton::sizeHint() const { return {TwipsToPixels(1095), TwipsToPixels(495)}; }

void oCustomButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintSkin(p, Face(), size());

    // The caption wraps inside the margins and is centred both ways.
    p.setPen(ColourFromBGR(kCaptionColour));
    p.setFont(font());
    p.drawText(CaptionRect(), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());

    // The border, and the focus rectangle just inside it.
    const DevicePixels pixels(p);
    const QRect all = pixels.Of(rect());
    const int line = pixels.Count(1);
    pixels.Ring(all, BorderColour(), line);
    if (hasFocus())
        pixels.Ring(all.adjusted(line, line, -line, -line), ColourFromBGR(kCaptionColour), line);
}

void oCustomButton::enterEvent(QEnterEvent* event) {
    if (isEnabled()) {
        hovered_ = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void oCustomButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void oCustomButton::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused button, whichever button is the window's default.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (isEnabled())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void oCustomButton::mouseReleaseEvent(QMouseEvent* event) {
    // The focus is the window's, not the desktop's: a window the desktop has not yet activated
    // still knows which control the press gave it to.
    // A button no longer down only ends the press in the base: no click.
    if (event->button() == Qt::LeftButton && isDown() && window()->focusWidget() != this)
        setDown(false);
    QAbstractButton::mouseReleaseEvent(event);
}

void oCustomButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        hovered_ = false;
    QAbstractButton::changeEvent(event);
}

} // namespace qx3
