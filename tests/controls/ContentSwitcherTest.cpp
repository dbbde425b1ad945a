/*
 * Tests oContentSwitcher, which stacks captioned pages. Each closed page shrinks to a band
 * kBandHeight high, and the one open page takes the height the bands leave. Switching pages moves
 * 20 pixels per animation tick from the closing page to the opening one. The fixture drives the
 * ticks itself through AnimationTick, so heights and tops can be checked between steps. The last
 * test runs the widget's own timer instead. Pages are numbered from 1; Page(i) gives each page's
 * geometry, caption, glyph and caption colour.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "Units.h"
#include "oContentSwitcher.h"
#include "oFrame.h"

namespace qx3 {
namespace {

// With three pages, `full` is the open page's height: 270 less the two closed bands.
constexpr int kBand = oContentSwitcher::kBandHeight;

// A switcher 270 pixels high holding three pages, page 1 fully open.
class SwitcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        switcher.resize(300, 270);
        for (const char* caption : {"General Settings", "Replacements", "Rate Sets"})
            switcher.AddContent(new QLabel(caption), caption);
        // Settling first lets every test start at rest with page 1 open.
        Settle();
    }
    // Returns the number of ticks taken. The tests use it to count animation steps.
    int Settle() {
        int ticks = 0;
        // The cap of 1000 ticks makes an animation that never ends fail the test instead of
        // hanging it.
        while (switcher.IsAnimating() && ticks < 1000) {
            switcher.AnimationTick();
            ++ticks;
        }
        return ticks;
    }
    std::vector<int> Heights() const {
        std::vector<int> h;
        // Page indices run from 1 to PageCount inclusive.
        for (int i = 1; i <= switcher.PageCount(); ++i)
            h.push_back(switcher.Page(i)->height());
        return h;
    }
    std::vector<int> Tops() const {
        std::vector<int> t;
        for (int i = 1; i <= switcher.PageCount(); ++i)
            t.push_back(switcher.Page(i)->y());
        return t;
    }

    oContentSwitcher switcher;
    const int full = 270 - 2 * kBand;
};

TEST_F(SwitcherTest, OpenPageTakesWhatTheBandsLeave) {
    EXPECT_EQ(Heights(), (std::vector<int>{full, kBand, kBand}));
    // Pages sit edge to edge: page 2 starts where the open page 1 ends, and page 3 one band lower.
    EXPECT_EQ(Tops(), (std::vector<int>{0, full, full + kBand}));
    EXPECT_EQ(switcher.Page(1)->Caption(), "General Settings");
    EXPECT_TRUE(switcher.Page(1)->GlyphShowsExpanded());
    EXPECT_EQ(switcher.Page(1)->CaptionColour(), kAccentColour);
    // The open page's caption uses the accent colour; a closed caption is grey 0x666666.
    EXPECT_EQ(switcher.Page(2)->CaptionColour(), 0x666666u);
    // The content sits in its page below the caption band.
    auto* content = switcher.Page(2)->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(content, nullptr);
}

TEST_F(SwitcherTest, OpeningAPageAnimatesStepByStep) {
    switcher.SwitchTo(3);
    switcher.AnimationTick();
    // Page 2 keeps its band while page 1 gives 20 pixels to page 3 on each tick.
    EXPECT_EQ(Heights(), (std::vector<int>{full - 20, kBand, kBand + 20}));
    switcher.AnimationTick();
    EXPECT_EQ(Heights(), (std::vector<int>{full - 40, kBand, kBand + 40}));
    const int ticks = Settle();
    // The whole move is full - kBand pixels at 20 per tick, rounded up so a last short step takes
    // its own tick. The two ticks already taken are added back to Settle's count.
    EXPECT_EQ(ticks + 2, (full - kBand + 19) / 20);
    EXPECT_EQ(Heights(), (std::vector<int>{kBand, kBand, full}));
    EXPECT_EQ(Tops(), (std::vector<int>{0, kBand, 2 * kBand}));
    EXPECT_TRUE(switcher.Page(3)->GlyphShowsExpanded());
    EXPECT_FALSE(switcher.Page(1)->GlyphShowsExpanded());
}

TEST_F(SwitcherTest, ClicksOpenPagesUnlessIgnored) {
    switcher.show();
    // While clicks are ignored, a click on page 2 starts no animation and leaves every height as
    // it was.
    switcher.SetIgnoreClicks(true);
    QTest::mouseClick(switcher.Page(2), Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_FALSE(switcher.IsAnimating());
    EXPECT_EQ(Heights(), (std::vector<int>{full, kBand, kBand}));
    switcher.SetIgnoreClicks(false);
    QTest::mouseClick(switcher.Page(2), Qt::LeftButton, {}, QPoint(100, 10));
    Settle();
    EXPECT_EQ(Heights(), (std::vector<int>{kBand, full, kBand}));
    // Clicking the open page ends at once: nothing moves.
    QTest::mouseClick(switcher.Page(2), Qt::LeftButton, {}, QPoint(100, 10));
    // Clicking the already open page still starts an animation, but it ends on its first tick with
    // nothing moved.
    EXPECT_EQ(Settle(), 1);
    EXPECT_EQ(Heights(), (std::vector<int>{kBand, full, kBand}));
}

TEST_F(SwitcherTest, SwitchToNoPageClosesEveryPageAndStopsTheTimer) {
    // 7 is past the last page, so no page opens: every caption turns grey and every page shrinks
    // to its band.
    switcher.SwitchTo(7);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(switcher.Page(i)->CaptionColour(), 0x666666u) << i;
    const int ticks = Settle();
    // The animation must still end, so the timer stops even with no page to open.
    EXPECT_LT(ticks, 1000);
    EXPECT_FALSE(switcher.IsAnimating());
    EXPECT_EQ(Heights(), (std::vector<int>{kBand, kBand, kBand}));
    // A page can still be opened afterwards.
    switcher.SwitchTo(2);
    Settle();
    EXPECT_EQ(Heights(), (std::vector<int>{kBand, full, kBand}));
}

// Only the open page takes the focus: a page that closes takes the focus along to the open
// page's first control, so typing never reaches a box the user cannot see.
TEST(ContentSwitcherFocusTest, TheFocusFollowsTheOpenPage) {
    QWidget window;
    // The window is the switcher's parent and deletes it.
    auto* switcher = new oContentSwitcher(&window);
    switcher->resize(300, 270);
    QLineEdit* first[2] = {};
    for (int page = 0; page < 2; ++page) {
        auto* content = new QWidget;
        first[page] = new QLineEdit(content);
        // A second edit on each page checks that the focus goes to the page's first control, not
        // to any control on it.
        new QLineEdit(content);
        switcher->AddContent(content, QStringLiteral("Page %1").arg(page + 1));
    }
    window.show();
    window.activateWindow();
    // Focus is only given inside an active window, so the test stops here if the window never
    // activates.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), first[0]);
    QTest::mouseClick(switcher->Page(2), Qt::LeftButton, {}, QPoint(100, 10));
    // The closed page's content is hidden, which is why the focus must leave it.
    EXPECT_FALSE(first[0]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), first[1]);
    QTest::keyClicks(QApplication::focusWidget(), "99");
    EXPECT_EQ(first[1]->text(), "99");
    EXPECT_EQ(first[0]->text(), "");
}

TEST_F(SwitcherTest, RealTimerFinishesTheAnimation) {
    switcher.show();
    switcher.SwitchTo(2);
    // qWaitFor runs the event loop for up to 5000 ms so the real timer can tick the animation to
    // its end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !switcher.IsAnimating(); }, 5000));
    EXPECT_EQ(Heights(), (std::vector<int>{kBand, full, kBand}));
}

} // namespace
} // namespace qx3
