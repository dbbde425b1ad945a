/*
 * Tests oHeaderBar's layout and content. The header keeps a fixed height, and its captions end 120
 * twips from the right edge, with shadows offset by one pixel. Each caption setter updates its
 * shadow. The icon group chooses a picture, and 0 or an out-of-range group hides it. The tests
 * also check the icon and background images themselves. Captions too wide to fit beside the icon
 * shrink their font, and the shadows follow that font.
 */
#include <QFontMetricsF>
#include <QLabel>

#include <gtest/gtest.h>

#include "Pictures.h"
#include "TextInk.h"
#include "Units.h"
#include "oHeaderBar.h"

namespace qx3 {
namespace {

QLabel* Child(const oHeaderBar& header, const char* name) {
    // Finds a label by object name; it returns null when no child has that name.
    return header.findChild<QLabel*>(QString::fromLatin1(name));
}

TEST(HeaderBarTest, IsAlways80PixelsHigh) {
    oHeaderBar header;
    header.resize(441, TwipsToPixels(3000));
    header.show();
    // Although 3000 twips were asked for, the height stays 80 pixels, which is 1200 twips at
    // kTwipsPerPixel each.
    EXPECT_EQ(header.height() * kTwipsPerPixel, 1200);
}

TEST(HeaderBarTest, TextsEnd120TwipsFromTheRightWithShadowsOffsetByOnePixel) {
    oHeaderBar header;
    header.resize(TwipsToPixels(6615), 80);
    header.show(); // a hidden widget is laid out when shown
    struct Span {
        const char* label;
        int left, right, top;
    };
    // The width is 6615 twips, so the captions end at 6615 - 120 = 6495; the shadows are one pixel
    // (15 twips) further right and further down.
    const Span spans[] = {{"lblCaption", 120, 6495, 120},
                          {"lblCaptionShadow", 135, 6510, 135},
                          {"lblSubCaption", 120, 6495, 705},
                          {"lblSubCaptionShadow", 135, 6510, 720}};
    for (const Span& s : spans) {
        const QRect g = Child(header, s.label)->geometry();
        EXPECT_EQ(g.left() * kTwipsPerPixel, s.left) << s.label;
        EXPECT_EQ((g.left() + g.width()) * kTwipsPerPixel, s.right) << s.label;
        EXPECT_EQ(g.top() * kTwipsPerPixel, s.top) << s.label;
    }
}

TEST(HeaderBarTest, CaptionsReachTheirShadows) {
    oHeaderBar header;
    header.SetCaption(QStringLiteral("Delete?"));
    header.SetSubCaption(QStringLiteral("C:/claims/a.qx3"));
    EXPECT_EQ(Child(header, "lblCaptionShadow")->text(), QStringLiteral("Delete?"));
    EXPECT_EQ(Child(header, "lblSubCaptionShadow")->text(), QStringLiteral("C:/claims/a.qx3"));
    // Clearing the caption clears its shadow too and leaves the sub-caption untouched.
    header.SetCaption(QString());
    EXPECT_EQ(header.Caption(), QString());
    EXPECT_EQ(Child(header, "lblCaptionShadow")->text(), QString());
    EXPECT_EQ(header.SubCaption(), QStringLiteral("C:/claims/a.qx3"));
}

TEST(HeaderBarTest, IconGroupShowsItsPictureAndZeroOrAnUnknownNumberNone) {
    oHeaderBar header;
    QLabel* icon = Child(header, "pctIcon");
    EXPECT_TRUE(icon->isHidden()) << "a new header shows no icon";
    struct Case {
        int group;
        bool shown;
    };
    // Groups 1 to 14 show a picture; 0, 15 and -1 hide it, and 4 after 0 shows again. IconGroup
    // returns the set value even when no icon is shown.
    for (const Case& c : {Case{4, true}, Case{0, false}, Case{4, true}, Case{14, true},
                          Case{15, false}, Case{-1, false}, Case{1, true}}) {
        header.SetIconGroup(c.group);
        EXPECT_EQ(header.IconGroup(), c.group);
        EXPECT_EQ(!icon->isHidden(), c.shown) << c.group;
        if (c.shown) {
            // Both images are converted to one pixel format so the comparison is about pixels, not
            // storage format.
            EXPECT_EQ(icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                      HeaderIconImage(c.group).convertToFormat(QImage::Format_ARGB32))
                << c.group;
            EXPECT_EQ(icon->pos(), QPoint(0, 0));
        }
    }
}

TEST(HeaderBarTest, FourteenDistinctIconsAndTheMessageColoursInTheirPlaces) {
    for (int group = 1; group <= kHeaderIconCount; ++group) {
        const QImage& icon = HeaderIconImage(group);
        EXPECT_EQ(icon.size(), QSize(kHeaderIconWidth, kHeaderIconHeight)) << group;
        // Every icon must differ from every icon before it, so no two groups share a picture;
        // group 0 has a null image.
        for (int other = 1; other < group; ++other)
            EXPECT_NE(icon, HeaderIconImage(other)) << group << " and " << other;
    }
    EXPECT_TRUE(HeaderIconImage(0).isNull());

    // A point of the square just inside its left edge, away from the symbol.
    auto squareColour = [](int group) { return HeaderIconImage(group).pixelColor(20, 37); };
    const QColor red = squareColour(2), green = squareColour(3), orange = squareColour(4);
    EXPECT_TRUE(red.red() > 150 && red.green() < 90 && red.blue() < 90) << red.name().toStdString();
    EXPECT_TRUE(green.green() > 120 && green.red() < 90 && green.blue() < 90)
        << green.name().toStdString();
    EXPECT_TRUE(orange.red() > 200 && orange.green() > 100 && orange.green() < 180 &&
                orange.blue() < 80)
        << orange.name().toStdString();
}

TEST(HeaderBarTest, BackgroundShadesFromDarkToLightPurple) {
    const QImage& band = HeaderBackgroundImage();
    EXPECT_EQ(band.size(), QSize(2500, 80));
    const QColor left = band.pixelColor(0, 40), right = band.pixelColor(2499, 40);
    EXPECT_LT(left.lightness(), right.lightness());
    // Row 79, the bottom edge, must be lighter than row 70 at the same column.
    EXPECT_GT(band.pixelColor(100, 79).lightness(), band.pixelColor(100, 70).lightness())
        << "a light line along the bottom edge";
}

TEST(HeaderBarTest, TextTooWideBesideTheIconShrinksAndAShortOneKeepsItsSize) {
    oHeaderBar header;
    header.resize(TwipsToPixels(6615), 80);
    header.show();
    header.SetIconGroup(5);
    QLabel* caption = Child(header, "lblCaption");
    QLabel* subCaption = Child(header, "lblSubCaption");
    // The free width is the caption's outer right edge minus the icon's width.
    const int free = caption->geometry().right() + 1 - Child(header, "pctIcon")->width();
    const QString longCaption = QStringLiteral("Counsel Outstanding Claims");
    const QString longPath = QStringLiteral("/home/someone/claims/2026/a long folder name "
                                            "/client/claim.qx3");
    header.SetCaption(longCaption);
    header.SetSubCaption(longPath);
    EXPECT_LE(QFontMetricsF(caption->font()).horizontalAdvance(longCaption), free);
    // 21.75 points is the caption's normal size; a caption too wide to fit must be drawn smaller,
    // and its shadow must use the same font.
    EXPECT_LT(caption->font().pointSizeF(), 21.75);
    EXPECT_EQ(Child(header, "lblCaptionShadow")->font(), caption->font());
    EXPECT_LE(QFontMetricsF(subCaption->font()).horizontalAdvance(longPath), free);
    EXPECT_EQ(Child(header, "lblSubCaptionShadow")->font(), subCaption->font());

    header.SetCaption(QStringLiteral("Form Setup"));
    header.SetSubCaption(QStringLiteral("C:/a.qx3"));
    // Short texts keep the normal sizes, 21.75 and 9 points, so shrinking is not left over from
    // the earlier long texts.
    EXPECT_DOUBLE_EQ(caption->font().pointSizeF(), 21.75);
    EXPECT_DOUBLE_EQ(subCaption->font().pointSizeF(), 9);
}

TEST(HeaderBarTest, TheCaptionLooksBold) {
    oHeaderBar header;
    header.resize(TwipsToPixels(6615), 80);
    header.show();
    header.SetCaption(QStringLiteral("Schedule of Time"));
    for (const char* name : {"lblCaption", "lblCaptionShadow"}) {
        const QLabel* label = Child(header, name);
        EXPECT_GE(test::InkOverRegular(label->font(), label->text()), test::kBoldInkRatio) << name;
    }
}

} // namespace
} // namespace qx3
