/*
 * Drives the Schedule of Time window against a claim built by ScheduleTest, checking the grid, the
 * item dialog and the bill held in the claim's export collection. Dialogs opened by the window are
 * answered through OnNextDialog handlers, and message boxes through box.Answer, each set up before
 * the call that opens them. The navigation tests tick chkExcludeNonAdvocacy, then check that the
 * claim gets the tick only when the window is left by the switcher, a jump or cmdClose, and which
 * key NextKey names for each form type.
 */
#include <QAction>
#include <QMenu>
#include <QTableView>

#include "ScheduleFixture.h"
#include "frmScheduleOfTime.h"
#include "frmScheduleOfTimeItemEdit.h"
#include "oCheckBox.h"
#include "oCustomButton.h"
#include "oDateBox.h"
#include "oLeftRightButton.h"
#include "oSGrid.h"
#include "oTimeBox.h"

namespace qx3 {
namespace {

using test::ScheduleTest;
using test::ShowActive;

class ScheduleOfTimeWindowTest : public ScheduleTest {
protected:
    // Items the claim puts on the bill; this can be fewer than ScheduleOfTimeItemsCollection
    // holds.
    int BillCount() { return Claim().ScheduleOfTimeItemsForExportCollection()->Count(); }
    // Takes a 1-based row and column, as the tests write them, and shifts both down by one for the
    // model, so Cell(window, 1, 2) reads model row 0, column 1.
    QString Cell(frmScheduleOfTime& window, int row, int column) {
        const auto* model = window.Grid()->sgGrid()->model();
        return model->data(model->index(row - 1, column - 1)).toString();
    }
};

// No fee earner is added, so Add is disabled, yet both existing items can still be opened and
// deleted.
TEST_F(ScheduleOfTimeWindowTest, WithoutFeeEarnersAddIsOffButItemsStillOpenAndDelete) {
    AddItem("01/02/26");
    AddItem("02/02/26");
    frmScheduleOfTime window;
    EXPECT_EQ(window.windowTitle(), "Tolvex QX3 : Schedule of Time");
    EXPECT_FALSE(window.AddButton()->isEnabled());
    ASSERT_EQ(window.Grid()->Rows(), 2);

    // The handler must be in place before Edit, because the dialog runs modally inside that call;
    // rejecting it leaves the item as it was.
    OnNextDialog([](ItemDialogBase& dialog) {
        EXPECT_EQ(dialog.objectName(), "frmScheduleOfTimeItemEdit");
        dialog.reject();
    });
    window.Edit(0, 1);

    window.Grid()->SelectRow(1);
    // The Yes answer is queued before Delete for the same reason: the confirmation is asked from
    // inside Delete.
    box.Answer(mrYes);
    window.Delete();
    EXPECT_EQ(box.shown.back().Message,
              "Are you sure you wish to delete this Schedule of Time Item?");
    EXPECT_EQ(Claim().ScheduleOfTimeItemsCollection()->Count(), 1);
    EXPECT_EQ(window.Grid()->Rows(), 1);
}

// The new item, dated 01/01/26, is earlier than 05/01/26 and 06/01/26, so item 3 takes OrderID 1
// and items 1 and 2 move to 2 and 3.
TEST_F(ScheduleOfTimeWindowTest, AddingAnEarlierItemPutsItFirstAndRenumbersEveryItem) {
    AddFeeEarner("AB");
    AddItem("05/01/26");
    AddItem("06/01/26");
    frmScheduleOfTime window;
    ASSERT_TRUE(window.AddButton()->isEnabled());
    OnNextDialog([](ItemDialogBase& dialog) {
        auto& edit = static_cast<frmScheduleOfTimeItemEdit&>(dialog);
        edit.txtDate()->SetText("01/01/26");
        edit.txtTime()->SetText("00:45");
        edit.cmdSave()->click();
    });
    window.AddButton()->click();

    ASSERT_EQ(Claim().ScheduleOfTimeItemsCollection()->Count(), 3);
    EXPECT_EQ(Cell(window, 1, 2), "01/01/26");
    EXPECT_EQ(Cell(window, 1, 1), "AB");
    EXPECT_EQ(Claim().ScheduleOfTimeItem(3)->OrderID(), 1);
    EXPECT_EQ(Claim().ScheduleOfTimeItem(1)->OrderID(), 2);
    EXPECT_EQ(Claim().ScheduleOfTimeItem(2)->OrderID(), 3);
    // The bill follows at once.
    EXPECT_EQ(BillCount(), 3);
    EXPECT_EQ(Claim().ScheduleOfTimeItem(3)->SOTItemNumber(), 1);
}

TEST_F(ScheduleOfTimeWindowTest, PreviousAndNextStoreTheSettingThenLeadByFormType) {
    struct Case {
        const char* formType;
        bool next;
        const char* target; // empty: the window stays open
        int bill;           // items on the bill after the setting is stored (one is advocacy)
    };
    // With the tick stored, a Claim1 bill keeps both items, while Claim1A and Other keep one.
    for (const Case c :
         {Case{"Claim1A", true, "Communications", 1}, Case{"Claim1", true, "Disbursements", 2},
          Case{"Claim1A", false, "Details of Work", 1}, Case{"Claim1", false, "Details of Work", 2},
          Case{"Other", true, "", 1}}) {
        SCOPED_TRACE(std::string(c.formType) + (c.next ? " next" : " previous"));
        session.Replace(std::make_shared<clsQX3Form>());
        group.reset();
        AddFeeEarner("AB");
        AddItem("01/01/26", "01:00", true);
        AddItem("02/01/26", "01:00", false);
        Claim().SetFormType(c.formType);
        frmScheduleOfTime window;
        window.show();
        window.chkExcludeNonAdvocacy()->SetChecked(true);
        // Ticking the box alone does not reach the claim; the switcher press below stores it.
        EXPECT_FALSE(Claim().ExcludeNonAdvocacy());
        if (c.next)
            window.FormSwitcher()->RightButton()->click();
        else
            window.FormSwitcher()->LeftButton()->click();
        EXPECT_TRUE(Claim().ExcludeNonAdvocacy());
        EXPECT_EQ(window.NextKey(), QString::fromLatin1(c.target));
        // An empty target means NextKey is empty and the window is still shown; any other target
        // hides it.
        EXPECT_EQ(window.isVisible(), QString::fromLatin1(c.target).isEmpty());
        EXPECT_EQ(BillCount(), c.bill);
        window.reject();
    }
}

TEST_F(ScheduleOfTimeWindowTest, JumpToByMenuOrButtonStoresTheSettingWhateverTheFormType) {
    struct Case {
        const char* how;
        const char* target;
    };
    for (const Case c :
         {Case{"mnuJumpToDisbursements", "Disbursements"},
          Case{"mnuJumpToCommunications", "Communications"},
          Case{"cmdDisbursements", "Disbursements"}, Case{"cmdCommunications", "Communications"}}) {
        SCOPED_TRACE(c.how);
        Claim().SetFormType("Other");
        Claim().SetExcludeNonAdvocacy(false);
        frmScheduleOfTime window;
        window.chkExcludeNonAdvocacy()->SetChecked(true);
        // The menu entries are QActions and the others are oCustomButtons, so an action is looked
        // for first.
        if (auto* action = window.findChild<QAction*>(QString::fromLatin1(c.how)))
            action->trigger();
        else
            window.findChild<oCustomButton*>(QString::fromLatin1(c.how))->click();
        EXPECT_EQ(window.NextKey(), QString::fromLatin1(c.target));
        EXPECT_TRUE(Claim().ExcludeNonAdvocacy());
    }
}

TEST_F(ScheduleOfTimeWindowTest, TheJumpShortcutsWorkWithTheGridFocused) {
    AddFeeEarner("AB");
    AddItem("01/01/26");
    struct Case {
        Qt::Key key;
        const char* target;
    };
    for (const Case c : {Case{Qt::Key_D, "Disbursements"}, Case{Qt::Key_C, "Communications"}}) {
        SCOPED_TRACE(c.target);
        frmScheduleOfTime window;
        // The window must be shown and active for the key click to reach the grid.
        ASSERT_TRUE(ShowActive(window));
        window.Grid()->sgGrid()->setFocus();
        QTest::keyClick(window.Grid()->sgGrid(), c.key, Qt::ControlModifier);
        EXPECT_EQ(window.NextKey(), QString::fromLatin1(c.target));
        EXPECT_FALSE(window.isVisible());
    }
}

// The close box stores no tick, cmdClose does, and neither names a next window.
TEST_F(ScheduleOfTimeWindowTest, CloseStoresTheSettingTheCloseBoxDoesNot) {
    Claim().SetFormType("Claim1A");
    AddFeeEarner("AB");
    AddItem("01/01/26", "01:00", false);
    {
        frmScheduleOfTime window;
        window.show();
        window.chkExcludeNonAdvocacy()->SetChecked(true);
        window.close();
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(Claim().ExcludeNonAdvocacy());
        EXPECT_EQ(window.NextKey(), "");
    }
    frmScheduleOfTime window;
    EXPECT_FALSE(window.chkExcludeNonAdvocacy()->Checked());
    window.show();
    window.chkExcludeNonAdvocacy()->SetChecked(true);
    window.cmdClose()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(Claim().ExcludeNonAdvocacy());
    EXPECT_EQ(window.NextKey(), "");
    // The only item is not advocacy and the tick is now stored on this Claim1A claim, so the bill
    // is empty.
    EXPECT_EQ(BillCount(), 0);
    // Shown again, the tick comes from the claim.
    frmScheduleOfTime again;
    EXPECT_TRUE(again.chkExcludeNonAdvocacy()->Checked());
}

} // namespace
} // namespace qx3
