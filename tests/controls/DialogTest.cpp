/*
 * Tests QX3Dialog: its log line on creation, and how Enter and Space reach the focused button or
 * else the default button. Before the default is pressed, a focused IValidatedBox must first pass
 * its check. The tests also cover Escape and the cancel button, what closing the window does under
 * each CloseAction, and the count of open modal windows. Window builds a shown, active dialog
 * holding a line edit, a validated box, OK as default and Cancel, with lambdas counting each
 * button's Click. TestValidatedBox returns a scripted validity and counts how often it is asked,
 * so the tests can see whether the dialog consulted it.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "QX3Dialog.h"
#include "RecordingServices.h"
#include "ValidatedBox.h"
#include "oCustomButton.h"

namespace qx3 {
namespace {

// A box that says whether its text is valid, as the date, amount, count and time boxes will.
class TestValidatedBox : public QLineEdit, public IValidatedBox {
public:
    using QLineEdit::QLineEdit;
    // Called by the dialog before it presses the default button; returning false blocks the press.
    bool CheckBeforeDefault() override {
        ++checks;
        return valid;
    }
    bool valid = true;
    int checks = 0;
};

// A window with a line edit, a validated box, OK (default) and Cancel, counting their clicks.
struct Window {
    Window() : dialog(QStringLiteral("frmTest")) {
        auto* layout = new QVBoxLayout(&dialog);
        edit = new QLineEdit(&dialog);
        box = new TestValidatedBox(&dialog);
        ok = new oCustomButton(QStringLiteral("OK"), &dialog);
        cancel = new oCustomButton(QStringLiteral("Cancel"), &dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, box, ok, cancel})
            layout->addWidget(w);
        // The lambdas capture `this`, so a Window must stay where it was built while its dialog is
        // alive.
        QObject::connect(ok, &oCustomButton::Click, [this] { ++okClicks; });
        QObject::connect(cancel, &oCustomButton::Click, [this] { ++cancelClicks; });
        dialog.SetDefaultButton(ok);
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // Setting the focus first makes the key go where the case says, not wherever the focus was
    // left.
    void Key(QWidget* focus, Qt::Key key) {
        focus->setFocus();
        QTest::keyClick(focus, key);
    }

    QX3Dialog dialog;
    QLineEdit* edit;
    TestValidatedBox* box;
    oCustomButton* ok;
    oCustomButton* cancel;
    int okClicks = 0;
    int cancelClicks = 0;
};

TEST(DialogTest, WritesItsNameAndOpenedToTheLog) {
    // RecordingServices records the log while it exists, so it is built before the dialog that
    // writes to the log.
    test::RecordingServices services;
    QX3Dialog dialog(QStringLiteral("frmPreferences"));
    ASSERT_EQ(services.log.size(), 1u);
    EXPECT_EQ(services.log[0], "frmPreferences Opened");
    EXPECT_EQ(dialog.Name(), QStringLiteral("frmPreferences"));
}

TEST(DialogTest, EnterPressesTheFocusedButtonElseTheDefault) {
    struct Case {
        const char* name;
        Qt::Key key;
        int focus; // 0 the line edit, 1 OK, 2 Cancel
        int okClicks, cancelClicks;
    };
    const Case cases[] = {
        {"Enter in a text box presses the default", Qt::Key_Return, 0, 1, 0},
        {"keypad Enter too", Qt::Key_Enter, 0, 1, 0},
        {"Enter on Cancel presses Cancel, not the default", Qt::Key_Return, 2, 0, 1},
        {"Enter on the default presses it once", Qt::Key_Return, 1, 1, 0},
        {"Space on Cancel presses Cancel", Qt::Key_Space, 2, 0, 1},
        {"Space in a text box presses nothing", Qt::Key_Space, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Window w;
        // Maps the case's focus index to the widget: 0 the line edit, 1 OK, 2 Cancel.
        QWidget* focus = c.focus == 0 ? static_cast<QWidget*>(w.edit)
                         : c.focus == 1 ? static_cast<QWidget*>(w.ok)
                                        : static_cast<QWidget*>(w.cancel);
        w.Key(focus, c.key);
        EXPECT_EQ(w.okClicks, c.okClicks) << c.name;
        EXPECT_EQ(w.cancelClicks, c.cancelClicks) << c.name;
    }
}

TEST(DialogTest, EnterPressesNoDefaultThatIsHiddenDisabledOrMissing) {
    // Variant 0 hides OK, 1 disables it, and 2 clears the default. In each, Enter presses nothing
    // and the dialog stays open.
    for (int variant = 0; variant < 3; ++variant) {
        Window w;
        if (variant == 0)
            w.ok->hide();
        else if (variant == 1)
            w.ok->setEnabled(false);
        else
            w.dialog.SetDefaultButton(nullptr);
        w.Key(w.edit, Qt::Key_Return);
        EXPECT_EQ(w.okClicks, 0) << variant;
        EXPECT_TRUE(w.dialog.isVisible()) << variant;
    }
}

TEST(DialogTest, OnlyTheDefaultButtonShowsTheDefaultFace) {
    Window w;
    EXPECT_TRUE(w.ok->IsDefault());
    // Naming a new default takes the default face off the old one.
    w.dialog.SetDefaultButton(w.cancel);
    EXPECT_FALSE(w.ok->IsDefault());
    EXPECT_TRUE(w.cancel->IsDefault());
}

TEST(DialogTest, AnInvalidFocusedBoxKeepsTheFocusAndNothingIsClicked) {
    Window w;
    w.box->valid = false;
    // With the box invalid, Enter asks it exactly once, presses nothing and leaves the focus on
    // the box.
    w.Key(w.box, Qt::Key_Return);
    EXPECT_EQ(w.box->checks, 1);
    EXPECT_EQ(w.okClicks, 0);
    EXPECT_EQ(w.dialog.focusWidget(), w.box);

    w.box->valid = true;
    // Once the box is valid, the same key is checked again and passes through to the default.
    w.Key(w.box, Qt::Key_Return);
    EXPECT_EQ(w.box->checks, 2);
    EXPECT_EQ(w.okClicks, 1);
}

TEST(DialogTest, TheBoxIsFoundFromAnInnerWidgetAndNotAskedWhenAButtonHasTheFocus) {
    Window w;
    w.box->valid = false;
    // An inner widget of a composite box: the box is one of its ancestors.
    auto* inner = new QLineEdit(w.box);
    inner->show();
    w.Key(inner, Qt::Key_Return);
    EXPECT_EQ(w.box->checks, 1);
    EXPECT_EQ(w.okClicks, 0);

    // The focused button is pressed; no box stands in the way.
    w.Key(w.cancel, Qt::Key_Return);
    EXPECT_EQ(w.box->checks, 1);
    EXPECT_EQ(w.cancelClicks, 1);
}

TEST(DialogTest, EscapePressesTheCancelButtonOnlyWhenThereIsOne) {
    Window w;
    w.Key(w.edit, Qt::Key_Escape);
    EXPECT_EQ(w.cancelClicks, 0);
    EXPECT_TRUE(w.dialog.isVisible()) << "no cancel button: Escape closes nothing";

    w.dialog.SetCancelButton(w.cancel);
    w.Key(w.edit, Qt::Key_Escape);
    EXPECT_EQ(w.cancelClicks, 1);
    // Escape presses Cancel even when OK has the focus; the focused button does not take it.
    w.Key(w.ok, Qt::Key_Escape);
    EXPECT_EQ(w.cancelClicks, 2) << "Escape on a focused button still means Cancel";
    EXPECT_EQ(w.okClicks, 0);
}

TEST(DialogTest, TheWindowsCloseFollowsItsPolicy) {
    struct Case {
        QX3Dialog::CloseAction action;
        bool haveCancel;
        bool staysOpen;
        int cancelClicks;
    };
    // Allow closes the window. Ignore keeps it open. PressCancel clicks Cancel and leaves closing
    // to its handler; this handler only counts, so the window stays. PressCancel with no cancel
    // button keeps the window open and clicks nothing.
    const Case cases[] = {
        {QX3Dialog::CloseAction::Allow, true, false, 0},
        {QX3Dialog::CloseAction::Ignore, true, true, 0},
        {QX3Dialog::CloseAction::PressCancel, true, true, 1}, // the cancel handler decides
        {QX3Dialog::CloseAction::PressCancel, false, true, 0},
    };
    for (const Case& c : cases) {
        Window w;
        w.dialog.SetCloseAction(c.action);
        if (c.haveCancel)
            w.dialog.SetCancelButton(w.cancel);
        w.dialog.close();
        EXPECT_EQ(w.dialog.isVisible(), c.staysOpen) << static_cast<int>(c.action);
        EXPECT_EQ(w.cancelClicks, c.cancelClicks) << static_cast<int>(c.action);
    }
}

TEST(DialogTest, TheHandlerRunsOnceWhenTheLastModalWindowCloses) {
    int handled = 0;
    std::vector<int> countsSeen;
    // The handler captures locals by reference, so it is cleared before they go out of scope.
    SetModalsClosedHandler([&] { ++handled; });
    QX3Dialog outer(QStringLiteral("frmOuter"));
    QX3Dialog inner(QStringLiteral("frmInner"));
    // A zero-delay timer runs once ShowModal(outer) has entered its loop, so OpenModalCount is
    // read with outer open.
    QTimer::singleShot(0, &outer, [&] {
        countsSeen.push_back(OpenModalCount());
        QTimer::singleShot(0, &inner, [&] {
            countsSeen.push_back(OpenModalCount());
            inner.hide();
        });
        // ShowModal blocks until inner is hidden, which the nested timer does after recording a
        // count of 2.
        ShowModal(inner);
        countsSeen.push_back(OpenModalCount());
        EXPECT_EQ(handled, 0) << "a modal window is still open";
        // Hiding outer closes the last modal window; that is when the handler is expected to run,
        // once.
        outer.hide();
    });
    // A watchdog: a broken flow fails instead of blocking.
    QTimer::singleShot(10000, &outer, [&] {
        ADD_FAILURE() << "modal windows left open";
        inner.hide();
        outer.hide();
    });
    ShowModal(outer);
    SetModalsClosedHandler(nullptr);
    // The counts read 1 with only outer open, 2 with inner open too, and 1 again after inner
    // closes.
    EXPECT_EQ(countsSeen, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(OpenModalCount(), 0);
    EXPECT_EQ(handled, 1);
}

} // namespace
} // namespace qx3
