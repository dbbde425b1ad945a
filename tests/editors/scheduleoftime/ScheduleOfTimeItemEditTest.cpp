/*
 * Drives the schedule of time item dialog. It covers the defaults for a new item and the check on
 * the code box when it is left and on Save. It also covers the time and date checks on Save, and
 * Cancel and the close box. Further tests cover the rules linking the tick boxes, what Save writes
 * to the claim, and the no-date value. The last ones cover how the fee earner picker's remembered
 * position, and an item linked to a missing fee earner, are kept. Tests that move the focus show
 * the dialog active first; the others set the dialog's widgets directly without showing it.
 */
#include <QComboBox>
#include <QLineEdit>

#include "ScheduleFixture.h"
#include "frmScheduleOfTimeItemEdit.h"
#include "oCheckBox.h"
#include "oCustomButton.h"
#include "oDateBox.h"
#include "oEnhancementsBox.h"
#include "oFeeEarnerCombo.h"
#include "oTimeBox.h"

namespace qx3 {
namespace {

using test::ScheduleTest;
using test::ShowActive;

class ScheduleOfTimeItemEditTest : public ScheduleTest {
protected:
    // Two fee earners, so a test can pick the second and see that it differs from the first.
    void SetUp() override {
        AddFeeEarner("AB");
        AddFeeEarner("CD");
    }
    // Shown and active, so the focus moves as the user moves it.
    static void Show(QDialog& dialog) { ASSERT_TRUE(ShowActive(dialog)); }
    static void LeaveCodeFor(frmScheduleOfTimeItemEdit& dialog, QWidget* next) {
        dialog.cmbCode()->setFocus(Qt::TabFocusReason);
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // The number of schedule of time items on the claim, used to show that a refused Save adds
    // none.
    int Items() { return Claim().ScheduleOfTimeItemsCollection()->Count(); }
};

TEST_F(ScheduleOfTimeItemEditTest, ANewItemStartsAsDesigned) {
    // Remembered position 1 makes the second fee earner the new item's default.
    Claim().SetDefaultFeeEarnerListIndex(1);
    frmScheduleOfTimeItemEdit dialog;
    dialog.Initialise(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Tolvex QX3 : Schedule of Time Item");
    EXPECT_EQ(dialog.cmbFeeEarner()->SelectedFeeEarner(), Claim().FeeEarner(2));
    // A new item starts on the code DOT, with all 32 codes in the box.
    EXPECT_EQ(dialog.cmbCode()->currentText(), "DOT");
    EXPECT_EQ(dialog.cmbCode()->count(), 32);
    EXPECT_EQ(dialog.txtTime()->Text(), "00:00");
    for (const char* name :
         {"chkAdvocacy", "chkCounsel", "chkTravel", "chkWaiting", "chkUseHourlyRate"})
        EXPECT_FALSE(dialog.Check(name)->Checked()) << name;
    // Use Hourly Rate stays disabled until Advocacy is ticked, as TickRules checks.
    EXPECT_FALSE(dialog.Check("chkUseHourlyRate")->Enabled());
}

// The clerk comes into the code box with Shift+Tab from the description, types, and tabs on.
// The box holds exactly the keys typed, upper-cased as it is left; anything but one of the codes
// is refused there, and the clerk stays in the box.
TEST_F(ScheduleOfTimeItemEditTest, TheCodeBoxHoldsWhatWasTypedAndRefusesAnythingElse) {
    // typed is what is keyed into the box after Shift+Tab; held is what the box shows after the
    // Tab that leaves it.
    struct Case {
        const char* typed; // "" is Backspace over the code the box held
        const char* held;
        bool refused;
    };
    // Partial codes such as "d" or "ac" are refused as well as unknown ones. Input in lower or
    // mixed case that spells a code is upper-cased and accepted.
    for (const Case c : {Case{"d", "D", true}, Case{"h", "H", true}, Case{"ac", "AC", true},
                         Case{"ro", "RO", true}, Case{"xyz", "XYZ", true}, Case{"", "", true},
                         Case{"dot", "DOT", false}, Case{"hFn", "HFN", false},
                         Case{"ROP", "ROP", false}}) {
        SCOPED_TRACE(c.typed);
        frmScheduleOfTimeItemEdit dialog;
        dialog.Initialise(nullptr);
        Show(dialog);
        QWidget* description = dialog.Field("txtDescription");
        description->setFocus(Qt::MouseFocusReason);
        // Shift+Tab from the description must land in the code box; the ASSERT makes that tab
        // order a precondition of the case.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), dialog.cmbCode());
        if (*c.typed)
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        // The refusal notice is modal, so its OK answer is scripted before the Tab that brings it
        // up.
        if (c.refused)
            box.Answer(mrOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(dialog.cmbCode()->currentText(), QString::fromLatin1(c.held));
        ASSERT_EQ(box.shown.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(box.shown[0].Message, "The code entered is invalid");
            EXPECT_EQ(box.shown[0].Title, "Invalid Code");
            // The focus returning to the code box after the notice is waited for, up to a second,
            // rather than checked at once.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return QApplication::focusWidget() == dialog.cmbCode(); }, 1000));
        } else {
            // When the code is accepted the focus moves on to the description; the widget taking
            // it is the description's focus proxy.
            EXPECT_EQ(QApplication::focusWidget(), description->focusProxy());
        }
        box.shown.clear();
        dialog.reject();
    }
}

// Typing does not take the list away: it still drops down from the keyboard, and the code chosen
// there is the one kept.
TEST_F(ScheduleOfTimeItemEditTest, TheCodeListStillDropsDownAndItsChoiceIsKept) {
    frmScheduleOfTimeItemEdit dialog;
    dialog.Initialise(nullptr);
    Show(dialog);
    dialog.cmbCode()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), "h");
    // Alt+Down opens the code list even after "h" has been typed, and no notice may appear while
    // the list is open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    QTest::qWait(50); // the clerk looks down the list: dropping it is not leaving the box
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(box.shown.empty());
    // The keys go to the popup's own focus widget if it has one. End then Return chooses the last
    // code in the list, RWE.
    QWidget* keys = list->focusWidget() ? list->focusWidget() : list;
    QTest::keyClick(keys, Qt::Key_End);
    QTest::keyClick(keys, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 1000));
    EXPECT_EQ(dialog.cmbCode()->currentText(), "RWE");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    // A code chosen from the list is valid, so leaving with Tab shows nothing and keeps it.
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(dialog.cmbCode()->currentText(), "RWE");
    dialog.reject();
}

// A click on a drop-down opens its list as it takes the focus: the code is checked all the same.
TEST_F(ScheduleOfTimeItemEditTest, LeavingTheCodeBoxForADropDownChecksTheCode) {
    frmScheduleOfTimeItemEdit dialog;
    dialog.Initialise(nullptr);
    Show(dialog);
    QComboBox* feeEarners = dialog.cmbFeeEarner()->List();
    dialog.cmbCode()->setFocus(Qt::TabFocusReason);
    // The bad code is set without a focus-out. The click on the fee earner drop-down then both
    // takes the focus and would open that list.
    dialog.cmbCode()->setCurrentText("xyz");
    box.Answer(mrOK);
    QTest::mouseClick(feeEarners, Qt::LeftButton);
    QApplication::processEvents();
    // Processed twice, so events queued while the first round is handled are handled too.
    QApplication::processEvents();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].Message, "The code entered is invalid");
    // The refusal must close, or never leave open, the drop-down that was clicked.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The focus may sit in a child of the code box, such as its line edit, so either is
            // accepted.
            return dialog.cmbCode()->hasFocus() ||
                   dialog.cmbCode()->isAncestorOf(QApplication::focusWidget());
        },
        1000));
    dialog.reject();
}

