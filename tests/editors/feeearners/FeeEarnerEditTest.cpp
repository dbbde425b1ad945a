/*
 * Exercises the fee earner edit dialog and its group picker against a claim holding groups PTN and
 * ASST. The picker lists groups in their order ids, and a new fee earner takes the first group. An
 * existing fee earner keeps its group, even one whose id names no group, unless another is chosen.
 * Saving without a reference is refused with the required-fields message. The picker's None entry,
 * its disabled state, a picker with no groups and one with no session all read as no group.
 */
#include <QComboBox>
#include <QSignalSpy>

#include <string>

#include "FeeEarnersFixture.h"
#include "frmFeeEarnerEdit.h"
#include "frmFeeEarnerGroups.h"
#include "oFeeEarnerGroupCombo.h"
#include "oSGrid.h"

namespace qx3 {
namespace {

using test::FeeEarnersTest;

class FeeEarnerEditTest : public FeeEarnersTest {
protected:
    void SetUp() override {
        // PTN is added first, so it is the first group, the default for a new fee earner.
        ptn = AddGroup("PTN", "Partner");
        asst = AddGroup("ASST", "Assistant");
    }
    static QStringList Entries(const oFeeEarnerGroupCombo& picker) {
        QStringList out;
        for (int i = 0; i < picker.List()->count(); ++i)
            out << picker.List()->itemText(i);
        return out;
    }

