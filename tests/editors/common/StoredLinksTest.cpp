/*
 * Checks that a schedule item, a counsel fee and the communications whose links name no entry keep
 * those links and their money through every way out of the window, and change only after the user
 * picks an entry. SetUp builds a priced claim, and LinkToNothing overwrites the five links and
 * takes a snapshot. Links and Money read back the ids and totals compared before and after each
 * window.
 */
#include <QAction>
#include <QComboBox>

#include <memory>
#include <string>
#include <vector>

#include "../scheduleoftime/ScheduleFixture.h"
#include "DisbursementDialogs.h"
#include "frmCommunications.h"
#include "frmScheduleOfTimeItemEdit.h"
#include "mdGetCommsInfo.h"
#include "mdGetCounselTotals.h"
#include "oCounselBox.h"
#include "oCustomButton.h"
#include "oEnhancementsBox.h"
#include "oLeftRightButton.h"

namespace qx3 {
namespace {

using test::ScheduleTest;

// A claim changed by hand or by another program can link a schedule item, a disbursement or the
// communications to an enhancement or counsel it does not have, or tick the link and name no id
// at all. Every way out of the window that holds the link writes it back as it came: the money
// and the claim stay as they were until the user picks an entry.
class StoredLinksTest : public ScheduleTest {
protected:
    // Rates and counts are chosen so the money shows whether a link counts. The item's hour at
    // 60.00 gives 60.00, and the communications give 10 × 4.00 + 10 × 3.00 + 10 × 5.00 = 120.00.
    // The 100.00 counsel fee reaches counsel 1's total only once linked.
    void SetUp() override {
        group = AddGroup("G1", "60.00");
        group->SetCallsRate("4.00");
        group->SetLettersInRate("3.00");
        group->SetLettersOutRate("5.00");
        auto feeEarner = AddFeeEarner("AB");
        feeEarner->SetCalls(10);
        feeEarner->SetLettersIn(10);
        feeEarner->SetLettersOut(10);
        // Urgency comes first, so it is entry 1, with the 10% that turns 60.00 into 66.00 and
        // 120.00 into 132.00 in the pick cases.
        AddEnhancement("Urgency", "10.00");
        AddEnhancement("Complexity", "25.00");
        AddCounsel("Mr Black");
        AddCounsel("Ms White");
        item = AddItem("01/02/26", "01:00");
        fee = Claim().AddDisbursement();
        fee->SetDescription("Brief fee");
        fee->SetAmount("100.00");
        fee->SetVAT("0.00");
        fee->SetDateOfWork("01/02/26");
        fee->SetCounsel(true);
    }

    // Every link is ticked and names nothing: each an id of its own, or (empty) no id at all.
    static std::string Nothing(const std::string& id, bool empty) {
        // In the empty run only the made-up ids starting ID9 become empty strings: Nothing("ID91",
        // true) is empty, while a picked id such as ID3 stays ID3, so the same expected lists
        // serve both runs.
        return empty && id.starts_with("ID9") ? std::string() : id;
    }
    void LinkToNothing(bool empty) {
        // Each include box is ticked so the window treats the link as on, even though its id
        // matches nothing.
        item->SetIncludeInEnhancements(true);
        item->SetEnhancementUniqueID(Nothing("ID91", empty));
        fee->SetCounselUniqueID(Nothing("ID92", empty));
        auto section = Claim().Communications();
        section->SetEnhanceCalls(true);
        section->SetCallsEnhancementUniqueID(Nothing("ID93", empty));
        section->SetEnhanceLettersIn(true);
        section->SetLettersInEnhancementUniqueID(Nothing("ID94", empty));
        section->SetEnhanceLettersOut(true);
        section->SetLettersOutEnhancementUniqueID(Nothing("ID95", empty));
        // The snapshot makes this state the baseline, so FormHasChanged afterwards reports only
        // what the window did.
        session.TakeSnapshot();
    }
    std::vector<std::string> Links() {
        auto section = Claim().Communications();
        return {item->EnhancementUniqueID(), fee->CounselUniqueID(),
                section->CallsEnhancementUniqueID(), section->LettersInEnhancementUniqueID(),
                section->LettersOutEnhancementUniqueID()};
    }
    // The item's claim, the first counsel's fees and the communications.
    std::vector<std::string> Money() {
        return {item->Claim().ToString(), GetCounselTotal(Claim(), 1).ToString(),
                GetCommsGrandTotal(Claim()).ToString()};
    }

