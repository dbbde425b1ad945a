/*
 * Tests oLeftRightButton, a pair of oCustomButtons that share its width. SplitLeftRight gives the
 * left button half the width rounded down, and the right button the rest. The captions must stay
 * on one line at the width the editors use, with either of two fonts. Caption and enabled
 * properties reach only their own button, and a disabled side raises no click signal.
 */
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "oCustomButton.h"
#include "oLeftRightButton.h"

namespace qx3 {
namespace {

TEST(LeftRightButtonTest, TheLeftHalfIsRoundedDownAndTheRightTakesTheRest) {
    struct Case {
        int inner, left, right;
    };
    // 2001 splits into 1000 and 1001; 1 into 0 and 1; 0 into 0 and 0.
    for (const Case& c : {Case{2001, 1000, 1001}, Case{2000, 1000, 1000}, Case{1, 0, 1},
                          Case{0, 0, 0}})
        EXPECT_EQ(SplitLeftRight(c.inner), std::make_pair(c.left, c.right)) << c.inner;

    oLeftRightButton switcher;
    switcher.resize(135, 33);
    switcher.show();
    // 135 pixels split into 67 on the left and 68 on the right.
    EXPECT_EQ(switcher.LeftButton()->geometry(), QRect(0, 0, 67, 33));
    EXPECT_EQ(switcher.RightButton()->geometry(), QRect(67, 0, 68, 33));
}

// The section editors give the switcher 105 pixels; with the installed stand-in font and with
// the wider last-resort one, each caption must still show on one line.
TEST(LeftRightButtonTest, EachCaptionFitsItsButtonOnOneLineAtTheEditorsWidth) {
    QFont wider(QStringLiteral("DejaVu Sans"));
    wider.setPointSizeF(8.25);
    // The first pass keeps the installed font; the second sets the wider font on both buttons
    // before the captions and width are applied.
    for (const bool fallback : {false, true}) {
        SCOPED_TRACE(fallback ? "DejaVu Sans" : "installed");
        oLeftRightButton switcher;
        if (fallback) {
            switcher.LeftButton()->setFont(wider);
            switcher.RightButton()->setFont(wider);
        }
        switcher.SetLeftCaption(QStringLiteral("<< Prev"));
        switcher.SetRightCaption(QStringLiteral("Next >>"));
        switcher.setGeometry(8, 8, 105, 33);
        switcher.show();
        for (oCustomButton* button : {switcher.LeftButton(), switcher.RightButton()}) {
            const QFontMetrics metrics(button->font());
            // A word-wrapped bounding rectangle only one line high shows that the caption did not
            // wrap.
            const QRect drawn = metrics.boundingRect(
                button->CaptionRect(), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                button->Caption());
            EXPECT_LE(metrics.horizontalAdvance(button->Caption()), button->CaptionRect().width())
                << button->Caption().toStdString();
            EXPECT_EQ(drawn.height(), metrics.height()) << button->Caption().toStdString();
        }
    }
}

TEST(LeftRightButtonTest, PropertiesPassThroughToTheirOwnButtonOnly) {
    oLeftRightButton switcher;
    // A new switcher has "<<" and ">>" captions and both sides enabled.
    EXPECT_EQ(switcher.LeftCaption(), QStringLiteral("<<"));
    EXPECT_EQ(switcher.RightCaption(), QStringLiteral(">>"));
    EXPECT_TRUE(switcher.LeftEnabled());
    EXPECT_TRUE(switcher.RightEnabled());
    switcher.SetLeftCaption(QStringLiteral("<< Prev"));
    EXPECT_EQ(switcher.LeftButton()->Caption(), QStringLiteral("<< Prev"));
    EXPECT_EQ(switcher.RightCaption(), QStringLiteral(">>"));
    switcher.SetRightEnabled(false);
    EXPECT_FALSE(switcher.RightButton()->isEnabled());
    EXPECT_TRUE(switcher.LeftEnabled());
}

TEST(LeftRightButtonTest, ADisabledSideRaisesNothingAndTheOtherStillClicks) {
    oLeftRightButton switcher;
    switcher.resize(160, 33);
    switcher.show();
    // QSignalSpy counts each signal; the disabled left side must raise none while the right still
    // raises one.
    QSignalSpy left(&switcher, &oLeftRightButton::LeftClick);
    QSignalSpy right(&switcher, &oLeftRightButton::RightClick);
    switcher.SetLeftEnabled(false);
    QTest::mouseClick(switcher.LeftButton(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(switcher.RightButton(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(left.count(), 0);
    EXPECT_EQ(right.count(), 1);
}

} // namespace
} // namespace qx3