TEST_F(ScheduleOfTimeItemEditTest,
       SaveChecksTheCodeAndTheTimeItselfAndWritesNothingWhenEitherIsInvalid) {
    struct Case {
        const char* code;
        const char* time;
        bool message; // the code's message
        const char* focused;
        const char* date = "01/02/26";
    };
    // Save itself checks what leaving a box would check. A bad or empty code brings the code's
    // notice and returns the focus to the code box. A bad, empty or negative time, or an
    // impossible date, puts the focus on its own field; those cases script no answer.
    for (const Case c : {Case{"XYZ", "01:00", true, "cmbCode"}, Case{"", "01:00", true, "cmbCode"},
                         Case{"DOT", "abc", false, "txtTime"}, Case{"DOT", "", false, "txtTime"},
                         Case{"DOT", "-1", false, "txtTime"},
                         Case{"DOT", "01:00", false, "txtDate", "32/13/26"}}) {
        SCOPED_TRACE(std::string(c.code) + " / " + c.time);
        frmScheduleOfTimeItemEdit dialog;
        dialog.Initialise(nullptr);
        Show(dialog);
        // Typed in without leaving the box: no focus-out check has run.
        dialog.cmbCode()->setCurrentText(QString::fromLatin1(c.code));
        dialog.txtTime()->TextBox()->setText(QString::fromLatin1(c.time));
        dialog.txtDate()->TextBox()->setText(QString::fromLatin1(c.date));
        // The claim's XML before Save, to show that the refused Save wrote nothing.
        const std::string before = Claim().XMLOutput();
        if (c.message)
            box.Answer(mrOK);
        dialog.cmdSave()->click();
        EXPECT_FALSE(dialog.Saved());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Items(), 0);
        EXPECT_EQ(Claim().XMLOutput(), before);
        QWidget* focus = QApplication::focusWidget();
        QWidget* expected = dialog.Field(QString::fromLatin1(c.focused));
        // The focus is on the expected field or inside it.
        EXPECT_TRUE(focus == expected || expected->isAncestorOf(focus));
        dialog.reject();
    }
}