    std::shared_ptr<clsQX3ScheduleOfTimeItem> item;
    std::shared_ptr<clsQX3Disbursement> fee;
};

TEST_F(StoredLinksTest, ALinkToNothingIsWrittenBackAsItCameUntilTheUserPicksAnEntry) {
    Claim().SetFormType("Claim1A");
    struct Case {
        const char* host;
        const char* way;
        bool pick; // the user picks the first entry of every picker the host shows
        std::vector<std::string> links, money;
    };
    const std::vector<std::string> asStored = {"ID91", "ID92", "ID93", "ID94", "ID95"};
    const std::vector<std::string> unpriced = {"60.00", "0.00", "120.00"};
    // Without a pick, each host left by each of its ways out must leave the stored links and the
    // unpriced money. With a pick, only that host's links take the first entry's id, and only its
    // money grows.
    const Case cases[] = {
        {"schedule item", "cmdSave", false, asStored, unpriced},
        {"disbursement", "cmdSave", false, asStored, unpriced},
        {"communications", "cmdClose", false, asStored, unpriced},
        {"communications", "previous", false, asStored, unpriced},
        {"communications", "next", false, asStored, unpriced},
        {"communications", "mnuJumpToScheduleOfTime", false, asStored, unpriced},
        {"communications", "cmdDisbursements", false, asStored, unpriced},
        {"schedule item",
         "cmdSave",
         true,
         {"ID3", "ID92", "ID93", "ID94", "ID95"},
         {"66.00", "0.00", "120.00"}},
        {"disbursement",
         "cmdSave",
         true,
         {"ID91", "ID5", "ID93", "ID94", "ID95"},
         {"60.00", "100.00", "120.00"}},
        {"communications",
         "cmdClose",
         true,
         {"ID91", "ID92", "ID3", "ID3", "ID3"},
         {"60.00", "0.00", "132.00"}},
    };
    // The pick cases expect these ids for the first enhancement and the first counsel; these
    // asserts pin them before any window opens.
    ASSERT_EQ(Claim().Enhancement(1)->UniqueID(), "ID3");
    ASSERT_EQ(Claim().Counsel(1)->UniqueID(), "ID5");
    for (const bool empty : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.host) + " " + c.way + (c.pick ? " after a pick" : "") +
                         (empty ? ", empty ids" : ""));
            // Rebuilt for each case, so a previous case's pick or write-back never carries over,
            // and the snapshot is retaken.
            LinkToNothing(empty);
            std::vector<std::string> links;
            // Expected links go through Nothing too, matching the stored form of this run.
            for (const std::string& id : c.links)
                links.push_back(Nothing(id, empty));
            std::vector<std::string> stored;
            for (const std::string& id : asStored)
                stored.push_back(Nothing(id, empty));
            ASSERT_EQ(Links(), stored);
            ASSERT_EQ(Money(), unpriced);
            const std::string host = c.host;
            const QString way = QString::fromLatin1(c.way);
            std::vector<PickerBase*> pickers;
            std::unique_ptr<QDialog> window;
            if (host == "schedule item") {
                auto dialog = std::make_unique<frmScheduleOfTimeItemEdit>();
                dialog->Initialise(item);
                pickers = {dialog->oEnhancement()};
                window = std::move(dialog);
            } else if (host == "disbursement") {
                auto dialog = std::make_unique<frmDisbursementEdit>();
                dialog->Initialise(fee);
                pickers = {dialog->Counsel()};
                window = std::move(dialog);
            } else {
                auto comms = std::make_unique<frmCommunications>();
                pickers = {comms->Picker(CountKind::Calls), comms->Picker(CountKind::LettersIn),
                           comms->Picker(CountKind::LettersOut)};
                window = std::move(comms);
            }
            window->show();
            // With no entry matching the stored id, each picker shows its box ticked and no
            // current entry (-1).
            for (PickerBase* picker : pickers) {
                EXPECT_TRUE(picker->Included());
                EXPECT_EQ(picker->List()->currentIndex(), -1);
                if (c.pick)
                    picker->List()->setCurrentIndex(0);
            }
            // qobject_cast gives null for the two dialogs, so previous and next apply only to the
            // communications. Any other way is looked for first as a QAction, such as the menu's
            // jump item, and otherwise as a button of that name.
            if (auto* comms = qobject_cast<frmCommunications*>(window.get());
                comms && way == "previous")
                comms->FormSwitcher()->LeftButton()->click();
            else if (comms && way == "next")
                comms->FormSwitcher()->RightButton()->click();
            else if (auto* action = window->findChild<QAction*>(way))
                action->trigger();
            else
                window->findChild<oCustomButton*>(way)->click();
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(Links(), links);
            EXPECT_EQ(Money(), c.money);
            // Compared with the snapshot: only a pick counts as a change.
            EXPECT_EQ(session.FormHasChanged(), c.pick);
        }
    }
}

} // namespace
} // namespace qx3
