/*
 * Checks oTabBar's layout, selection, Click signals and drawing, using a bar shown as a top-level
 * widget. SetUp records every Click as an index and a tag in clicks. Fill resizes and shows the
 * bar, clears it, and adds count tabs captioned "Tab n" with tags "keyn". Buttons are numbered
 * from 1. Layout and visibility are expected only after SetDoRedraw(true), which each test calls
 * after Fill.
 */
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include "Pictures.h"
#include "QtPrinters.h"
#include "oTabBar.h"

namespace qx3 {
namespace {

// A solid picture of the given size, used for the end and edge pictures.
QPixmap Picture(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::darkGray);
    return p;
}

// The defaulted == lets a whole vector of clicks be compared at once.
struct Clicked {
    int index;
    QString tag;
    bool operator==(const Clicked&) const = default;
};

class TabBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&bar, &oTabBar::Click,
                         [this](int index, const QString& tag) { clicks.push_back({index, tag}); });
    }
    // The bar is shown before it is cleared and filled, so buttons are added to a bar that is
    // already visible.
    void Fill(int count, int width) {
        bar.resize(width, 30);
        bar.show();
        bar.Clear();
        for (int i = 1; i <= count; ++i)
            bar.AddButton(QString("Tab %1").arg(i), QString("key%1").arg(i));
    }
    oTabBar bar;
    std::vector<Clicked> clicks;
};

TEST_F(TabBarTest, TabsSpreadBetweenTheEndPictures) {
    // 6000 twips with 750-twip ends: lefts 750, 1890, 3030, 4170 twips, widths 1125, the last
    // widened to reach the right picture at 5250.
    bar.SetLeftPicture(Picture(50, 30));
    bar.SetRightPicture(Picture(50, 30));
    Fill(4, 400);
    bar.SetDoRedraw(true);
    std::vector<int> lefts, widths;
    for (int i = 1; i <= 4; ++i) {
        lefts.push_back(bar.Button(i)->x());
        widths.push_back(bar.Button(i)->width());
    }
    // At 15 twips to a pixel, 750 twips is 50 px and 1125 twips is 75 px. The lefts step by 76 px,
    // and the last tab ends at 278 + 72 = 350, where the right picture starts.
    EXPECT_EQ(lefts, (std::vector<int>{50, 126, 202, 278}));
    EXPECT_EQ(widths, (std::vector<int>{75, 75, 75, 72}));
    EXPECT_EQ(bar.Button(1)->height(), 30);
}

TEST_F(TabBarTest, LastTabAbsorbsTheRemainderAndPicturesFrameTheTabs) {
    bar.SetTopPicture(Picture(10, 4));
    bar.SetBottomPicture(Picture(10, 6));
    Fill(3, 266);
    bar.SetDoRedraw(true);
    // Splitting 266 px across three tabs gives 88 each with 2 px over. The last tab is expected to
    // take the rest so that it ends exactly at the bar's edge.
    EXPECT_EQ(bar.Button(1)->width(), 88);
    EXPECT_EQ(bar.Button(3)->x() + bar.Button(3)->width(), 266);
    // The top picture's 4 px and the bottom picture's 6 px are taken off the 30 px height.
    EXPECT_EQ(bar.Button(1)->y(), 4);
    EXPECT_EQ(bar.Button(1)->height(), 30 - 4 - 6);
}

TEST_F(TabBarTest, NothingShownUntilDoRedraw) {
    Fill(3, 300);
    // Even after SwitchTo, every button stays hidden until SetDoRedraw.
    bar.SwitchTo(2);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(bar.Button(i)->isHidden()) << i;
    bar.SetDoRedraw(true);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(bar.Button(i)->isHidden()) << i;
}

