/*
 * Tests oFrame: a caption label with a shadow label one pixel right of and below it, and an
 * optional expand/collapse glyph. Showing the glyph pushes both labels right and raises Resize,
 * and the glyph's image follows the expanded state. A click on the caption raises Click and then
 * LabelClick, while a click elsewhere raises only Click. The caption colour can be set, but the
 * shadow keeps its own colour.
 */
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "Units.h"
#include "oFrame.h"

namespace qx3 {
namespace {

TEST(FrameTest, CaptionShownWithSpacesAndReadBackTrimmed) {
    oFrame frame;
    frame.SetCaption("Client Details");
    // The shown text is padded with one space on each side, and Caption() reads it back trimmed,
    // which also drops spaces the caller typed.
    EXPECT_EQ(frame.CaptionLabel()->text(), " Client Details ");
    EXPECT_EQ(frame.ShadowLabel()->text(), " Client Details ");
    EXPECT_EQ(frame.Caption(), "Client Details");
    frame.SetCaption("  Notes");
    EXPECT_EQ(frame.Caption(), "Notes");
    frame.SetCaption("");
    EXPECT_EQ(frame.CaptionLabel()->text(), "  ");
    EXPECT_EQ(frame.Caption(), "");
}

TEST(FrameTest, GlyphMovesTheCaptionAndRaisesResize) {
    oFrame frame;
    EXPECT_EQ(frame.CaptionLabel()->pos(), QPoint(3, 2));
    // The shadow sits one pixel right of and below the caption's (3, 2).
    EXPECT_EQ(frame.ShadowLabel()->pos(), QPoint(4, 3));
    int resizes = 0;
    QObject::connect(&frame, &oFrame::Resize, [&] { ++resizes; });
    frame.SetShowExpandCollapseIcon(true);
    EXPECT_EQ(resizes, 1);
    EXPECT_TRUE(frame.ShowExpandCollapseIcon());
    // With the glyph shown, the caption starts 250 twips in, converted to pixels, and the shadow
    // one pixel further right.
    EXPECT_EQ(frame.CaptionLabel()->x(), TwipsToPixels(250));
    EXPECT_EQ(frame.ShadowLabel()->x(), TwipsToPixels(250) + 1);
    EXPECT_FALSE(frame.Glyph()->isHidden());
    frame.SetShowExpandCollapseIcon(false);
    EXPECT_TRUE(frame.Glyph()->isHidden());
    EXPECT_EQ(frame.CaptionLabel()->x(), 3);
}

TEST(FrameTest, ExpandedSwapsTheGlyphImage) {
    oFrame frame;
    EXPECT_FALSE(frame.GlyphShowsExpanded());
    // The closed image is captured first so the expanded image can be compared against it.
    const QImage closedImage = frame.Glyph()->pixmap().toImage();
    frame.SetExpanded(true);
    EXPECT_TRUE(frame.GlyphShowsExpanded());
    EXPECT_NE(frame.Glyph()->pixmap().toImage(), closedImage);
}

TEST(FrameTest, CaptionClickRaisesClickThenLabelClick) {
    oFrame frame;
    frame.resize(200, 100);
    frame.SetCaption("Client Details");
    frame.show();
    QStringList events;
    QObject::connect(&frame, &oFrame::Click, [&] { events << "Click"; });
    QObject::connect(&frame, &oFrame::LabelClick, [&] { events << "LabelClick"; });
    QTest::mouseClick(&frame, Qt::LeftButton, {}, frame.CaptionLabel()->geometry().center());
    EXPECT_EQ(events, (QStringList{"Click", "LabelClick"}));
    events.clear();
    // A point well away from the caption label must raise only Click.
    QTest::mouseClick(&frame, Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_EQ(events, QStringList{"Click"});
}

TEST(FrameTest, ColoursDefaultAndSet) {
    oFrame frame;
    EXPECT_EQ(frame.BackColour(), 0xFFFFFFu);
    EXPECT_EQ(frame.CaptionColour(), kAccentColour);
    frame.SetCaptionColour(0x666666);
    // Colours are given as BGR integers; setting the caption colour leaves the shadow's colour
    // unchanged.
    EXPECT_EQ(frame.CaptionLabel()->palette().color(QPalette::WindowText), ColourFromBGR(0x666666));
    EXPECT_EQ(frame.ShadowLabel()->palette().color(QPalette::WindowText), ColourFromBGR(0xEEEEEE));
}

} // namespace
} // namespace qx3
