#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "BoxFixture.h"
#include "FakeModals.h"
#include "TabRound.h"
#include "Units.h"
#include "oCheckBox.h"
#include "oDateBox.h"

namespace qx3 {
namespace {

class DateBoxTest : public ::testing::TestWithParam<const char*> {
protected:
    DateBoxTest() { oDateBox::SetDefaultYear(2026); }
    ~DateBoxTest() override { oDateBox::SetDefaultYear(0); }

    // The user types `text` into the box and leaves it.
    void Enter(oDateBox* box, const QString& text) {
        test::ActiveWindow::Type(box->TextBox(), text);
        window.LeaveTo();
    }

    test::LocaleGuard locale{GetParam()};
    test::FakeClock clock{QDateTime(QDate(2026, 1, 15), QTime(10, 0))};
    test::ActiveWindow window;
};

TEST_P(DateBoxTest, TypedDatesAreRewrittenOnLeavingAndKeepTheirCentury) {
    auto* box = window.Add(new oDateBox);
    window.Show();
    const struct {
        const char* typed;
        const char* shown;
        bool valid;
        int rememberedAfter;
    } cases[] = {
        {"5.3", "05/03/26", true, 2026},         {"5 3", "05/03/26", true, 2026},
        {"5-3", "05/03/26", true, 2026},         {"5/3/2026", "05/03/26", true, 2026},
        {"05-03-26", "05/03/26", true, 2026},    {"5 March", "05/03/26", true, 2026},
        {"5/13", "13/05/26", true, 2026},        {"29/2/25", "29/2/25", false, 2026},
        {"abc", "abc", false, 2026},             {"5.3.26.1", "5/3/26/1", false, 2026},
        {"", "", true, 2026},
        // A real 31 December 2029 must not read back as the no-date value.
        {"31/12/2029", "31/12/2029", true, 2026}, {"31/12/29", "31/12/2029", true, 2026},
        {"12/12/1999", "12/12/99", true, 1999},  {"1/1", "01/01/99", true, 1999},
        {"1/6/1925", "01/06/1925", true, 1925},  {"3.4", "03/04/1925", true, 1925},
        {"1/1/2030", "01/01/2030", true, 2030},  {"1/1/30", "01/01/30", true, 1930},
        {"31/12/1929", "31/12/1929", true, 1929},
    };
    for (const auto& c : cases) {
        Enter(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->Text().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(box->ShownInvalid(), !c.valid) << c.typed;
        EXPECT_EQ(box->TextBox()->hasFocus(), !c.valid) << c.typed << ": focus";
        EXPECT_EQ(oDateBox::DefaultYear(), c.rememberedAfter) << c.typed;
    }
}

TEST_P(DateBoxTest, HostTextsAreRewrittenAtOnceAndTheirYearIsRemembered) {
    auto* box = window.Add(new oDateBox);
    auto* typed = window.Add(new oDateBox);
    window.Show();
    window.other->setFocus();
    const struct {
        const char* set;
        const char* shown;
        int rememberedAfter;
    } cases[] = {
        {"1.2", "01/02/26", 2026},
        // An editor loading a client born in 1925 keeps the century and remembers the year.
        {"01/06/1925", "01/06/1925", 1925},
        {"1.2", "01/02/1925", 1925},
        {"12/12/1999", "12/12/99", 1999},
        // The stored no-date value without a tick box is left as stored, its year not taken.
        {"31/12/29", "31/12/29", 1999},
        {"", "", 1999},
        {"05/03/19", "05/03/19", 2019},
    };
    for (const auto& c : cases) {
        box->SetText(QString::fromUtf8(c.set));
        EXPECT_EQ(box->Text().toStdString(), c.shown) << c.set;
        EXPECT_EQ(oDateBox::DefaultYear(), c.rememberedAfter) << c.set;
        EXPECT_TRUE(window.other->hasFocus()) << c.set;
    }
    // A day and month typed in another box then take the loaded date's year, as they would had
    // the user passed through the loaded box.
    Enter(typed, "1/1");
    EXPECT_EQ(typed->Text(), "01/01/19");
    // Typed text waits for the user to leave.
    test::ActiveWindow::Type(box->TextBox(), "1.2");
    EXPECT_EQ(box->Text(), "1.2");
    window.LeaveTo();
    EXPECT_EQ(box->Text(), "01/02/19");
}

TEST_P(DateBoxTest, ANewBoxShowsFirstJanuaryOfTheRememberedYear) {
    oDateBox::SetDefaultYear(0);
    oDateBox first;
    EXPECT_EQ(first.Text(), "01/01/26");
    EXPECT_EQ(oDateBox::DefaultYear(), 2026);
    oDateBox::SetDefaultYear(1925);
    oDateBox second;
    EXPECT_EQ(second.Text(), "01/01/1925");
}

TEST_P(DateBoxTest, TheTickBoxSwitchesTheDateOffAndOn) {
    auto* box = window.Add(new oDateBox);
    box->SetShowTickBox(true);
    window.Show();
    EXPECT_EQ(box->TextBox()->x(), TwipsToPixels(360));
    QCheckBox* tick = box->TickBox()->TickBox();
    QTest::mouseClick(tick, Qt::LeftButton);
    EXPECT_FALSE(box->TickBox()->Checked());
    EXPECT_EQ(box->TextBox()->text(), "");
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(box->Text(), "31/12/29");
    window.other->setFocus();
    box->setFocus();
    EXPECT_TRUE(tick->hasFocus()) << "no date to edit: the focus goes to the tick box";

    clock.now = QDateTime(QDate(2027, 8, 9), QTime(9, 0));
    QTest::mouseClick(tick, Qt::LeftButton);
    EXPECT_TRUE(box->Enabled());
    EXPECT_EQ(box->Text(), "09/08/27");
    EXPECT_TRUE(box->TextBox()->hasFocus());
    EXPECT_EQ(box->TextBox()->selectedText(), "09/08/27");
    EXPECT_EQ(oDateBox::DefaultYear(), 2027);

    window.other->setFocus();
    box->SetText("31/12/29");
    EXPECT_FALSE(box->TickBox()->Checked());
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(box->TextBox()->text(), "");
    EXPECT_EQ(box->Text(), "31/12/29");
    // A real date given to an unticked box ticks it, so the box does not say "no date" over it.
    box->SetText("05/03/26");
    EXPECT_TRUE(box->TickBox()->Checked());
    EXPECT_TRUE(box->Enabled());
    EXPECT_EQ(box->Text(), "05/03/26");
    EXPECT_TRUE(window.other->hasFocus());
}

// The tick box stands left of the date and comes before it in the Tab order: Shift+Tab goes from
// the date to the tick box, Tab from the date on past the box, and either key entering the box
// lands in the date.
TEST_P(DateBoxTest, TheTickBoxComesBeforeTheDateInTheTabOrder) {
    auto* box = window.Add(new oDateBox);
    auto* after = window.Add(new QLineEdit);
    after->setObjectName("after");
    box->SetShowTickBox(true);
    window.Show();
    window.other->setFocus(Qt::MouseFocusReason);
    const QStringList stops{"other", "chkShowDate", "txtText", "after"};
    EXPECT_EQ(test::TabRound(window.window, stops, false).join(", "),
              "other, txtText, after, other");
    EXPECT_EQ(test::TabRound(window.window, stops, true).join(", "),
              "other, after, txtText, chkShowDate, other");
    box->TickBox()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(box->TextBox()->hasFocus()) << "Tab from the tick box goes to the date";
}

TEST_P(DateBoxTest, WithoutTheTickBoxAnEmptyBoxIsEmptyAndValid) {
    auto* box = window.Add(new oDateBox);
    window.Show();
    EXPECT_FALSE(box->TickBox()->isVisible());
    EXPECT_EQ(box->TextBox()->x(), 0);
    Enter(box, "abc");
    EXPECT_TRUE(box->ShownInvalid());
    Enter(box, "");
    EXPECT_EQ(box->Text(), "");
    EXPECT_FALSE(box->ShownInvalid());
    EXPECT_TRUE(window.other->hasFocus());
    // A disabled box given a wrong date is left white.
    box->SetEnabled(false);
    box->SetText("abc");
    EXPECT_FALSE(box->ShownInvalid());
}

INSTANTIATE_TEST_SUITE_P(Locales, DateBoxTest, ::testing::ValuesIn(test::kLocales));

} // namespace
} // namespace qx3
