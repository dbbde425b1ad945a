// What typing does after the focus came into a box: entering it (Tab, Shift+Tab, a click, a
// window opening on it) selects a validated box's whole text, so that what is typed replaces it,
// and puts the general text box's caret after its text; coming back to it (from another window,
// a popup menu, a message box) leaves the text, selection and caret as the user left them. The
// focus moves as the user's do, with the reasons Qt gives them, and the text is read once the box
// is left.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "BoxFixture.h"
#include "Confirmations.h"
#include "MessageBox.h"
#include "QX3Dialog.h"
#include "oAllPurposeBox.h"
#include "oCustomButton.h"
#include "oDateBox.h"
#include "oDecimalBox.h"
#include "oIntegerBox.h"
#include "oTimeBox.h"

namespace qx3 {
namespace {

enum class Kind { Decimal, Integer, Date, DateWithTickBox, Time, General };
enum class Way { Tab, ShiftTab, Click, SecondClick, WindowOpens };
enum class Lent { Nothing, ToAnotherWindow, ToItsMenu, ToAMessageBox };

// A box of one kind in its own window, between two plain boxes to come from.
struct Boxed {
    explicit Boxed(Kind kind) {
        switch (kind) {
        case Kind::Decimal:
            box = window.Add(new oDecimalBox);
            break;
        case Kind::Integer:
            box = window.Add(new oIntegerBox);
            break;
        case Kind::Date:
            box = window.Add(new oDateBox);
            break;
        case Kind::DateWithTickBox: {
            auto* date = new oDateBox;
            date->SetShowTickBox(true);
            box = window.Add(date);
            break;
        }
        case Kind::Time:
            box = window.Add(new oTimeBox);
            break;
        case Kind::General:
            box = window.Add(new oAllPurposeBox);
            break;
        }
        after = window.Add(new QLineEdit);
    }
    void SetText(const QString& text) {
        if (auto* validated = qobject_cast<ValidatedTextBox*>(box))
            validated->SetText(text);
        else
            static_cast<oAllPurposeBox*>(box)->SetText(text);
    }
    QString Text() const {
        if (auto* validated = qobject_cast<ValidatedTextBox*>(box))
            return validated->Text();
        return static_cast<oAllPurposeBox*>(box)->Text();
    }
    // The part typed into.
    QWidget* Edit() const {
        if (auto* validated = qobject_cast<ValidatedTextBox*>(box))
            return validated->TextBox();
        return static_cast<oAllPurposeBox*>(box)->Editor();
    }
    // Where a click lands in the part typed into.
    QWidget* ClickTarget() const {
        if (auto* general = qobject_cast<oAllPurposeBox*>(box))
            return general->Editor()->viewport();
        return Edit();
    }

