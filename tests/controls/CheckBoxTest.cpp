#include <QCheckBox>

#include <gtest/gtest.h>

#include "BoxFixture.h"
#include "Units.h"
#include "oCheckBox.h"

namespace qx3 {
namespace {

TEST(CheckBoxTest, ClickReportsEveryChangeAndNothingElse) {
    oCheckBox box;
    std::vector<bool> clicks;
    QObject::connect(&box, &oCheckBox::Click, [&clicks](bool value) { clicks.push_back(value); });
    box.SetChecked(true);
    box.SetChecked(true);
    EXPECT_EQ(clicks, std::vector<bool>{true});
    QTest::mouseClick(box.TickBox(), Qt::LeftButton);
    EXPECT_EQ(clicks, (std::vector<bool>{true, false}));
    EXPECT_FALSE(box.Checked());
    box.SetEnabled(false);
    EXPECT_FALSE(box.Enabled());
    EXPECT_FALSE(box.TickBox()->isEnabled());
}

TEST(CheckBoxTest, FrameTurnsBlueWithTheFocusAndHugsTheTickBox) {
    test::ActiveWindow window;
    auto* box = window.Add(new oCheckBox);
    window.Show();
    EXPECT_EQ(box->FrameColour(), ColourFromBGR(oCheckBox::kRestColour));
    box->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(box->TickBox()->hasFocus());
    EXPECT_EQ(box->FrameColour(), ColourFromBGR(oCheckBox::kFocusColour));
    window.LeaveTo();
    EXPECT_EQ(box->FrameColour(), ColourFromBGR(oCheckBox::kRestColour));
    box->resize(200, 80);
    const int side = TwipsToPixels(200);
    EXPECT_EQ(box->size(), QSize(side + 2, side + 2));
    EXPECT_EQ(box->TickBox()->pos(), QPoint(1, 1));
}

} // namespace
} // namespace qx3