TEST_F(TabBarTest, ClickAndSwitchToSelectOneTabAndRaiseClick) {
    Fill(3, 300);
    bar.SetDoRedraw(true);
    QTest::mouseClick(bar.Button(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(bar.SelectedIndex(), 2);
    EXPECT_EQ(bar.Button(2)->CurrentFace(), oTabBarButton::Face::Selected);
    EXPECT_EQ(bar.Button(1)->CurrentFace(), oTabBarButton::Face::Up);
    // Clicking the selected tab raises Click again.
    QTest::mouseClick(bar.Button(2), Qt::LeftButton, {}, QPoint(5, 5));
    bar.SwitchTo(3);
    EXPECT_EQ(bar.SelectedIndex(), 3);
    EXPECT_FALSE(bar.Button(2)->Selected());
    // Index 0 clears the selection and is still reported as a Click, with an empty tag.
    bar.SwitchTo(0);
    EXPECT_EQ(bar.SelectedIndex(), 0);
    // Above the count names no tab: nothing happens.
    bar.SwitchTo(9);
    // Two clicks on tab 2, then SwitchTo(3) and SwitchTo(0), each raise Click, while SwitchTo(9)
    // adds nothing.
    EXPECT_EQ(clicks, (std::vector<Clicked>{{2, "key2"}, {2, "key2"}, {3, "key3"}, {0, ""}}));
}

TEST_F(TabBarTest, DisabledTabIgnoresClicksAndClearEmptiesTheBar) {
    Fill(2, 300);
    bar.SetDoRedraw(true);
    // A disabled tab shows the disabled face at once.
    bar.Button(1)->SetTabEnabled(false);
    EXPECT_EQ(bar.Button(1)->CurrentFace(), oTabBarButton::Face::Disabled);
    QTest::mouseClick(bar.Button(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(clicks.empty());
    bar.SwitchTo(2);
    bar.Clear();
    EXPECT_EQ(bar.ButtonCount(), 0);
    EXPECT_EQ(bar.SelectedIndex(), 0);
}

TEST_F(TabBarTest, AClickThatRemakesTheTabsDoesNotPullTheClickedTabAway) {
    Fill(2, 300);
    bar.SetDoRedraw(true);
    // This handler is connected after the SetUp recorder, so it runs second. It runs while the
    // clicked button's own click is still being handled, and it replaces every tab.
    QObject::connect(&bar, &oTabBar::Click, &bar, [this] {
        bar.Clear();
        bar.AddButton(QStringLiteral("New"), QStringLiteral("new"));
    });
    QTest::mouseClick(bar.Button(1), Qt::LeftButton, {}, QPoint(5, 5));
    // Runs pending deferred deletions, so the removed buttons are gone before the count is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar.ButtonCount(), 1);
    EXPECT_EQ(bar.Button(1)->Caption(), QStringLiteral("New"));
}

// The tabs wear the button's skins: near-black at rest, purple under the pointer, bright purple
// when selected, light grey when disabled.
TEST_F(TabBarTest, EachFaceIsDrawnFromItsSkin) {
    struct Case {
        const char* name;
        std::function<void(oTabBarButton&)> into;
        ButtonSkin skin;
    };
    // Each case brings the single tab into one face. Up needs nothing, hovered needs an enter
    // event, and the other two call SetSelected or SetTabEnabled(false).
    const Case cases[] = {
        {"up", [](oTabBarButton&) {}, ButtonSkin::Up},
        {"hovered",
         [](oTabBarButton& tab) {
             QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
             QCoreApplication::sendEvent(&tab, &enter);
         },
         ButtonSkin::Over},
        {"selected", [](oTabBarButton& tab) { tab.SetSelected(true); }, ButtonSkin::Selected},
        {"disabled", [](oTabBarButton& tab) { tab.SetTabEnabled(false); }, ButtonSkin::Disabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(1, 300);
        bar.SetDoRedraw(true);
        oTabBarButton& tab = *bar.Button(1);
        c.into(tab);
        const QImage face = tab.grab().toImage();
        // Beside the caption, half-way down: the skin's middle row.
        const QImage& skin = ButtonSkinImage(c.skin);
        // The skin is read centred on the tab. If the skin were 40 px tall and the tab 30 px, row
        // (40-30)/2 + 15 = 20 would match the tab's middle row.
        const QRgb expected =
            skin.pixel(0, (skin.height() - face.height()) / 2 + face.height() / 2);
        const QRgb shown = face.pixel(1, face.height() / 2);
        EXPECT_EQ(QColor(shown).name(), QColor(expected).name());
        // The caption is expected to be white in every face.
        EXPECT_EQ(tab.findChild<QLabel*>()->palette().color(QPalette::WindowText),
                  QColor(Qt::white));
    }
}

// The preview disables the main window while it redraws; the tab that had the focus must come
// back with its own face and caption, not greyed.
TEST_F(TabBarTest, ATabKeepsItsLookWhenItsWindowIsDisabledAndEnabledAgain) {
    Fill(2, 300);
    bar.SetDoRedraw(true);
    // The bar is made the active window so that setFocus actually gives the button the focus,
    // which the assertion below requires.
    bar.activateWindow();
    QApplication::setActiveWindow(&bar);
    bar.Button(1)->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(bar.Button(1)->hasFocus());
    // The bar is disabled and enabled again while a tab holds the focus. Afterwards, neither tab
    // may keep the disabled face or lose its white caption.
    bar.setEnabled(false);
    bar.setEnabled(true);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_NE(bar.Button(i)->CurrentFace(), oTabBarButton::Face::Disabled) << i;
        EXPECT_EQ(bar.Button(i)->findChild<QLabel*>()->palette().color(QPalette::WindowText),
                  QColor(Qt::white))
            << i;
    }
}

} // namespace
} // namespace qx3
