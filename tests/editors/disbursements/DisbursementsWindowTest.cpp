/*
 * Exercises the disbursements window. The tests cover its four-page accordion and layout, the
 * exclusive Yes/No pair for experts meeting the MOJ standard, and which ways out store the
 * window's answers and set the next window's key. They also check how the other-disbursements grid
 * keeps the claim's counsel and non-counsel collections in step with adds, edits, moves and
 * deletes. Items are added either straight to the claim through the fixture helpers or through the
 * item dialogs. A dialog's actions are queued with OnNextDialog before the button that opens it is
 * clicked. Results are read back as lists of descriptions from the claim's split collections.
 */
#include <QAction>
#include <QLabel>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "../lists/ListEditorsFixture.h"
#include "DisbursementDialogs.h"
#include "frmDisbursements.h"
#include "oAllPurposeBox.h"
#include "oCheckBox.h"
#include "oContentSwitcher.h"
#include "oCounselBox.h"
#include "oCustomButton.h"
#include "oFrame.h"
#include "oLeftRightButton.h"
#include "oSGrid.h"

namespace qx3 {
namespace {

using test::ListEditorsTest;
using test::ShowActive;

class DisbursementsWindowTest : public ListEditorsTest {
protected:
    // Adds straight to the claim. Nothing here splits items into counsel and other, so a test that
    // needs the split calls SeparateCounselAndNonCounselDisbursements itself.
    std::shared_ptr<clsQX3Disbursement> AddDisbursement(const std::string& description,
                                                        bool counsel) {
        auto d = Claim().AddDisbursement();
        d->SetDescription(description);
        d->SetCounsel(counsel);
        return d;
    }
    // Lists descriptions in the collection's own order, so tests can compare that order exactly.
    static std::vector<std::string>
    Descriptions(const std::shared_ptr<const ItemCollection<clsQX3Disbursement>>& items) {
        std::vector<std::string> out;
        for (const auto& d : *items)
            out.push_back(d->Description());
        return out;
    }
    std::vector<std::string> CounselFees() {
        return Descriptions(Claim().CounselDisbursementsCollection());
    }
    std::vector<std::string> OtherDisbursements() {
        return Descriptions(Claim().NonCounselDisbursementsCollection());
    }
    // The spin control's two arrows are told apart by their position, not by the order
    // findChildren returns them. The one with the smaller y is taken as up, and on equal y the
    // first found is taken.
    static void ClickArrow(oSGrid& grid, bool up) {
        const auto arrows = grid.udUpDown()->findChildren<QToolButton*>();
        ASSERT_EQ(arrows.size(), 2);
        // The upper arrow moves the row up.
        QToolButton* upper = arrows[0]->y() <= arrows[1]->y() ? arrows[0] : arrows[1];
        QToolButton* lower = upper == arrows[0] ? arrows[1] : arrows[0];
        (up ? upper : lower)->click();
    }
};

// The captions, containers and contents arrays run in parallel. Pages are numbered from 1, hence
// the i - 1 when indexing.
TEST_F(DisbursementsWindowTest, TheAccordionHasItsFourPagesInOrderEachWithItsContents) {
    frmDisbursements window;
    EXPECT_EQ(window.windowTitle(), "Tolvex QX3 : Disbursements");
    oContentSwitcher* switcher = window.Switcher();
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->objectName(), "oDisbursementsSwitcher");
    const char* const captions[] = {"Expert Invoices", "Experts Meet MOJ Standard",
                                    "Joint Instructions", "Other Disbursements"};
    const char* const containers[] = {"pctExpertInvoices", "pctExpertsMeetMOJStandard",
                                      "pctJointInstructions", "pctOtherDisbursements"};
    const char* const contents[] = {"sgExpertInvoices", "chkExpertsMeetMOJStandardYes",
                                    "sgJointInstructions", "sgOtherDisbursements"};
    ASSERT_EQ(switcher->PageCount(), 4);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(captions[i - 1]);
        oFrame* page = switcher->Page(i);
        EXPECT_EQ(page->Caption(), captions[i - 1]);
        auto* container = page->findChild<QWidget*>(QString::fromLatin1(containers[i - 1]));
        ASSERT_NE(container, nullptr);
        EXPECT_NE(container->findChild<QWidget*>(QString::fromLatin1(contents[i - 1])), nullptr);
    }
    for (const char* add :
         {"cmdAddExpertInvoice", "cmdAddJointInstruction", "cmdAddOtherDisbursement"})
        EXPECT_NE(window.findChild<oCustomButton*>(QString::fromLatin1(add)), nullptr) << add;
    // The grids were drawn at the width of their pages.
    EXPECT_GT(window.Grid(frmDisbursements::kOtherDisbursements)->width(), switcher->width() / 2);