TEST_F(ScheduleOfTimeItemEditTest, CancelAndTheCloseBoxSkipTheChecksAndWriteNothing) {
    // Both ways of closing are tried on an existing item with a bad code and a bad time entered.
    // Neither may show a notice or change the claim.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        AddItem("01/02/26");
        const std::string before = Claim().XMLOutput();
        frmScheduleOfTimeItemEdit dialog;
        dialog.Initialise(Claim().ScheduleOfTimeItem(1));
        Show(dialog);
        dialog.cmbCode()->setFocus(Qt::OtherFocusReason);
        dialog.cmbCode()->setCurrentText("xyz");
        dialog.txtTime()->TextBox()->setText("abc");
        if (closeBox)
            dialog.close();
        else
            dialog.cmdCancel()->click();
        QApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(Claim().XMLOutput(), before);
        // The item is deleted, so the next round again works on an item numbered 1.
        Claim().DeleteScheduleOfTimeItem(1);
    }
}

// Ticks are applied in order, so each case shows what a tick does to the other boxes. In every
// case, ticking one of Counsel, Travel and Waiting unticks whichever of them was ticked. Only
// Advocacy enables Use Hourly Rate, and unticking Advocacy also unticks it.
TEST_F(ScheduleOfTimeItemEditTest, TickRules) {
    struct Step {
        const char* box;
        bool tick;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Advocacy, Counsel, Travel, Waiting, Use Hourly Rate; and whether the last is enabled.
        std::array<bool, 5> ticked;
        bool hourlyEnabled;
    };
    const std::vector<Case> cases = {
        {"travel unticks counsel",
         {{"chkCounsel", true}, {"chkTravel", true}},
         {false, false, true, false, false},
         false},
        {"then waiting unticks travel",
         {{"chkCounsel", true}, {"chkTravel", true}, {"chkWaiting", true}},
         {false, false, false, true, false},
         false},
        {"counsel unticks waiting",
         {{"chkWaiting", true}, {"chkCounsel", true}},
         {false, true, false, false, false},
         false},
        {"unticking changes nothing else",
         {{"chkTravel", true}, {"chkTravel", false}},
         {false, false, false, false, false},
         false},
        {"advocacy offers the hourly rate",
         {{"chkAdvocacy", true}, {"chkUseHourlyRate", true}},
         {true, false, false, false, true},
         true},
        {"unticking advocacy unticks and disables it",
         {{"chkAdvocacy", true}, {"chkUseHourlyRate", true}, {"chkAdvocacy", false}},
         {false, false, false, false, false},
         false},
        {"advocacy is independent of travel",
         {{"chkTravel", true}, {"chkAdvocacy", true}},
         {true, false, true, false, false},
         true},
    };
    const char* names[5] = {"chkAdvocacy", "chkCounsel", "chkTravel", "chkWaiting",
                            "chkUseHourlyRate"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmScheduleOfTimeItemEdit dialog;
        dialog.Initialise(nullptr);
        for (const Step& s : c.steps)
            dialog.Check(s.box)->SetChecked(s.tick);
        // The ticked array follows the order of names.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(dialog.Check(names[i])->Checked(), c.ticked[static_cast<std::size_t>(i)])
                << names[i];
        EXPECT_EQ(dialog.Check("chkUseHourlyRate")->Enabled(), c.hourlyEnabled);
    }
}

