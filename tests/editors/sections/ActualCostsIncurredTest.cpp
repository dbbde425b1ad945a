/*
 * Exercises the Actual Costs section editor on a Claim1A claim: loading profit costs from the
 * schedule of time into either the care and supervision or the private law frame, saving, the
 * one-tick groups of check boxes, the layout of the side questions, and the dispatcher keys.
 * AddHour and AddHearing build the bill that the load reads, and controls are reached by object
 * name through Text, Tick and Button. Each load check snapshots the claim's XML first and compares
 * it after Cancel.
 */
#include <QApplication>
#include <QTest>

#include <memory>
#include <string>

#include "../lists/ListEditorsFixture.h"
#include "EditorsRegistration.h"
#include "ItemDialog.h"
#include "SectionEditor.h"
#include "SectionEditors.h"
#include "WindowDispatcher.h"
#include "oCheckBox.h"
#include "oCustomButton.h"
#include "oLeftRightButton.h"

namespace qx3 {
namespace {

using test::ListEditorsTest;

class ActualCostsIncurredTest : public ListEditorsTest {
protected:
    // Every test in this suite starts on a Claim1A claim unless it sets another type.
    ActualCostsIncurredTest() { Claim().SetFormType("Claim1A"); }

    // One hour of a fee earner's time at the hourly rate, or at the advocacy rate.
    void AddHour(bool advocacy) {
        // The first call on a claim creates its one group and fee earner, reading hourly only
        // then; every later item goes to FeeEarner(1), so hourly must be set before the first
        // AddHour.
        if (Claim().FeeEarnersCollection()->Count() == 0) {
            auto group = Claim().AddFeeEarnerGroup();
            group->SetHourlyRate(hourly);
            // Advocacy hours are charged at 120.00 whatever hourly holds.
            group->SetAdvocacyRate("120.00");
            Claim().AddFeeEarner()->SetGroupUniqueID(group->UniqueID());
        }
        auto item = Claim().AddScheduleOfTimeItem();
        item->SetFeeEarnerUniqueID(Claim().FeeEarner(1)->UniqueID());
        item->SetTTime("1:00");
        item->SetAdvocacy(advocacy);
    }
    // One scheme hearing unit at the given rate, which the load then takes as the advocacy in
    // place of the schedule's advocacy items.
    void AddHearing(const std::string& rate) {
        auto item = Claim().AddFASItem();
        item->SetdDate("01/02/11");
        item->SetRateForUnits(rate);
        item->SetHearingUnits(1);
    }
    // Reads a control's value by object name through ItemDialogBase::ValueOf, so figures are
    // compared as the window shows them.
    static QString Text(SectionEditor& w, const char* name) {
        return ItemDialogBase::ValueOf(w.Control(QString::fromLatin1(name)));
    }
    // The named control is taken to be an oCheckBox.
    static oCheckBox& Tick(SectionEditor& w, const char* name) {
        return *static_cast<oCheckBox*>(w.Control(QString::fromLatin1(name)));
    }
    // A missing button is reported as a failure, with its name.
    static oCustomButton& Button(SectionEditor& w, const char* name) {
        auto* button = w.findChild<oCustomButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }

    // Read only when AddHour creates the group.
    std::string hourly = "60.00";
};

// Net profit costs less the advocacy: the scheme's hearings on a claim that has them, else the
// schedule's advocacy items. The VAT is worked at the claim's rate from the figure shown, and is
// none while the claim charges no VAT.
TEST_F(ActualCostsIncurredTest, LoadFromBillTakesTheAdvocacyFromTheSchemeOrTheSchedule) {
    struct Case {
        const char* name;
        const char* hourly;
        int hours;
        int advocacyHours;
        const char* hearing; // nullptr: no scheme items
        const char* costs;
        const char* vat;
    };
    // Worked with VAT at 17.50: one hour at 60.00 and one advocacy hour at 120.00 make 180.00,
    // less the 120.00 advocacy gives 60.00 and VAT 10.50; with a 50.00 hearing instead, 180.00
    // less 50.00 is 130.00 and VAT 22.75; 100.10 at 17.5% is 17.5175, shown as 17.52; 60.00 less a
    // 500.00 hearing is -440.00 and VAT -77.00.
    const Case cases[] = {
        {"nothing on the bill", "60.00", 0, 0, nullptr, "0.00", "0.00"},
        {"schedule advocacy", "60.00", 1, 1, nullptr, "60.00", "10.50"},
        {"scheme instead of schedule advocacy", "60.00", 1, 1, "50.00", "130.00", "22.75"},
        {"VAT to four places, shown to two", "100.10", 1, 0, nullptr, "100.10", "17.52"},
        {"more advocacy than costs", "60.00", 1, 0, "500.00", "-440.00", "-77.00"},
    };
    // Every case runs four times: for each frame, with VAT on and with VAT off.
    for (const bool vatOn : {true, false}) {
        for (const bool privateLaw : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (privateLaw ? " (private law)" : " (care)") +
                             (vatOn ? " with VAT" : " without VAT"));
                // A new claim on each pass, so items from earlier cases are not counted again.
                session.Replace(std::make_shared<clsQX3Form>());
                Claim().SetFormType("Claim1A");
                Claim().SetVATRate("17.50");
                Claim().SetVAT(vatOn);
                // Set before AddHour, since the group's rate is read only when the group is
                // created.
                hourly = c.hourly;
                for (int i = 0; i < c.hours; ++i)
                    AddHour(false);
                for (int i = 0; i < c.advocacyHours; ++i)
                    AddHour(true);
                if (c.hearing)
                    AddHearing(c.hearing);
                // Taken before the window opens, so the comparison after Cancel shows that nothing
                // was written.
                const std::string before = Claim().XMLOutput();

                SectionEditor window(ActualCostsIncurredEditor());
                window.Initialise();
                window.show();
                const char* otherCosts =
                    privateLaw ? "txtCareAndSupervisionProfitCosts" : "txtPrivateLawProfitCosts";
                // Loading one frame must leave the other frame's costs box as it was.
                const QString otherBefore = Text(window, otherCosts);
                Button(window,
                       privateLaw ? "cmdPLCLoadFromScheduleOfTime" : "cmdCASLoadFromScheduleOfTime")
                    .click();
                const char* costs =
                    privateLaw ? "txtPrivateLawProfitCosts" : "txtCareAndSupervisionProfitCosts";
                const char* vat = privateLaw ? "txtPrivateLawProfitCostsVAT"
                                             : "txtCareAndSupervisionProfitCostsVAT";
                EXPECT_EQ(Text(window, costs), c.costs);
                // While the claim charges no VAT the box shows 0.00, whatever the case expects.
                EXPECT_EQ(Text(window, vat), vatOn ? c.vat : "0.00");
                EXPECT_EQ(Text(window, otherCosts), otherBefore);
                // Nothing reaches the record until Save.
                Button(window, "cmdCancel").click();
                EXPECT_TRUE(Claim().XMLOutput() == before);
            }
        }
    }
}

// Save writes the loaded figures for one hour at 60.00: costs of 60.00 and VAT of 10.50.
TEST_F(ActualCostsIncurredTest, LoadFromBillThenSaveStoresTheFiguresShown) {
    AddHour(false);
    SectionEditor window(ActualCostsIncurredEditor());
    window.Initialise();
    window.show();
    Button(window, "cmdCASLoadFromScheduleOfTime").click();
    Button(window, "cmdSave").click();
    EXPECT_EQ(Claim().ActualCostsIncurred()->CareAndSupervisionProfitCosts(), "60.00");
    EXPECT_EQ(Claim().ActualCostsIncurred()->CareAndSupervisionProfitCostsVAT(), "10.50");
}

// Ticks within one group clear each other, ticks in different groups do not, even across the two
// frames, and Save writes what the boxes show.
TEST_F(ActualCostsIncurredTest, EachGroupKeepsOneTickAndTheSchemesAreIndependent) {
    auto& record = *Claim().ActualCostsIncurred();
    record.SetPrivateLawLondon(true);
    record.SetPrivateLawNonLondon(true);
    SectionEditor window(ActualCostsIncurredEditor());
    window.Initialise();
    // A stored group with both ticked shows only the later one.
    EXPECT_FALSE(Tick(window, "chkPrivateLawLondon").Checked());
    EXPECT_TRUE(Tick(window, "chkPrivateLawNonLondon").Checked());

    // Level4 clears Level3 and Enforcement clears Level4; unticking Enforcement then leaves the
    // whole group clear rather than bringing an earlier tick back.
    Tick(window, "chkPrivateLawLevel3").SetChecked(true);
    Tick(window, "chkPrivateLawLevel4").SetChecked(true);
    EXPECT_FALSE(Tick(window, "chkPrivateLawLevel3").Checked());
    Tick(window, "chkPrivateLawEnforcement").SetChecked(true);
    EXPECT_FALSE(Tick(window, "chkPrivateLawLevel4").Checked());
    Tick(window, "chkPrivateLawEnforcement").SetChecked(false);
    EXPECT_FALSE(Tick(window, "chkPrivateLawLevel3").Checked());

    // A care and supervision tick leaves the private law NonLondon tick alone.
    Tick(window, "chkCareAndSupervisionMidlands").SetChecked(true);
    EXPECT_TRUE(Tick(window, "chkPrivateLawNonLondon").Checked());
    Tick(window, "chkCareAndSupervisionWales").SetChecked(true);
    EXPECT_FALSE(Tick(window, "chkCareAndSupervisionMidlands").Checked());
    Tick(window, "chkExceptionalCaseYes").SetChecked(true);
    Tick(window, "chkCareAndSupervisionCourtHigh").SetChecked(true);
    // The two court groups are separate, so a private law court tick keeps the care and
    // supervision court tick.
    Tick(window, "chkPrivateLawCourtCounty").SetChecked(true);
    EXPECT_TRUE(Tick(window, "chkCareAndSupervisionCourtHigh").Checked());

    window.show();
    Button(window, "cmdSave").click();
    EXPECT_FALSE(record.PrivateLawLondon());
    EXPECT_TRUE(record.PrivateLawNonLondon());
    EXPECT_TRUE(record.CareAndSupervisionWales());
    EXPECT_FALSE(record.CareAndSupervisionMidlands());
    EXPECT_TRUE(record.ExceptionalCaseYes());
    // PrivateLawcourtFamilyProceeding was never ticked and stays false.
    EXPECT_TRUE(record.PrivateLawcourtFamilyProceeding() == false);
    EXPECT_TRUE(record.PrivateLawCourtCounty());
}