    // The accordion stands in the window's captioned frame, below its caption, and the frame
    // ends above the buttons.
    auto* frame = qobject_cast<oFrame*>(switcher->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Caption(), "Disbursements");
    // The window must be shown and exposed before its geometry is laid out and worth comparing.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect caption = frame->CaptionLabel()->geometry();
    EXPECT_GE(switcher->y(), caption.bottom());
    EXPECT_TRUE(frame->rect().contains(switcher->geometry()));
    const QWidget* close = window.findChild<oCustomButton*>(QStringLiteral("cmdClose"));
    // The frame's bottom edge is mapped into window coordinates before it is compared with the
    // Close button's top.
    EXPECT_LT(frame->mapTo(&window, frame->rect().bottomLeft()).y(), close->y());
}

// With both stored as ticked, the window shows only No. Ticking Yes then clears No, and unticking
// Yes leaves both clear: the two never show ticked together, but both may be off.
TEST_F(DisbursementsWindowTest, AStoredPairWithBothTickedShowsOnlyNoAndTheRuleHolds) {
    Claim().SetExpertsMeetMOJStandardYes(true);
    Claim().SetExpertsMeetMOJStandardNo(true);
    Claim().SetExpertsMeetMOJStandardReasons("Not accredited");
    frmDisbursements window;
    EXPECT_FALSE(window.chkYes()->Checked());
    EXPECT_TRUE(window.chkNo()->Checked());
    EXPECT_EQ(window.txtReasons()->Text(), "Not accredited");

    window.chkYes()->SetChecked(true);
    EXPECT_TRUE(window.chkYes()->Checked());
    EXPECT_FALSE(window.chkNo()->Checked());
    window.chkYes()->SetChecked(false);
    EXPECT_FALSE(window.chkYes()->Checked());
    EXPECT_FALSE(window.chkNo()->Checked());
}

// Close, Previous, Next and the jumps store the answers and say where to go; the close box and
// File > Save store nothing.
TEST_F(DisbursementsWindowTest, AnswersAreStoredOnlyOnTheWaysOutThatStoreThem) {
    struct Case {
        const char* way;
        const char* formType;
        // For Close the key is "", so the answers are stored but there is no next window.
        const char* nextKey; // nullptr: nothing stored
    };
    // Previous and Next depend on the form type: Claim1 goes back to Schedule of Time and on to
    // Communications, while Claim1A goes back to Counsel Outstanding Claims and on to Family
    // Advocacy Scheme. The jump buttons and the Ctrl shortcuts go to the same window whatever the
    // type.
    const Case cases[] = {
        {"Close", "Claim1", ""},
        {"Prev", "Claim1", "Schedule of Time"},
        {"Prev", "Claim1A", "Counsel Outstanding Claims"},
        {"Next", "Claim1", "Communications"},
        {"Next", "Claim1A", "Family Advocacy Scheme"},
        {"cmdScheduleOfTime", "Claim1A", "Schedule of Time"},
        {"cmdCommunications", "Claim1", "Communications"},
        {"Ctrl+T", "Claim1", "Schedule of Time"},
        {"Ctrl+C", "Claim1A", "Communications"},
        {"close box", "Claim1", nullptr},
        {"File > Save", "Claim1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.way) + " on " + c.formType);
        // A fresh claim for each case, so answers stored by one case cannot pass for another's.
        session.Replace(std::make_shared<clsQX3Form>());
        Claim().SetFormType(c.formType);
        Claim().SetExpertsMeetMOJStandardYes(true);
        Claim().SetExpertsMeetMOJStandardReasons("As it was");
        frmDisbursements window;
        // The window must be active for the Ctrl+T and Ctrl+C key clicks to reach it.
        ASSERT_TRUE(ShowActive(window));
        // Ticking No clears the shown Yes, so once stored the claim has Yes false, No true and the
        // new reasons.
        window.chkNo()->SetChecked(true);
        window.txtReasons()->SetText(QStringLiteral("Not accredited"));
        const std::string way = c.way;
        if (way == "Close")
            window.cmdClose()->click();
        else if (way == "Prev")
            emit window.FormSwitcher()->LeftClick();
        else if (way == "Next")
            emit window.FormSwitcher()->RightClick();
        else if (way == "Ctrl+T")
            QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
        else if (way == "Ctrl+C")
            QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        else if (way == "close box")
            window.close();
        else if (way == "File > Save")
            window.mnuSave()->trigger();
        else
            window.findChild<oCustomButton*>(QString::fromLatin1(c.way))->click();

        const bool stored = c.nextKey != nullptr;
        EXPECT_EQ(Claim().ExpertsMeetMOJStandardYes(), !stored);
        EXPECT_EQ(Claim().ExpertsMeetMOJStandardNo(), stored);
        EXPECT_EQ(Claim().ExpertsMeetMOJStandardReasons(), stored ? "Not accredited" : "As it was");
        if (stored) {
            EXPECT_EQ(window.NextKey(), c.nextKey);
        }
        // Every way out closes the window, the close box included. File > Save alone leaves it
        // open.
        EXPECT_EQ(window.isVisible(), way == "File > Save");
    }
}

// For Claim2, Next still stores the tick, but with no next window known the window stays open and
// NextKey stays empty.
TEST_F(DisbursementsWindowTest, AFormTypeTheChainDoesNotKnowStoresAndStaysOpen) {
    Claim().SetFormType("Claim2");
    frmDisbursements window;
    window.show();
    window.chkYes()->SetChecked(true);
    emit window.FormSwitcher()->RightClick();
    EXPECT_TRUE(Claim().ExpertsMeetMOJStandardYes());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.NextKey().isEmpty());
}