TEST_F(ScheduleOfTimeItemEditTest, TheHourlyRateFlagShowsAsStoredOnlyOnAnAdvocacyItem) {
    auto advocacy = AddItem("01/02/26", "01:00", true);
    // Only the advocacy item has the flag set; the other item's box must show unticked and
    // disabled.
    advocacy->SetUseHourlyRate(true);
    auto other = AddItem("02/02/26", "01:00", false);
    {
        frmScheduleOfTimeItemEdit dialog;
        dialog.Initialise(advocacy);
        EXPECT_TRUE(dialog.Check("chkUseHourlyRate")->Checked());
        EXPECT_TRUE(dialog.Check("chkUseHourlyRate")->Enabled());
    }
    frmScheduleOfTimeItemEdit dialog;
    dialog.Initialise(other);
    EXPECT_FALSE(dialog.Check("chkUseHourlyRate")->Checked());
    EXPECT_FALSE(dialog.Check("chkUseHourlyRate")->Enabled());
}

TEST_F(ScheduleOfTimeItemEditTest, SaveWritesEveryFieldOfANewItem) {
    auto enhancement = AddEnhancement("Complexity", "15.00");
    frmScheduleOfTimeItemEdit dialog;
    dialog.Initialise(nullptr);
    dialog.cmbFeeEarner()->SetSelectedFeeEarner(Claim().FeeEarner(2));
    dialog.txtDate()->SetText("03/04/26");
    // The code is typed in lower case and the box is not left; Save still upper-cases it to HFN.
    dialog.cmbCode()->setCurrentText("hfn");
    SetField(dialog, "txtDescription", "Hearing");
    // The time 1.5 is read as hours and saved as 01:30.
    dialog.txtTime()->SetText("1.5");
    dialog.Check("chkAdvocacy")->SetChecked(true);
    dialog.Check("chkUseHourlyRate")->SetChecked(true);
    dialog.Check("chkTravel")->SetChecked(true);
    dialog.oEnhancement()->SetIncludeInEnhancements(true);
    dialog.oEnhancement()->SetEnhancementUniqueID(enhancement->UniqueID());
    dialog.cmdSave()->click();

    ASSERT_TRUE(dialog.Saved());
    ASSERT_EQ(Items(), 1);
    const auto item = Claim().ScheduleOfTimeItem(1);
    EXPECT_EQ(item->FeeEarnerUniqueID(), Claim().FeeEarner(2)->UniqueID());
    EXPECT_EQ(item->dDate(), "03/04/26");
    EXPECT_EQ(item->Code(), "HFN");
    EXPECT_EQ(item->Description(), "Hearing");
    EXPECT_EQ(item->TTime(), "01:30");
    EXPECT_TRUE(item->Advocacy());
    EXPECT_TRUE(item->UseHourlyRate());
    EXPECT_TRUE(item->Travel());
    EXPECT_FALSE(item->Counsel());
    EXPECT_TRUE(item->IncludeInEnhancements());
    EXPECT_EQ(item->EnhancementUniqueID(), enhancement->UniqueID());
    // The first item on the claim gets order ID 1.
    EXPECT_EQ(item->OrderID(), 1);
}

