/*
 * Checks the behaviour shared by the validated boxes, using oDecimalBox and oIntegerBox. A box
 * with an unreadable text takes the focus back, once, when left; its text is selected and its
 * background takes the invalid colour until it is put right. The tests also cover two invalid
 * boxes at once, window switches that do not count as leaving, the check before a default button,
 * how the focus and the enabled state pass to the inner text box, and BoxesValid passing over
 * boxes the user cannot edit.
 */
#include <QLineEdit>

#include <gtest/gtest.h>

#include "BoxFixture.h"
#include "Units.h"
#include "oDecimalBox.h"
#include "oIntegerBox.h"

namespace qx3 {
namespace {

// Counts the times a widget receives the focus.
class FocusCounter : public QObject {
public:
    // The filter only counts and returns false, so every event still reaches the box as usual.
    explicit FocusCounter(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            ++focusIns;
        return false;
    }
    int focusIns = 0;
};

class ValidatedTextBoxTest : public ::testing::Test {
protected:
    test::ActiveWindow window;
};

TEST_F(ValidatedTextBoxTest, LeavingAnInvalidBoxReturnsTheFocusOnceWithTheTextSelected) {
    auto* box = window.Add(new oDecimalBox);
    window.Show();
    test::ActiveWindow::Type(box->TextBox(), "abc");
    FocusCounter counter(box->TextBox());
    window.LeaveTo();
    EXPECT_TRUE(box->TextBox()->hasFocus());
    EXPECT_EQ(counter.focusIns, 1);
    EXPECT_EQ(box->TextBox()->selectedText(), "abc");
    EXPECT_EQ(box->TextBox()->palette().color(QPalette::Base),
              ColourFromBGR(ValidatedTextBox::kInvalidColour));
    // Put right, the box lets the focus go and is white again.
    test::ActiveWindow::Type(box->TextBox(), "4");
    window.LeaveTo();
    EXPECT_TRUE(window.other->hasFocus());
    EXPECT_EQ(box->TextBox()->palette().color(QPalette::Base),
              ColourFromBGR(ValidatedTextBox::kValidColour));
}

TEST_F(ValidatedTextBoxTest, TwoInvalidBoxesNeverThrowTheFocusBetweenThem) {
    auto* first = window.Add(new oDecimalBox);
    auto* second = window.Add(new oIntegerBox);
    window.Show();
    // The integer box checks only when left, so a host can give it a text that would fail.
    second->SetText("1 x");
    test::ActiveWindow::Type(first->TextBox(), "abc");
    int changes = 0;
    QObject scope; // ends the connection with the test
    // Two boxes taking the focus back from each other would swap it without end, far past the ten
    // allowed below. Tying the connection to scope ends it when the test returns, before the
    // counted variable is gone.
    QObject::connect(qApp, &QApplication::focusChanged, &scope, [&changes] { ++changes; });
    window.LeaveTo(second->TextBox());
    EXPECT_TRUE(first->TextBox()->hasFocus());
    window.LeaveTo(second);
    EXPECT_TRUE(first->TextBox()->hasFocus());
    EXPECT_LT(changes, 10);
    // The box the user never reached was not checked and took nothing back.
    EXPECT_EQ(second->Text(), "1 x");
    EXPECT_FALSE(second->ShownInvalid());
    EXPECT_EQ(first->Text(), "abc");
    EXPECT_TRUE(first->ShownInvalid());
}

TEST_F(ValidatedTextBoxTest, SwitchingToAnotherWindowIsNotLeavingTheBox) {
    auto* box = window.Add(new oDecimalBox);
    window.Show();
    test::ActiveWindow::Type(box->TextBox(), "12");
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    // Another window becoming active takes the focus without the box counting as left: the text
    // stays unformatted and unmarked.
    QApplication::setActiveWindow(&elsewhere);
    EXPECT_EQ(box->Text(), "12");
    EXPECT_FALSE(box->ShownInvalid());
    QApplication::setActiveWindow(&window.window);
    EXPECT_TRUE(box->TextBox()->hasFocus());
    window.LeaveTo();
    EXPECT_EQ(box->Text(), "12.00");
}

TEST_F(ValidatedTextBoxTest, EnterAsksTheFocusedBoxFirst) {
    auto* box = window.Add(new oDecimalBox);
    window.Show();
    test::ActiveWindow::Type(box->TextBox(), "£5");
    // Called through IValidatedBox, as before a default button acts. An accepted text is
    // reformatted at once, so "£5" becomes "5.00".
    EXPECT_TRUE(static_cast<IValidatedBox*>(box)->CheckBeforeDefault());
    EXPECT_EQ(box->Text(), "5.00");
    test::ActiveWindow::Type(box->TextBox(), "five");
    EXPECT_FALSE(box->CheckBeforeDefault());
    EXPECT_TRUE(box->ShownInvalid());
    EXPECT_TRUE(box->TextBox()->hasFocus());
}

TEST_F(ValidatedTextBoxTest, FocusPassesInAndSelectsAllAndEnabledIsTheInnerBoxs) {
    auto* box = window.Add(new oDecimalBox);
    auto* next = window.Add(new oIntegerBox);
    window.Show();
    box->SetText("12.5");
    // Focus given to the outer box goes on to the inner text box, which selects its whole
    // formatted text.
    box->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(box->TextBox()->hasFocus());
    EXPECT_EQ(box->TextBox()->selectedText(), "12.50");
    EXPECT_EQ(box->height(), TwipsToPixels(285));
    // Tab stops once in each box, at its inner box.
    window.other->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(box->TextBox()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(next->TextBox()->hasFocus());
    // SetEnabled and Enabled act on the inner text box only; the outer widget stays enabled.
    box->SetEnabled(false);
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(box->TextBox()->isEnabled());
    EXPECT_TRUE(box->isEnabled());
}

TEST_F(ValidatedTextBoxTest, ABoxTheUserCannotEditNeverBlocksTheCheckAndKeepsWhatWasStored) {
    struct Case {
        const char* name;
        const char* text;
        bool boxEnabled, partEnabled;
        bool valid, keepsStored;
    };
    const Case cases[] = {
        {"editable, invalid", "abc", true, true, false, false},
        {"editable, valid", "5", true, true, true, false},
        {"disabled, invalid", "abc", false, true, true, true},
        {"disabled, valid", "5", false, true, true, false},
        {"in a disabled part, invalid", "abc", true, false, true, true},
    };
    window.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds a new part with its own box; earlier cases' parts stay in the window.
        auto* part = window.Add(new QWidget);
        auto* box = new oDecimalBox(part);
        part->show();
        box->SetText(QString::fromLatin1(c.text));
        box->SetEnabled(c.boxEnabled);
        part->setEnabled(c.partEnabled);
        window.other->setFocus();
        // A box that is disabled, or inside a disabled part, counts as valid and gets no focus.
        // KeepsStoredValue is true only for such a box whose text cannot be read.
        EXPECT_EQ(BoxesValid({box}), c.valid);
        EXPECT_EQ(box->TextBox()->hasFocus(), !c.valid);
        EXPECT_EQ(KeepsStoredValue(*box), c.keepsStored);
    }
}

} // namespace
} // namespace qx3