    test::ActiveWindow window;
    QWidget* box = nullptr;
    QLineEdit* after = nullptr;
};

void Enter(Boxed& b, Way way) {
    switch (way) {
    case Way::Tab:
        b.window.other->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case Way::ShiftTab:
        b.after->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        break;
    case Way::Click:
    case Way::SecondClick: {
        QWidget* target = b.ClickTarget();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        // A second click, past the end of the text.
        if (way == Way::SecondClick)
            QTest::mouseClick(target, Qt::LeftButton, {},
                              QPoint(target->width() - 3, target->height() / 2));
        break;
    }
    case Way::WindowOpens:
        break; // the window was shown with the focus in the box
    }
}

// Another window, the box's own context menu or a message box holds the focus for a while, and
// the box's window is active again.
void Lend(Boxed& b, Lent lent) {
    switch (lent) {
    case Lent::Nothing:
        return;
    case Lent::ToAnotherWindow: {
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        break;
    }
    case Lent::ToItsMenu: {
        QTimer::singleShot(0, [] {
            if (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
        });
        QWidget* target = b.ClickTarget();
        const QPoint at = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
        break;
    }
    case Lent::ToAMessageBox:
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QApplication::setActiveWindow(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        CustomMessage(QStringLiteral("Noted."), QStringLiteral("Note"), mbOK, miNotice);
        break;
    }
    QApplication::setActiveWindow(&b.window.window);
}

// '<' is the Left arrow; every other character is typed as it is.
void Type(const QString& keys) {
    for (const QChar key : keys) {
        if (key == QLatin1Char('<'))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        else
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
    }
}

class WaysIntoABoxTest : public ::testing::Test {
protected:
    WaysIntoABoxTest() { oDateBox::SetDefaultYear(2026); }
    ~WaysIntoABoxTest() override { oDateBox::SetDefaultYear(0); }
};

TEST_F(WaysIntoABoxTest, WhatIsTypedGoesWhereTheUserMeantIt) {
    const struct {
        const char* what;
        Kind kind;
        const char* text;
        Way way;
        const char* typedFirst;
        Lent lent;
        const char* typedThen;
        const char* stored;
    } cases[] = {
        // Entering replaces a validated box's text.
        {"amount, Tab", Kind::Decimal, "0.00", Way::Tab, "100", Lent::Nothing, "", "100.00"},
        {"amount, Shift+Tab", Kind::Decimal, "0.00", Way::ShiftTab, "100", Lent::Nothing, "",
         "100.00"},
        {"amount, a click", Kind::Decimal, "0.00", Way::Click, "100", Lent::Nothing, "", "100.00"},
        {"amount, the window opening on it", Kind::Decimal, "0.00", Way::WindowOpens, "7",
         Lent::Nothing, "", "7.00"},
        {"count, Tab", Kind::Integer, "0", Way::Tab, "12", Lent::Nothing, "", "12"},
        {"count, a click and a second click placing the caret", Kind::Integer, "0",
         Way::SecondClick, "5", Lent::Nothing, "", "05"},
        {"date, a click", Kind::Date, "01/02/26", Way::Click, "5 3", Lent::Nothing, "", "05/03/26"},
        {"date, Shift+Tab", Kind::Date, "01/02/26", Way::ShiftTab, "5.3", Lent::Nothing, "",
         "05/03/26"},
        // The tick box stands before the date, yet either key enters the box in the date.
        {"date with its tick box, Tab", Kind::DateWithTickBox, "01/02/26", Way::Tab, "5 3",
         Lent::Nothing, "", "05/03/26"},
        {"date with its tick box, Shift+Tab", Kind::DateWithTickBox, "01/02/26", Way::ShiftTab,
         "5.3", Lent::Nothing, "", "05/03/26"},
        {"time, a click", Kind::Time, "00:00", Way::Click, "1:30", Lent::Nothing, "", "01:30"},
        {"time, Tab", Kind::Time, "00:00", Way::Tab, "90", Lent::Nothing, "", "01:30"},
        // Entering the general text box puts the caret after its text, selecting nothing.
        {"text, Tab", Kind::General, "Hello", Way::Tab, " world", Lent::Nothing, "", "Hello world"},
        {"text, Shift+Tab", Kind::General, "Hello", Way::ShiftTab, "!", Lent::Nothing, "",
         "Hello!"},
        // Coming back, the typing goes on where it was.
        {"amount, another window", Kind::Decimal, "0.00", Way::Tab, "12", Lent::ToAnotherWindow,
         "3", "123.00"},
        {"amount, its menu", Kind::Decimal, "0.00", Way::Tab, "12", Lent::ToItsMenu, "3", "123.00"},
        {"amount, a message box", Kind::Decimal, "0.00", Way::Click, "12", Lent::ToAMessageBox, "3",
         "123.00"},
        {"count, another window", Kind::Integer, "0", Way::Tab, "4", Lent::ToAnotherWindow, "2",
         "42"},
        {"date, another window", Kind::Date, "01/02/26", Way::Tab, "12/0", Lent::ToAnotherWindow,
         "3/26", "12/03/26"},
        {"date, a message box", Kind::Date, "01/02/26", Way::ShiftTab, "12/0", Lent::ToAMessageBox,
         "3/26", "12/03/26"},
        {"time, its menu", Kind::Time, "00:00", Way::Tab, "1:", Lent::ToItsMenu, "30", "01:30"},
        {"text, another window", Kind::General, "Hello world", Way::Tab, "<<<<<<",
         Lent::ToAnotherWindow, ",", "Hello, world"},
        {"text, its menu", Kind::General, "Hello world", Way::Tab, "<<<<<<", Lent::ToItsMenu, ",",
         "Hello, world"},
        {"text, a message box", Kind::General, "Hello world", Way::Tab, "<<<<<<",
         Lent::ToAMessageBox, ",", "Hello, world"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Boxed b(c.kind);
        b.SetText(QString::fromLatin1(c.text));
        if (c.way == Way::WindowOpens)
            b.box->setFocus();
        b.window.Show();
        Enter(b, c.way);
        ASSERT_EQ(QApplication::focusWidget(), b.Edit());
        Type(QString::fromLatin1(c.typedFirst));
        Lend(b, c.lent);
        ASSERT_EQ(QApplication::focusWidget(), b.Edit());
        Type(QString::fromLatin1(c.typedThen));
        b.window.LeaveTo();
        EXPECT_EQ(b.Text().toStdString(), c.stored);
    }
}

// A dialog whose default button refuses, with the message of an empty required field, and so
// stays open: the box's check on Enter and that message leave the user typing where they were.
TEST_F(WaysIntoABoxTest, TypingGoesOnAsItWasWhenEnterAndItsMessageLeaveTheWindowOpen) {
    const struct {
        const char* what;
        Kind kind;
        const char* typedFirst;
        bool asked; // the box accepts its text, so Enter presses the default button
        const char* typedThen;
        const char* stored;
    } cases[] = {
        {"amount", Kind::Decimal, "12", true, "3", "123.00"},
        {"amount, caret moved back", Kind::Decimal, "12<", true, "3", "132.00"},
        {"count", Kind::Integer, "4", true, "2", "42"},
        {"date", Kind::Date, "12/3", true, "/25", "12/03/25"},
        {"date not yet whole", Kind::Date, "12/0", false, "3/26", "12/03/26"},
        {"time", Kind::Time, "1:", true, "30", "01:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QX3Dialog dialog(QStringLiteral("frmTest"));
        auto* layout = new QVBoxLayout(&dialog);
        auto* required = new QLineEdit(&dialog);
        Boxed made(c.kind);
        QWidget* box = made.box;
        layout->addWidget(required);
        layout->addWidget(box); // moved from the helper's window into the dialog
        auto* after = new QLineEdit(&dialog);
        layout->addWidget(after);
        auto* ok = new oCustomButton(QStringLiteral("OK"), &dialog);
        layout->addWidget(ok);
        dialog.SetDefaultButton(ok);
        int asked = 0;
        QObject::connect(ok, &oCustomButton::Click, [&] {
            ++asked;
            CheckForBlanks({required});
        });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(made.Edit(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), made.Edit());
        Type(QString::fromLatin1(c.typedFirst));
        if (c.asked) {
            QTimer::singleShot(0, [] {
                QWidget* message = QApplication::activeModalWidget();
                ASSERT_NE(message, nullptr);
                QApplication::setActiveWindow(message);
                QTest::keyClick(message, Qt::Key_Return);
            });
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::setActiveWindow(&dialog);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        ASSERT_TRUE(dialog.isVisible());
        ASSERT_EQ(QApplication::focusWidget(), made.Edit());
        Type(QString::fromLatin1(c.typedThen));
        after->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(made.Text().toStdString(), c.stored);
    }
}

} // namespace
} // namespace qx3