TEST_F(ScheduleOfTimeItemEditTest, AnUntickedDateSavesTheNoDateValue) {
    frmScheduleOfTimeItemEdit dialog;
    dialog.Initialise(nullptr);
    // Unticking the date's tick box means no date. Save writes 31/12/29, and an item with that
    // date opens with the box unticked.
    dialog.txtDate()->TickBox()->SetChecked(false);
    dialog.txtTime()->SetText("00:30");
    dialog.cmdSave()->click();
    ASSERT_TRUE(dialog.Saved());
    EXPECT_EQ(Claim().ScheduleOfTimeItem(1)->dDate(), "31/12/29");
    // Opened again, the box shows no date.
    frmScheduleOfTimeItemEdit again;
    again.Initialise(Claim().ScheduleOfTimeItem(1));
    EXPECT_FALSE(again.txtDate()->TickBox()->Checked());
}

TEST_F(ScheduleOfTimeItemEditTest, ChoosingAnotherFeeEarnerThenCancellingStillChangesTheClaim) {
    // The snapshot makes FormHasChanged compare against the claim as it is now.
    session.TakeSnapshot();
    {
        frmScheduleOfTimeItemEdit dialog;
        dialog.Initialise(nullptr);
        EXPECT_FALSE(session.FormHasChanged());
        // Changing the picker's entry stores the remembered position on the claim at once. So
        // Cancel leaves that change in place even though no item is added.
        dialog.cmbFeeEarner()->List()->setCurrentIndex(1);
        dialog.cmdCancel()->click();
    }
    EXPECT_TRUE(session.FormHasChanged());
    EXPECT_EQ(Claim().DefaultFeeEarnerListIndex(), 1);
    EXPECT_EQ(Items(), 0);
}

// A file edited by hand can link an item to a fee earner who is gone: the item keeps its link,
// and so its pricing, until the user picks a fee earner.
TEST_F(ScheduleOfTimeItemEditTest, AnItemWhoseFeeEarnerIsGoneKeepsItsLinkUntilAFeeEarnerIsPicked) {
    Claim().SetDefaultFeeEarnerListIndex(1);
    auto item = AddItem("01/02/26");
    item->SetFeeEarnerUniqueID("ID999");
    session.TakeSnapshot();
    {
        frmScheduleOfTimeItemEdit dialog;
        dialog.Initialise(item);
        // The missing fee earner matches no entry. So the list has no selection (-1) rather than
        // falling back to the remembered position 1.
        EXPECT_EQ(dialog.cmbFeeEarner()->List()->currentIndex(), -1);
        EXPECT_EQ(dialog.cmbFeeEarner()->SelectedFeeEarner(), nullptr);
        // Saving with no fee earner selected keeps the item's old link, and the claim counts as
        // unchanged.
        dialog.cmdSave()->click();
        ASSERT_TRUE(dialog.Saved());
    }
    EXPECT_EQ(item->FeeEarnerUniqueID(), "ID999");
    EXPECT_FALSE(session.FormHasChanged());

    frmScheduleOfTimeItemEdit dialog;
    dialog.Initialise(item);
    // Picking any entry, even the first, replaces the link with that fee earner's.
    dialog.cmbFeeEarner()->List()->setCurrentIndex(0);
    dialog.cmdSave()->click();
    ASSERT_TRUE(dialog.Saved());
    EXPECT_EQ(item->FeeEarnerUniqueID(), Claim().FeeEarner(1)->UniqueID());
}

} // namespace
} // namespace qx3
