/*
 * Tests oCustomButton: the twip arithmetic for tiling its skin, the face and border chosen from
 * its hover, focus, press, enabled and default state, and when its Click signal fires. Host builds
 * an active window in which a second focusable widget holds the focus, so each button starts
 * unfocused and at rest. Hover is simulated by sending enter and leave events straight to the
 * button. Clicks are counted with a QSignalSpy on Click, for mouse buttons, keys and the access
 * key.
 */
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "Units.h"
#include "oCustomButton.h"
#include "oDecimalBox.h"

namespace qx3 {
namespace {

TEST(CustomButtonTest, SkinsAreTiledPastTheRightEdgeFromACentredBand) {
    EXPECT_EQ(SkinTileWidthTwips(), 360);
    struct Tiles {
        int width, count;
    };
    // The cases fit the width divided by 360 and rounded down, plus two: 1079 gives 2 + 2 = 4, and
    // 1080 gives 3 + 2 = 5.
    for (const Tiles& c : {Tiles{1095, 5}, Tiles{1080, 5}, Tiles{1079, 4}, Tiles{360, 3},
                           Tiles{359, 2}, Tiles{0, 2}})
        EXPECT_EQ(SkinTileCount(c.width), c.count) << c.width;

    // The cases fit (1125 - height) / 2, with the existing rule for halves: 510 gives 307.5, which
    // becomes 308; 1140 gives -7.5, which becomes -8.
    struct Offset {
        int height, offset;
    };
    // Halves go to the even neighbour, above and below the skin's own height.
    for (const Offset& c : {Offset{495, 315}, Offset{1125, 0}, Offset{510, 308},
                            Offset{540, 292}, Offset{1110, 8}, Offset{1140, -8}})
        EXPECT_EQ(SkinSourceOffsetTwips(c.height), c.offset) << c.height;
}

struct Host {
    Host() {
        window.resize(200, 80);
        other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        // The ampersand makes S the access key; Alt+S clicks the button.
        button = new oCustomButton(QStringLiteral("&Save"), &window);
        // 73 by 33 pixels is the button's own size hint, as the last test shows.
        button->setGeometry(10, 10, 73, 33);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // Giving the focus to `other` means a case that wants a focused button must ask for it.
        other->setFocus();
    }
    void Hover(bool on) {
        if (on) {
            // Local position (5, 5) is inside the button, and (15, 15) is the same point in window
            // terms, since the button is placed at (10, 10).
            QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
            QApplication::sendEvent(button, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(button, &leave);
        }
    }
    QWidget window;
    QWidget* other;
    oCustomButton* button;
};

TEST(CustomButtonTest, FaceAndBorderFollowHoverFocusPressAndEnabled) {
    // Black and grey have equal channels, so the BGR byte order does not change them.
    const QColor black = ColourFromBGR(0x000000);
    const QColor grey = ColourFromBGR(0x999999);
    struct Case {
        const char* name;
        bool enabled, hovered, focused, down, isDefault;
        ButtonSkin face;
        QColor border;
    };
    // The focus alone gives the Over face, like hovering. Hover overrides the Default face. A
    // disabled button shows Disabled even when hovered. The border is black in the hovered,
    // focused and pressed cases and grey otherwise.
    const Case cases[] = {
        {"at rest", true, false, false, false, false, ButtonSkin::Up, grey},
        {"hovered", true, true, false, false, false, ButtonSkin::Over, black},
        {"focused", true, false, true, false, false, ButtonSkin::Over, black},
        {"pressed", true, true, true, true, false, ButtonSkin::Pressed, black},
        {"default at rest", true, false, false, false, true, ButtonSkin::Default, grey},
        {"default hovered", true, true, false, false, true, ButtonSkin::Over, black},
        {"disabled ignores hover", false, true, false, false, false, ButtonSkin::Disabled, grey},
    };
    for (const Case& c : cases) {
        // A fresh Host for each case keeps the focus and hover state of one case out of the next.
        Host h;
        h.button->setEnabled(c.enabled);
        h.button->SetDefault(c.isDefault);
        h.Hover(c.hovered);
        if (c.focused)
            h.button->setFocus();
        // setDown stands for a held mouse press without sending mouse events.
        h.button->setDown(c.down);
        EXPECT_EQ(h.button->Face(), c.face) << c.name;
        EXPECT_EQ(h.button->BorderColour(), c.border) << c.name;
    }
}

TEST(CustomButtonTest, MovingOffRestoresTheRestingFaceUnlessFocused) {
    Host h;
    h.Hover(true);
    h.Hover(false);
    EXPECT_EQ(h.button->Face(), ButtonSkin::Up);
    h.button->setFocus();
    h.Hover(true);
    h.Hover(false);
    // With the focus, leaving keeps the Over face instead of returning to Up.
    EXPECT_EQ(h.button->Face(), ButtonSkin::Over);
}

TEST(CustomButtonTest, OnlyALeftClickOnTheButtonClicksIt) {
    Host h;
    QSignalSpy clicks(h.button, &oCustomButton::Click);
    const QPoint inside(20, 15);
    QTest::mouseClick(h.button, Qt::RightButton, {}, inside);
    QTest::mouseClick(h.button, Qt::MiddleButton, {}, inside);
    EXPECT_EQ(clicks.count(), 0) << "a right or middle release never clicks";

    // Left pressed, then a right release: still nothing.
    QTest::mousePress(h.button, Qt::LeftButton, {}, inside);
    // A right release while the left button is held does not click, and it does not spoil the left
    // release that follows.
    QTest::mouseRelease(h.button, Qt::RightButton, {}, inside);
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseRelease(h.button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.count(), 1);

    // Dragged off before the release: nothing.
    QTest::mousePress(h.button, Qt::LeftButton, {}, inside);
    // x = 150 lies past the button's 73-pixel width, so the left release lands outside the button.
    QTest::mouseRelease(h.button, Qt::LeftButton, {}, QPoint(150, 15));
    EXPECT_EQ(clicks.count(), 1);

    QTest::mouseClick(h.button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_TRUE(h.button->hasFocus()) << "a press gives the button the focus";
}

TEST(CustomButtonTest, AReleaseClicksOnlyWhileTheButtonHoldsTheFocus) {
    Host h;
    QSignalSpy clicks(h.button, &oCustomButton::Click);
    const QPoint inside(20, 15);
    // Something takes the focus between the press and the release.
    QTest::mousePress(h.button, Qt::LeftButton, {}, inside);
    // The focus moves away between the press and the release: the release then clicks nothing, and
    // the button is not left shown as down.
    h.other->setFocus(Qt::OtherFocusReason);
    QTest::mouseRelease(h.button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(h.button->isDown());

    // A box that refuses its text takes the focus back from the press.
    auto* amount = new oDecimalBox(&h.window);
    amount->setGeometry(100, 10, 80, 20);
    amount->show();
    amount->TextBox()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(amount->TextBox(), QStringLiteral("abc"));
    QTest::mouseClick(h.button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(amount->TextBox()->hasFocus());
    EXPECT_TRUE(amount->ShownInvalid());

    // Put right, the same click goes through: the press gave the button the focus.
    amount->TextBox()->selectAll();
    QTest::keyClicks(amount->TextBox(), QStringLiteral("12"));
    QTest::mouseClick(h.button, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(amount->Text(), QStringLiteral("12.00"));
}

TEST(CustomButtonTest, ADisabledButtonNeverClicks) {
    Host h;
    QSignalSpy clicks(h.button, &oCustomButton::Click);
    h.button->setFocus();
    h.button->setEnabled(false);
    QTest::mouseClick(h.button, Qt::LeftButton, {}, QPoint(20, 15));
    QTest::keyClick(h.button, Qt::Key_Return);
    QTest::keyClick(h.button, Qt::Key_Space);
    // Alt+S is tried too, since the access key is the one path that goes through the window rather
    // than the button.
    QTest::keyClick(&h.window, Qt::Key_S, Qt::AltModifier);
    // The wait gives an access-key click time to arrive, since that click can come after the key
    // event itself.
    QTest::qWait(150);
    EXPECT_EQ(clicks.count(), 0);
}

TEST(CustomButtonTest, KeysThatPressAFocusedButton) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    // Return, keypad Enter and Space click. A letter, Ctrl+Return and Tab do not.
    const Case cases[] = {{Qt::Key_Return, {}, 1},           {Qt::Key_Enter, Qt::KeypadModifier, 1},
                          {Qt::Key_Space, {}, 1},            {Qt::Key_A, {}, 0},
                          {Qt::Key_Return, Qt::ControlModifier, 0}, {Qt::Key_Tab, {}, 0}};
    for (const Case& c : cases) {
        Host h;
        QSignalSpy clicks(h.button, &oCustomButton::Click);
        h.button->setFocus();
        QTest::keyClick(h.button, c.key, c.modifiers);
        EXPECT_EQ(clicks.count(), c.clicks) << c.key;
    }
}

TEST(CustomButtonTest, TheAccessKeyAfterTheAmpersandClicks) {
    Host h;
    QSignalSpy clicks(h.button, &oCustomButton::Click);
    QTest::keyClick(&h.window, Qt::Key_S, Qt::AltModifier);
    // The access-key click may come after keyClick returns, so the test waits up to 2000 ms for
    // it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks.count() == 1; }, 2000));
    // The caption keeps its ampersand; only its display and the access key use it.
    EXPECT_EQ(h.button->Caption(), QStringLiteral("&Save"));
}

TEST(CustomButtonTest, ANewButtonIsCaptionedCaptionAndEnabled) {
    oCustomButton button;
    EXPECT_EQ(button.Caption(), QStringLiteral("Caption"));
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.sizeHint(), QSize(73, 33));
}

} // namespace
} // namespace qx3
