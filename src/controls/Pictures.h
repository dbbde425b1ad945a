#pragma once
// The pictures of the skinned controls, drawn in code: the button skins, the header band's
// background and its icons. Each is made once and kept.
#include <QImage>

namespace qx3 {

// The faces of the skinned button. Each skin is a 24 x 75 pixel vertical gradient tiled across
// the button. The tab bar's tabs share them and add the bright purple face of the selected tab.
enum class ButtonSkin { Up, Over, Pressed, Disabled, Default, Selected };

constexpr int kSkinWidth = 24;
constexpr int kSkinHeight = 75;

const QImage& ButtonSkinImage(ButtonSkin skin);

// The header band's background: 2500 x 80 pixels, dark plum shading to lighter purple, with a
// thin light line along its bottom edge.
constexpr int kHeaderBackgroundWidth = 2500;
constexpr int kHeaderHeight = 80;
const QImage& HeaderBackgroundImage();

// The header's icons, 90 x 75 pixels, numbered 1 to 14; any other number has no picture (a
// null image).
constexpr int kHeaderIconWidth = 90;
constexpr int kHeaderIconHeight = 75;
constexpr int kHeaderIconCount = 14;
const QImage& HeaderIconImage(int group);

} // namespace qx3