    std::shared_ptr<clsQX3FeeEarnerGroup> ptn;
    std::shared_ptr<clsQX3FeeEarnerGroup> asst;
};

TEST_F(FeeEarnerEditTest, ANewFeeEarnerStartsWithTheFirstGroupAndSavesIt) {
    frmFeeEarnerEdit dialog;
    // A null item opens the dialog for a new fee earner.
    dialog.Initialise(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Tolvex QX3 : Fee Earner");
    EXPECT_EQ(Entries(*dialog.cmbGroup()), (QStringList{"PTN", "ASST"}));
    EXPECT_EQ(dialog.cmbGroup()->List()->currentText(), "PTN");

    box.Answer(mrOK);
    dialog.Save();
    EXPECT_EQ(box.shown.back().Title, "Required Fields");
    EXPECT_EQ(Claim().FeeEarnersCollection()->Count(), 0);

    // With a reference filled in, Save adds the fee earner with the shown group PTN and zero
    // calls.
    SetField(dialog, "txtReference", "JS");
    dialog.Save();
    ASSERT_TRUE(dialog.Saved());
    const auto e = Claim().FeeEarner(1);
    EXPECT_EQ(e->Reference(), "JS");
    EXPECT_EQ(e->GroupUniqueID(), ptn->UniqueID());
    EXPECT_EQ(e->Calls(), 0);
}

TEST_F(FeeEarnerEditTest, ThePickerFollowsTheOrderOfTheGroupsGrid) {
    {
        // The groups window lives in its own block, so the reorder is done and the window gone
        // before the edit dialog fills its picker.
        frmFeeEarnerGroups window;
        window.sgFeeEarnerGroups()->SelectRow(2);
        // Moving ASST up from row 2 gives it order id 1, so the picker lists it first and a new
        // fee earner defaults to it.
        window.sgFeeEarnerGroups()->MoveSelectedUp();
    }
    EXPECT_EQ(asst->OrderID(), 1);
    frmFeeEarnerEdit dialog;
    dialog.Initialise(nullptr);
    EXPECT_EQ(Entries(*dialog.cmbGroup()), (QStringList{"ASST", "PTN"}));
    EXPECT_EQ(dialog.cmbGroup()->SelectedFeeEarnerGroupUniqueID(), asst->UniqueID());
}

TEST_F(FeeEarnerEditTest, AnExistingFeeEarnerKeepsItsGroupOrTakesTheOneChosen) {
    auto e = AddFeeEarner("JS", *asst);
    const std::string before = Claim().XMLOutput();
    {
        frmFeeEarnerEdit dialog;
        dialog.Initialise(e);
        EXPECT_EQ(dialog.cmbGroup()->List()->currentText(), "ASST");
        // Saving with nothing changed must leave the claim's XML identical.
        dialog.Save();
        EXPECT_EQ(Claim().XMLOutput(), before);
    }
    frmFeeEarnerEdit dialog;
    dialog.Initialise(e);
    // Index 0 is PTN, so saving moves the fee earner to that group.
    dialog.cmbGroup()->List()->setCurrentIndex(0);
    dialog.Save();
    EXPECT_EQ(e->GroupUniqueID(), ptn->UniqueID());
}

TEST_F(FeeEarnerEditTest, ALinkToNoGroupShowsNoGroupAndIsKeptUnlessOneIsChosen) {
    auto e = AddFeeEarner("JS", *asst);
    e->SetGroupUniqueID("ID999");
    frmFeeEarnerEdit dialog;
    // No group has the id ID999, so nothing is selected and the picker reads "". Save then keeps
    // the stored id rather than blanking it.
    dialog.Initialise(e);
    EXPECT_EQ(dialog.cmbGroup()->List()->currentIndex(), -1);
    EXPECT_EQ(dialog.cmbGroup()->SelectedFeeEarnerGroupUniqueID(), "");
    dialog.Save();
    EXPECT_EQ(e->GroupUniqueID(), "ID999");
}

TEST_F(FeeEarnerEditTest, NoneAndADisabledPickerReadAsNoGroup) {
    // Built with true as its second argument, the picker lists None before the groups and starts
    // on it.
    oFeeEarnerGroupCombo picker(nullptr, true);
    EXPECT_EQ(Entries(picker), (QStringList{"None", "PTN", "ASST"}));
    EXPECT_EQ(picker.List()->currentText(), "None");
    EXPECT_EQ(picker.SelectedFeeEarnerGroupUniqueID(), "");
    QSignalSpy changes(&picker, &oFeeEarnerGroupCombo::Change);
    picker.SetSelectedFeeEarnerGroupUniqueID(asst->UniqueID());
    EXPECT_EQ(picker.SelectedFeeEarnerGroupUniqueID(), asst->UniqueID());
    EXPECT_GE(changes.count(), 1);
    const int before = changes.count();
    // An empty id neither emits Change nor moves the picker off ASST.
    picker.SetSelectedFeeEarnerGroupUniqueID("");
    EXPECT_EQ(changes.count(), before) << "an empty id does nothing";
    EXPECT_EQ(picker.List()->currentText(), "ASST");

    // Disabling clears the selection. While disabled the picker reads "" whatever is then shown,
    // and enabling it again returns to None, not to ASST.
    picker.SetEnabled(false);
    EXPECT_FALSE(picker.Enabled());
    EXPECT_EQ(picker.List()->currentIndex(), -1);
    picker.List()->setCurrentIndex(2);
    EXPECT_EQ(picker.SelectedFeeEarnerGroupUniqueID(), "") << "disabled, whatever is shown";
    picker.SetEnabled(true);
    EXPECT_EQ(picker.List()->currentText(), "None");

    // ShowNoneOption takes effect at the next fill.
    picker.SetShowNoneOption(false);
    EXPECT_EQ(picker.List()->count(), 3);
    picker.Refill();
    EXPECT_EQ(Entries(picker), (QStringList{"PTN", "ASST"}));
}

TEST_F(FeeEarnerEditTest, APickerWithoutGroupsOrClaimReadsNoGroup) {
    // Index 2 is deleted first, so index 1 still names the remaining group when it is deleted.
    Claim().DeleteFeeEarnerGroup(2);
    Claim().DeleteFeeEarnerGroup(1);
    oFeeEarnerGroupCombo empty;
    EXPECT_EQ(empty.List()->count(), 0);
    EXPECT_EQ(empty.SelectedFeeEarnerGroupUniqueID(), "");
    // With no entries, setting an id selects nothing and the picker still reads "".
    empty.SetSelectedFeeEarnerGroupUniqueID("ID1");
    EXPECT_EQ(empty.SelectedFeeEarnerGroupUniqueID(), "");

    // With the session removed, the picker fills with nothing. The session is put back at the end;
    // the failed EXPECTs above do not return early, so that line runs.
    SetProgramSession(nullptr);
    oFeeEarnerGroupCombo noClaim;
    EXPECT_EQ(noClaim.List()->count(), 0);
    EXPECT_EQ(noClaim.SelectedFeeEarnerGroupUniqueID(), "");
    noClaim.SetEnabled(false);
    noClaim.SetEnabled(true);
    SetProgramSession(&session);
}

} // namespace
} // namespace qx3
