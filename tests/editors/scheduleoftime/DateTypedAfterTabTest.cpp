// A date typed after Tab, Shift+Tab or a click goes into the date, and what is typed after it goes
// on into the fields that follow: the keys are pressed one by one on whatever holds the focus, as
// a user types them, in the dialog whose date box has its tick box, and what the dialog saves is
// read back from the claim.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "FakeModals.h"
#include "ScheduleFixture.h"
#include "frmScheduleOfTimeItemEdit.h"
#include "oCustomButton.h"
#include "oDateBox.h"

namespace qx3 {
namespace {

using test::ShowActive;

// The item the dialog opens: none (a new item), one with a date, one with no date.
enum class Opened { New, Dated, NoDate };

// '>' is Tab and '<' Shift+Tab; '^' a click into the date and '*' one into the code; '~' another
// window taking the focus and giving it back; every other character is typed as it is.
void Press(frmScheduleOfTimeItemEdit& dialog, const QString& keys) {
    for (const QChar key : keys) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (key == QLatin1Char('>')) {
            QTest::keyClick(focus, Qt::Key_Tab);
        } else if (key == QLatin1Char('<')) {
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (key == QLatin1Char('^') || key == QLatin1Char('*')) {
            QWidget* box = key == QLatin1Char('^')
                               ? static_cast<QWidget*>(dialog.txtDate()->TextBox())
                               : dialog.cmbCode()->lineEdit();
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        } else if (key == QLatin1Char('~')) {
            QWidget elsewhere;
            elsewhere.show();
            QApplication::setActiveWindow(&elsewhere);
            QApplication::setActiveWindow(&dialog);
        } else {
            QTest::keyClick(focus, key.toLatin1());
        }
    }
}

class DateTypedAfterTabTest : public test::ScheduleTest {
protected:
    DateTypedAfterTabTest() { oDateBox::SetDefaultYear(2026); }
    ~DateTypedAfterTabTest() override { oDateBox::SetDefaultYear(0); }
    void SetUp() override { AddFeeEarner("AB"); }

    std::shared_ptr<clsQX3ScheduleOfTimeItem> Open(Opened opened) {
        switch (opened) {
        case Opened::New:
            return nullptr;
        case Opened::Dated:
            return AddItem("01/02/26");
        case Opened::NoDate:
            return AddItem("31/12/29");
        }
        return nullptr;
    }

    // Opens the dialog on the item, puts the focus in a field, presses the keys and saves; the
    // item saved, or none (a failure) when the dialog refused to save.
    std::shared_ptr<clsQX3ScheduleOfTimeItem> TypeAndSave(Opened opened, const char* from,
                                                          const char* keys) {
        oDateBox::SetDefaultYear(2026);
        const auto edited = Open(opened);
        frmScheduleOfTimeItemEdit dialog;
        dialog.Initialise(edited);
        if (!ShowActive(dialog)) {
            ADD_FAILURE() << "the dialog never became active";
            return nullptr;
        }
        dialog.Field(QString::fromLatin1(from))->setFocus(Qt::MouseFocusReason);
        Press(dialog, QString::fromLatin1(keys));
        dialog.cmdSave()->click();
        if (!dialog.Saved()) {
            ADD_FAILURE() << "not saved";
            return nullptr;
        }
        return edited ? edited
                      : Claim().ScheduleOfTimeItem(
                            Claim().ScheduleOfTimeItemsCollection()->Count());
    }

    test::FakeClock clock{QDateTime(QDate(2026, 1, 15), QTime(10, 0))};
};

TEST_F(DateTypedAfterTabTest, TheTypedDateIsTheDateSaved) {
    const struct {
        const char* what;
        Opened opened;
        const char* from; // the field holding the focus before the first key
        const char* keys;
        const char* saved;
    } cases[] = {
        {"Tab into a new item's date, dots", Opened::New, "cmbFeeEarner", ">5.3>", "05/03/26"},
        {"Tab into a new item's date, a space", Opened::New, "cmbFeeEarner", ">5 3>", "05/03/26"},
        {"Shift+Tab into a new item's date", Opened::New, "cmbCode", "<5 3<", "05/03/26"},
        {"Tab into an item's date, with a year", Opened::Dated, "cmbFeeEarner", ">7 4 25>",
         "07/04/25"},
        {"Shift+Tab into an item's date", Opened::Dated, "cmbCode", "<5.3<", "05/03/26"},
        {"Shift+Tab from the date reaches the tick box, whose space unticks it", Opened::Dated,
         "cmbFeeEarner", ">< ", "31/12/29"},
        {"Shift+Tab twice from the code reaches the tick box too", Opened::Dated, "cmbCode", "<< ",
         "31/12/29"},
        {"Shift+Tab from the tick box leaves the box, Tab comes back into the date", Opened::Dated,
         "cmbFeeEarner", "><<>5 3>", "05/03/26"},
        {"a click into the date", Opened::Dated, "cmbCode", "^5 3>", "05/03/26"},
        {"another window in the middle of the date", Opened::Dated, "cmbFeeEarner", ">5/~3>",
         "05/03/26"},
        {"no date: Tab reaches the tick box, whose space ticks it and hands on to the date",
         Opened::NoDate, "cmbFeeEarner", "> 5 3>", "05/03/26"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (const auto saved = TypeAndSave(c.opened, c.from, c.keys)) {
            EXPECT_EQ(saved->dDate(), c.saved);
        }
    }
}

TEST_F(DateTypedAfterTabTest, TabAndShiftTabLandInTheDateWithAllOfItSelected) {
    frmScheduleOfTimeItemEdit dialog;
    dialog.Initialise(Open(Opened::Dated));
    ASSERT_TRUE(ShowActive(dialog));
    QLineEdit* date = dialog.txtDate()->TextBox();
    for (const char* from : {"cmbFeeEarner", "cmbCode"}) {
        SCOPED_TRACE(from);
        dialog.Field(QString::fromLatin1(from))->setFocus(Qt::MouseFocusReason);
        Press(dialog, QString::fromLatin1(from == std::string("cmbCode") ? "<" : ">"));
        EXPECT_TRUE(date->hasFocus());
        EXPECT_EQ(date->selectedText(), "01/02/26");
    }
    dialog.reject();
}

// However the date was reached, one Tab from it goes on to the code (the tick box stands before
// the date), and the next to the description and the time; what is typed there is saved there.
TEST_F(DateTypedAfterTabTest, WhatIsTypedAfterTheDateGoesIntoTheFieldsAfterIt) {
    const struct {
        const char* what;
        const char* from;
        const char* keys;
    } cases[] = {
        {"Tab from the fee earner", "cmbFeeEarner", ">5 3>hot>Hello>1:30>"},
        {"Shift+Tab from the code", "cmbCode", "<5 3>hot>Hello>1:30>"},
        {"a click into the date", "cmbCode", "^5 3>hot>Hello>1:30>"},
        {"Shift+Tab from the date to the tick box, and back", "cmbFeeEarner",
         "><>5 3>hot>Hello>1:30>"},
        {"a click into the code replaces it", "cmbFeeEarner", ">5 3*hot>Hello>1:30>"},
        {"another window in the middle of the code", "cmbFeeEarner", ">5 3>h~ot>Hello>1:30>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto saved = TypeAndSave(Opened::Dated, c.from, c.keys);
        if (!saved)
            continue;
        EXPECT_EQ(saved->dDate(), "05/03/26");
        EXPECT_EQ(saved->Code(), "HOT");
        EXPECT_EQ(saved->Description(), "Hello");
        EXPECT_EQ(saved->TTime(), "01:30");
    }
}

} // namespace
} // namespace qx3