// Ticking a box of a group unticks the rest of that group and nothing else.
TEST_F(ActualCostsIncurredTest, EveryGroupIsExclusiveWithinItselfOnly) {
    // Ten groups; each inner list is one group whose boxes exclude each other.
    const std::vector<std::vector<const char*>> groups = {
        {"chkCareAndSupervisionMidlands", "chkCareAndSupervisionNorth",
         "chkCareAndSupervisionSouth", "chkCareAndSupervisionWales"},
        {"chkCareAndSupervisionAChild", "chkCareAndSupervisionAParent",
         "chkCareAndSupervisionJoined"},
        {"chkCareAndSupervisionActing1", "chkCareAndSupervisionActing2OrMore"},
        {"chkCareAndSupervisionCourtHigh", "chkCareAndSupervisionCourtCounty",
         "chkCareAndSupervisionCourtFamilyProceeding"},
        {"chkPrivateLawLondon", "chkPrivateLawNonLondon"},
        {"chkPrivateLawPreviousClaimYes", "chkPrivateLawPreviousClaimNo"},
        {"chkPrivateLawCourtHigh", "chkPrivateLawCourtCounty",
         "chkPrivateLawCourtFamilyProceeding"},
        {"chkPrivateLawSettlementFeeYes", "chkPrivateLawSettlementFeeNo"},
        {"chkPrivateLawLevel3", "chkPrivateLawLevel4", "chkPrivateLawEnforcement"},
        {"chkExceptionalCaseYes", "chkExceptionalCaseNo"},
    };
    SectionEditor window(ActualCostsIncurredEditor());
    window.Initialise();
    // The first box of every group ticked; then each box in turn.
    for (const auto& group : groups)
        Tick(window, group.front()).SetChecked(true);
    // Groups before g have already been cleared, so only the later groups still hold their first
    // tick to check.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const char* chosen : groups[g]) {
            SCOPED_TRACE(chosen);
            Tick(window, chosen).SetChecked(true);
            for (const char* name : groups[g])
                EXPECT_EQ(Tick(window, name).Checked(), std::string(name) == chosen) << name;
            // The other groups keep their first box.
            for (std::size_t other = g + 1; other < groups.size(); ++other)
                EXPECT_TRUE(Tick(window, groups[other].front()).Checked());
        }
        // Unticking the last chosen box leaves the group with no tick at all.
        Tick(window, groups[g].back()).SetChecked(false);
        for (const char* name : groups[g])
            EXPECT_FALSE(Tick(window, name).Checked()) << name;
    }
}

// The exceptional-case question and the fixed fee stand right of the care and supervision
// frame, beside it; the reasons box stands at the right of the private law frame.
TEST_F(ActualCostsIncurredTest, TheSideQuestionsAndTheReasonsStandAtTheRight) {
    SectionEditor window(ActualCostsIncurredEditor());
    window.Initialise();
    window.show();
    // Geometry is only settled once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Maps each widget's origin into the window's coordinates, so rectangles inside different
    // frames can be compared.
    const auto at = [&window](const char* name) {
        const auto* w = window.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
    };
    const QRect care = at("fraCareAndSupervision");
    const QRect privateLaw = at("fraPrivateLaw");
    for (const char* beside : {"chkExceptionalCaseYes", "chkExceptionalCaseNo", "txtFixedFee"}) {
        EXPECT_GT(at(beside).left(), care.right()) << beside;
        EXPECT_LT(at(beside).bottom(), care.bottom()) << beside;
    }
    // The No box stands above the fixed fee box.
    EXPECT_LT(at("chkExceptionalCaseNo").bottom(), at("txtFixedFee").top());
    EXPECT_GT(privateLaw.top(), care.bottom());
    const QRect reasons = at("txtPrivateLawWorkAtAllLevelsReasons");
    EXPECT_GT(reasons.left(), at("chkPrivateLawCourtFamilyProceeding").right());
    // The reasons box starts higher than the Level3 box.
    EXPECT_LT(reasons.top(), at("chkPrivateLawLevel3").top());
}

// RegisterEditors makes each of these keys available to the dispatcher.
TEST_F(ActualCostsIncurredTest, TheFamilyIsRegisteredUnderItsKeys) {
    WindowDispatcher dispatcher;
    RegisterEditors(dispatcher);
    for (const char* key : {"Disbursements", "Family Advocacy Scheme", "Actual Costs"})
        EXPECT_TRUE(dispatcher.IsAvailable(QString::fromLatin1(key))) << key;
}

} // namespace
} // namespace qx3
