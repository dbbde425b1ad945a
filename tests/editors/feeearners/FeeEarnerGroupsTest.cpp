/*
 * Tests the window that lists fee earner groups and fee earners side by side, covering its
 * registration, grid columns and layout, adding, editing and deleting through the dialogs, and the
 * menu command that creates a fee earner for each empty group. OnNextDialog sets what happens in
 * the next item dialog the window opens, so a button click runs a whole add or edit without anyone
 * at the keyboard. Messages are answered through box.Answer, and the tests read box.shown to check
 * each message's text, title, buttons and icon.
 */
#include <QAction>
#include <QMenu>
#include <QTableView>

#include <string>

#include "EditorsRegistration.h"
#include "FeeEarnersFixture.h"
#include "WindowDispatcher.h"
#include "frmFeeEarnerGroups.h"
#include "oCustomButton.h"
#include "oSGrid.h"

namespace qx3 {
namespace {

using test::FeeEarnersTest;

class FeeEarnerGroupsTest : public FeeEarnersTest {
protected:
    static QString Cell(oSGrid* grid, int row, int col) {
        // Takes the row and column counted from 1 and turns them into the model's 0-based index.
        return grid->Model()->index(row - 1, col - 1).data().toString();
    }
    static QStringList Captions(oSGrid* grid) {
        QStringList out;
        for (const SGridColumn& c : grid->Columns())
            out << c.sCaption + "=" + c.sPropertyName;
        return out;
    }
};

TEST_F(FeeEarnerGroupsTest, TheWindowsAreOpenedFromTheirTabs) {
    WindowDispatcher dispatcher;
    RegisterEditors(dispatcher);
    // The window is reachable under its tab's name once the editors are registered.
    EXPECT_TRUE(dispatcher.IsAvailable("Fee Earners / Rates"));
    EXPECT_TRUE(dispatcher.IsAvailable("Form Setup"));
}

TEST_F(FeeEarnerGroupsTest,
       ANewClaimShowsTwoEmptyGridsAndAFeeEarnerCanBeAddedOnlyOnceAGroupExists) {
    frmFeeEarnerGroups window;
    EXPECT_EQ(window.windowTitle(), "Tolvex QX3 : Fee Earners / Rates");
    EXPECT_EQ(Captions(window.sgFeeEarnerGroups()),
              (QStringList{"Ref=Reference", "Name=Name", "Enh=Enhance", "Enh %=EnhancementRate"}));
    EXPECT_EQ(Captions(window.sgFeeEarners()),
              (QStringList{"Ref=Reference", "Group=GroupReference"}));
    EXPECT_EQ(window.sgFeeEarnerGroups()->Rows(), 0);
    EXPECT_EQ(window.sgFeeEarners()->Rows(), 0);
    auto* addFeeEarner = window.findChild<oCustomButton*>("cmdAddFeeEarner");
    ASSERT_NE(addFeeEarner, nullptr);
    // With no group to put a fee earner in, adding a fee earner starts out disabled.
    EXPECT_FALSE(addFeeEarner->isEnabled());
    // The groups stand beside the fee earners, in the wider frame.
    window.show();
    EXPECT_LT(window.sgFeeEarnerGroups()->mapTo(&window, QPoint()).x(),
              window.sgFeeEarners()->mapTo(&window, QPoint()).x());
    EXPECT_GT(window.sgFeeEarnerGroups()->width(), window.sgFeeEarners()->width());
    // Each grid's columns share its own width: they fill most of it and need no scrolling.
    for (oSGrid* grid : {window.sgFeeEarnerGroups(), window.sgFeeEarners()}) {
        int total = 0;
        // Only the declared columns are summed. The total must fit inside the grid's width and
        // still exceed three quarters of it.
        for (int c = 0; c < static_cast<int>(grid->Columns().size()); ++c)
            total += grid->sgGrid()->columnWidth(c);
        const int view = grid->sgGrid()->width();
        EXPECT_LE(total, view) << grid->objectName().toStdString();
        EXPECT_GT(total, view * 3 / 4) << grid->objectName().toStdString();
    }
    window.hide();

    OnNextDialog([](ItemDialogBase& d) {
        SetField(d, "txtReference", "PTN");
        SetField(d, "txtName", "Partner");
        d.Save();
    });
    window.findChild<oCustomButton*>("cmdAddFeeEarnerGroup")->click();
    // The group saved in the dialog shows up in the grid at once, and that enables adding a fee
    // earner.
    EXPECT_EQ(window.sgFeeEarnerGroups()->Rows(), 1);
    EXPECT_TRUE(addFeeEarner->isEnabled());

    OnNextDialog([](ItemDialogBase& d) {
        SetField(d, "txtReference", "JS");
        d.Save();
    });
    addFeeEarner->click();
    ASSERT_EQ(window.sgFeeEarners()->Rows(), 1);
    EXPECT_EQ(Cell(window.sgFeeEarners(), 1, 1), "JS");
    // The new fee earner's second column shows the reference of the only group.
    EXPECT_EQ(Cell(window.sgFeeEarners(), 1, 2), "PTN");

    // A group a fee earner belongs to cannot go; once it is free, deleting the last group
    // takes the fee earners' Add away again.
    window.sgFeeEarnerGroups()->SelectRow(1);
    box.Answer(mrOK);
    // In this test the argument picks the grid: 0 for the groups and 1 for the fee earners.
    window.Delete(0);
    EXPECT_EQ(box.shown.back().Message,
              "This Fee Earner Group is in use. Please remove all uses of it before deleting");
    EXPECT_EQ(box.shown.back().Title, "Cannot Delete");
    // Refused with an OK-only message, so the group in use stays.
    EXPECT_EQ(Claim().FeeEarnerGroupsCollection()->Count(), 1);
    window.sgFeeEarners()->SelectRow(1);
    box.Answer(mrYes);
    window.Delete(1);
    // The fee earner is deleted once the Yes reply confirms it, which frees the group.
    EXPECT_EQ(box.shown.back().Message, "Are you sure you wish to delete this Fee Earner?");
    window.sgFeeEarnerGroups()->SelectRow(1);
    box.Answer(mrYes);
    window.Delete(0);
    EXPECT_EQ(Claim().FeeEarnerGroupsCollection()->Count(), 0);
    // Deleting the last group disables adding a fee earner again.
    EXPECT_FALSE(addFeeEarner->isEnabled());
}

TEST_F(FeeEarnerGroupsTest, AFeeEarnerThatTheScheduleOfTimeUsesCannotBeDeleted) {
    auto g = AddGroup("PTN");
    auto e = AddFeeEarner("JS", *g);
    // A schedule of time item pointing at the fee earner's unique id is what counts as a use.
    Claim().AddScheduleOfTimeItem()->SetFeeEarnerUniqueID(e->UniqueID());
    frmFeeEarnerGroups window;
    window.sgFeeEarners()->SelectRow(1);
    box.Answer(mrOK);
    window.findChild<QAction*>("mnuFeeEarnerDelete")->trigger();
    EXPECT_EQ(box.shown.back().Message,
              "This Fee Earner is in use. Please remove all uses of it before deleting");
    EXPECT_EQ(Claim().FeeEarnersCollection()->Count(), 1);
}

TEST_F(FeeEarnerGroupsTest, EditingAGroupsReferenceShowsInItsFeeEarnersAtOnce) {
    auto a = AddGroup("A");
    AddFeeEarner("JS", *a);
    AddFeeEarner("MB", *a);
    frmFeeEarnerGroups window;
    // The second column shows the group's reference, looked up for each fee earner from the group
    // it belongs to.
    EXPECT_EQ(Cell(window.sgFeeEarners(), 2, 2), "A");
    OnNextDialog([](ItemDialogBase& d) {
        SetField(d, "txtReference", "PTN");
        d.Save();
    });
    // Edits the group in row 1 of the groups grid, where the next dialog renames its reference to
    // "PTN".
    window.Edit(0, 1);
    EXPECT_EQ(Cell(window.sgFeeEarnerGroups(), 1, 1), "PTN");
    EXPECT_EQ(Cell(window.sgFeeEarners(), 1, 2), "PTN");
    // Both fee earners show the new reference without the window being reopened.
    EXPECT_EQ(Cell(window.sgFeeEarners(), 2, 2), "PTN");
}

TEST_F(FeeEarnerGroupsTest, TheGroupsMenuCreatesAFeeEarnerForEachEmptyGroup) {
    frmFeeEarnerGroups window;
    QStringList names;
    for (QAction* a : window.findChild<QMenu*>("mnuFeeEarnerGroups")->actions())
        names << a->objectName();
    // The groups menu holds exactly these three entries in this order, the create command first.
    EXPECT_EQ(names,
              (QStringList{"mnuCreateForEmptyGroups", "mnuSep1", "mnuFeeEarnerGroupDelete"}));

    auto a = AddGroup("A");
    auto b = AddGroup("B");
    // Group A now has a fee earner, so B is the only empty group.
    AddFeeEarner("JS", *a);
    box.Answer(mrYes);
    window.mnuCreateForEmptyGroups()->trigger();
    EXPECT_EQ(box.shown.back().Message,
              "Fee Earners will be created for the following groups\r\n\r\nB\r\n\r\nContinue?");
    EXPECT_EQ(box.shown.back().Title, "Continue?");
    EXPECT_EQ(box.shown.back().Buttons, mbYesNo);
    EXPECT_EQ(box.shown.back().Icon, miQuestion);
    ASSERT_EQ(Claim().FeeEarnersCollection()->Count(), 2);
    const auto created = Claim().FeeEarner(2);
    EXPECT_EQ(created->Reference(), "B");
    EXPECT_EQ(created->GroupUniqueID(), b->UniqueID());
    // The created fee earner takes the next order id and its own unique id, and its reference
    // copies its group's reference.
    EXPECT_EQ(created->OrderID(), 2);
    EXPECT_NE(created->UniqueID(), Claim().FeeEarner(1)->UniqueID());
    EXPECT_EQ(window.sgFeeEarners()->Rows(), 2);
    EXPECT_EQ(Cell(window.sgFeeEarners(), 2, 2), "B");

    box.Answer(mrOK);
    // Run again with no empty groups left, it shows a notice instead of a question and creates
    // nothing.
    window.mnuCreateForEmptyGroups()->trigger();
    EXPECT_EQ(box.shown.back().Message, "No Fee Earners were created");
    EXPECT_EQ(box.shown.back().Title, "No Empty Groups");
    EXPECT_EQ(box.shown.back().Buttons, mbOK);
    EXPECT_EQ(box.shown.back().Icon, miNotice);
    EXPECT_EQ(Claim().FeeEarnersCollection()->Count(), 2);
}

TEST_F(FeeEarnerGroupsTest, TheQuestionListsEveryEmptyGroupAndNoCreatesNothing) {
    AddGroup("A");
    AddGroup("B");
    AddGroup("C");
    frmFeeEarnerGroups window;
    const std::string before = Claim().XMLOutput();
    box.Answer(mrNo);
    window.mnuCreateForEmptyGroups()->trigger();
    EXPECT_EQ(
        box.shown.back().Message,
        "Fee Earners will be created for the following groups\r\n\r\nA, B, C\r\n\r\nContinue?");
    // Answering No leaves the claim's XML and the grid as they were.
    EXPECT_EQ(Claim().XMLOutput(), before);
    EXPECT_EQ(window.sgFeeEarners()->Rows(), 0);
}

TEST_F(FeeEarnerGroupsTest, AFeeEarnerWhoseGroupIsMissingShowsAnEmptyGroup) {
    auto g = AddGroup("PTN");
    // One fee earner points at a group id that no group has, and the other has no group id at all.
    AddFeeEarner("JS", *g)->SetGroupUniqueID("ID999");
    AddFeeEarner("MB", *g)->SetGroupUniqueID("");
    frmFeeEarnerGroups window;
    EXPECT_EQ(Cell(window.sgFeeEarners(), 1, 2), "");
    // In both cases the group column is left empty.
    EXPECT_EQ(Cell(window.sgFeeEarners(), 2, 2), "");
}

} // namespace
} // namespace qx3
