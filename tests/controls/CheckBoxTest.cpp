#include <QCheckBox>

#include <gtest/gtest.h>

#include <functional>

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
}

// Whatever size a host asks for, the control snaps back to one pixel round its tick box, and a
// layout then places it as that size.
TEST(CheckBoxTest, AHostCannotMakeTheControlLarger) {
    struct Case {
        const char* how;
        std::function<void(QWidget&)> ask;
    };
    const Case cases[] = {
        {"resize", [](QWidget& w) { w.resize(200, 80); }},
        {"fixed size", [](QWidget& w) { w.setFixedSize(21, 21); }},
        {"minimum size", [](QWidget& w) { w.setMinimumSize(30, 25); }},
        {"geometry", [](QWidget& w) { w.setGeometry(3, 4, 40, 40); }},
    };
    const int own = TwipsToPixels(200) + 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        test::ActiveWindow window;
        auto* box = window.Add(new oCheckBox);
        window.Show();
        c.ask(*box);
        QCoreApplication::sendPostedEvents(); // the layout's own pass
        EXPECT_EQ(box->size(), QSize(own, own));
        EXPECT_EQ(box->minimumSize(), QSize(own, own));
        EXPECT_EQ(box->maximumSize(), QSize(own, own));
        EXPECT_EQ(box->TickBox()->pos(), QPoint(1, 1));
    }
}

// The tick box is drawn whole and plain at its 200 twips: a dark square on white on all four
// sides, just inside the frame, and a dark tick inside once ticked.
TEST(CheckBoxTest, TheTickBoxShowsADarkSquareOnEverySideAndItsTick) {
    oCheckBox box;
    const auto dark = [](QRgb pixel) { return qGray(pixel) < 110; };
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "clear");
        box.SetChecked(ticked);
        const QImage face = box.grab().toImage().copy(box.TickBox()->geometry());
        const int last = face.width() - 1;
        const int mid = face.width() / 2;
        EXPECT_EQ(face.size(), QSize(TwipsToPixels(200), TwipsToPixels(200)));
        for (const QPoint edge :
             {QPoint(0, mid), QPoint(last, mid), QPoint(mid, 0), QPoint(mid, last)})
            EXPECT_TRUE(dark(face.pixel(edge))) << edge.x() << "," << edge.y();
        bool tickShown = false;
        for (int y = 2; y < last - 1; ++y)
            for (int x = 2; x < last - 1; ++x)
                tickShown = tickShown || dark(face.pixel(x, y));
        EXPECT_EQ(tickShown, ticked);
    }
}

} // namespace
} // namespace qx3
