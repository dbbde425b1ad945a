/*
 * Paints the button skins and the header band in code, each once on first use, and hands out
 * references to the kept images. Each skin is a vertical two-colour gradient with a one-pixel
 * highlight row; the band is a horizontal four-stop gradient with two light lines along its
 * bottom.
 */
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainter>

#include <array>

namespace qx3 {
namespace {

struct Gradient {
    QColor top;
    QColor bottom;
    QColor highlight; // the first row, a soft edge of light along the top
};

// Pressed lightens from top to bottom where Over darkens.
Gradient GradientOf(ButtonSkin skin) {
    switch (skin) {
    case ButtonSkin::Up:
        return {QColor(0x1E, 0x1E, 0x1E), QColor(0x4C, 0x4C, 0x4C), QColor(0x60, 0x60, 0x60)};
    case ButtonSkin::Over:
        return {QColor(0x9A, 0x3E, 0x97), QColor(0x5C, 0x0C, 0x5A), QColor(0xC0, 0x7C, 0xBE)};
    case ButtonSkin::Pressed:
        return {QColor(0x46, 0x08, 0x45), QColor(0x7A, 0x1E, 0x77), QColor(0x38, 0x06, 0x37)};
    case ButtonSkin::Disabled:
        return {QColor(0xCF, 0xCF, 0xCF), QColor(0xAE, 0xAE, 0xAE), QColor(0xE4, 0xE4, 0xE4)};
    case ButtonSkin::Default:
        return {QColor(0x26, 0x16, 0x27), QColor(0x52, 0x2A, 0x53), QColor(0x7A, 0x4A, 0x7B)};
    case ButtonSkin::Selected:
        return {QColor(0xC4, 0x4C, 0xC0), QColor(0x8E, 0x1E, 0x8A), QColor(0xE2, 0x9C, 0xDE)};
    }
    return {};
}

QImage DrawSkin(ButtonSkin skin) {
    const Gradient g = GradientOf(skin);
    // The image is not cleared first: the gradient covers every pixel, then the top row is redrawn
    // in the highlight.
    QImage image(kSkinWidth, kSkinHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient fill(0, 0, 0, kSkinHeight);
    fill.setColorAt(0, g.top);
    fill.setColorAt(1, g.bottom);
    p.fillRect(image.rect(), fill);
    p.setPen(g.highlight);
    p.drawLine(0, 0, kSkinWidth - 1, 0);
    return image;
}

QImage DrawHeaderBackground() {
    QImage image(kHeaderBackgroundWidth, kHeaderHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // Most windows are a few hundred pixels wide, so the shading happens mostly in the first
    // quarter and the rest stays a light purple.
    QLinearGradient fill(0, 0, kHeaderBackgroundWidth, 0);
    // Stops at 0, 12% and 35% of 2500 pixels (0, 300 and 875) keep all the dark shading within the
    // first 875 pixels.
    fill.setColorAt(0.0, QColor(0x2E, 0x06, 0x30));
    fill.setColorAt(0.12, QColor(0x5A, 0x16, 0x5C));
    fill.setColorAt(0.35, QColor(0x8C, 0x42, 0x8E));
    fill.setColorAt(1.0, QColor(0xB0, 0x6C, 0xB2));
    p.fillRect(image.rect(), fill);
    // The bottom two rows are a muted line above a near-white one.
    p.setPen(QColor(0xB8, 0x8C, 0xBA));
    p.drawLine(0, kHeaderHeight - 2, kHeaderBackgroundWidth - 1, kHeaderHeight - 2);
    p.setPen(QColor(0xEE, 0xDD, 0xEE));
    p.drawLine(0, kHeaderHeight - 1, kHeaderBackgroundWidth - 1, kHeaderHeight - 1);
    return image;
}

} // namespace

const QImage& ButtonSkinImage(ButtonSkin skin) {
    // Indexed by the enum's value, so this list must stay in the enum's order, one image per skin.
    static const std::array<QImage, 6> skins = {
        DrawSkin(ButtonSkin::Up),      DrawSkin(ButtonSkin::Over),
        DrawSkin(ButtonSkin::Pressed), DrawSkin(ButtonSkin::Disabled),
        DrawSkin(ButtonSkin::Default), DrawSkin(ButtonSkin::Selected)};
    return skins[static_cast<std::size_t>(skin)];
}

const QImage& HeaderBackgroundImage() {
    // Painted on the first call and kept from then on.
    static const QImage image = DrawHeaderBackground();
    return image;
}

} // namespace qx3