// The claim's counsel's fees and other disbursements follow the grid after every change.
TEST_F(DisbursementsWindowTest, CounselFeesAndOtherDisbursementsFollowEveryChange) {
    auto counsel = AddCounsel("Miss Brown");
    AddDisbursement("Court fee", false);
    AddDisbursement("Brief fee", true);
    AddDisbursement("Travel", false);
    // The split is made once before the window opens. Counsel fees start as Brief fee; the others
    // are Court fee and Travel.
    Claim().SeparateCounselAndNonCounselDisbursements();
    frmDisbursements window;
    oSGrid& grid = *window.Grid(frmDisbursements::kOtherDisbursements);

    // Add a counsel's fee.
    OnNextDialog([](ItemDialogBase& dialog) {
        EXPECT_EQ(dialog.objectName(), "frmDisbursementEdit");
        SetField(dialog, "txtDescription", "Conference");
        static_cast<frmDisbursementEdit&>(dialog).Counsel()->SetCounsel(true);
        dialog.cmdSave()->click();
    });
    window.AddButton(frmDisbursements::kOtherDisbursements)->click();
    EXPECT_EQ(CounselFees(), (std::vector<std::string>{"Brief fee", "Conference"}));
    EXPECT_EQ(OtherDisbursements(), (std::vector<std::string>{"Court fee", "Travel"}));
    // Conference is the fourth disbursement on the claim. With one counsel there, ticking the
    // counsel box linked it to that counsel.
    EXPECT_EQ(Claim().Disbursement(4)->CounselUniqueID(), counsel->UniqueID());

    // Edit: the court fee becomes a counsel's fee.
    OnNextDialog([](ItemDialogBase& dialog) {
        static_cast<frmDisbursementEdit&>(dialog).Counsel()->SetCounsel(true);
        dialog.cmdSave()->click();
    });
    // Grid row 1 is the court fee, since the grid shows all four disbursements in claim order.
    window.Edit(frmDisbursements::kOtherDisbursements, 1);
    EXPECT_EQ(CounselFees(), (std::vector<std::string>{"Court fee", "Brief fee", "Conference"}));
    EXPECT_EQ(OtherDisbursements(), (std::vector<std::string>{"Travel"}));

    // Move: the conference (row 4) up above the travel (row 3), then above the brief fee.
    grid.SelectRow(4);
    ClickArrow(grid, true);
    ClickArrow(grid, true);
    EXPECT_EQ(CounselFees(), (std::vector<std::string>{"Court fee", "Conference", "Brief fee"}));

    // Delete the first row.
    grid.SelectRow(1);
    // Queues Yes for the delete confirmation.
    box.Answer(mrYes);
    window.Delete(frmDisbursements::kOtherDisbursements);
    EXPECT_EQ(CounselFees(), (std::vector<std::string>{"Conference", "Brief fee"}));
    EXPECT_EQ(OtherDisbursements(), (std::vector<std::string>{"Travel"}));
}

TEST_F(DisbursementsWindowTest, ExpertInvoicesAndJointInstructionsAreAddedThroughTheirDialogs) {
    frmDisbursements window;
    OnNextDialog([](ItemDialogBase& dialog) {
        EXPECT_EQ(dialog.objectName(), "frmExpertInvoiceEdit");
        SetField(dialog, "txtExpertGroup", "Medical");
        SetField(dialog, "txtExpertType", "Psychiatrist");
        SetField(dialog, "txtNetAmount", "250");
        dialog.cmdSave()->click();
    });
    window.AddButton(frmDisbursements::kExpertInvoices)->click();
    OnNextDialog([](ItemDialogBase& dialog) {
        EXPECT_EQ(dialog.objectName(), "frmJointInstructionEdit");
        SetField(dialog, "txtExpertType", "Surveyor");
        dialog.cmdSave()->click();
    });
    window.AddButton(frmDisbursements::kJointInstructions)->click();

    ASSERT_EQ(Claim().ExpertInvoicesCollection()->Count(), 1);
    // The net amount typed as "250" is stored with two decimals.
    EXPECT_EQ(Claim().ExpertInvoice(1)->NetAmount(), "250.00");
    EXPECT_EQ(window.Grid(frmDisbursements::kExpertInvoices)->Rows(), 1);
    ASSERT_EQ(Claim().JointInstructionsCollection()->Count(), 1);
    EXPECT_EQ(Claim().JointInstruction(1)->ExpertType(), "Surveyor");
    EXPECT_EQ(window.Grid(frmDisbursements::kJointInstructions)->Rows(), 1);
}

} // namespace
} // namespace qx3
