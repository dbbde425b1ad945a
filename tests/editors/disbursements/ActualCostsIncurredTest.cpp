/*
 * Tests frmActualCostsIncurred: loading profit costs from the bill, the one-tick groups, storing
 * fields when leaving by previous or next, and the registration of the editor keys. The fixture
 * sets the claim to Claim1A. AddHour makes one fee-earner group and fee earner on first use, then
 * adds a one-hour schedule item. AddHearing adds one scheme hearing unit at a given rate. Text and
 * Tick reach controls by name, so figures are compared as the boxes show them, and the claim's XML
 * before and after shows what was or was not stored.
 */
#include <memory>
#include <string>

#include "../lists/ListEditorsFixture.h"
#include "EditorsRegistration.h"
#include "WindowDispatcher.h"
#include "frmActualCostsIncurred.h"
#include "oCheckBox.h"
#include "oCustomButton.h"
#include "oLeftRightButton.h"

namespace qx3 {
namespace {

using test::ListEditorsTest;

class ActualCostsIncurredTest : public ListEditorsTest {
protected:
    // Replacing the claim gives a fresh form, so the table test sets the type again after each
    // Replace.
    ActualCostsIncurredTest() { Claim().SetFormType("Claim1A"); }

    // One hour of a fee earner's time at the hourly rate, or at the advocacy rate.
    void AddHour(bool advocacy) {
        // The group is made only on the first call, so hourly must be set before the first hour of
        // a claim. Advocacy hours are priced at the group's advocacy rate.
        if (Claim().FeeEarnersCollection()->Count() == 0) {
            auto group = Claim().AddFeeEarnerGroup();
            group->SetHourlyRate(hourly);
            group->SetAdvocacyRate("120.00");
            Claim().AddFeeEarner()->SetGroupUniqueID(group->UniqueID());
        }
        auto item = Claim().AddScheduleOfTimeItem();
        item->SetFeeEarnerUniqueID(Claim().FeeEarner(1)->UniqueID());
        item->SetTTime("1:00");
        item->SetAdvocacy(advocacy);
    }
    void AddHearing(const std::string& rate) {
        auto item = Claim().AddFASItem();
        item->SetdDate("01/02/11");
        item->SetRateForUnits(rate);
        item->SetHearingUnits(1);
    }
    static QString Text(frmActualCostsIncurred& w, const char* name) {
        return ItemDialogBase::ValueOf(w.Control(QString::fromLatin1(name)));
    }
    static oCheckBox& Tick(frmActualCostsIncurred& w, const char* name) {
        return *static_cast<oCheckBox*>(w.Control(QString::fromLatin1(name)));
    }

    // Read only when AddHour makes the group.
    std::string hourly = "60.00";
};

// Net profit costs less the advocacy: the scheme's hearings on a claim that has them, else the
// schedule's advocacy items. The VAT is worked at the claim's rate from the figure shown.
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
    // Traces at 17.5% VAT: schedule advocacy is 60 + 120 less the 120 advocacy hour, giving 60
    // with VAT 10.50. With a hearing, the scheme replaces it: 180 less 50 is 130, with VAT 22.75.
    // 100.10 gives VAT 17.5175, shown as 17.52. A 500 hearing against 60 gives -440 and -77.00.
    const Case cases[] = {
        {"nothing on the bill", "60.00", 0, 0, nullptr, "0.00", "0.00"},
        {"schedule advocacy", "60.00", 1, 1, nullptr, "60.00", "10.50"},
        {"scheme instead of schedule advocacy", "60.00", 1, 1, "50.00", "130.00", "22.75"},
        {"VAT to four places, shown to two", "100.10", 1, 0, nullptr, "100.10", "17.52"},
        {"more advocacy than costs", "60.00", 1, 0, "500.00", "-440.00", "-77.00"},
    };
    for (const bool privateLaw : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (privateLaw ? " (private law)" : " (care)"));
            session.Replace(std::make_shared<clsQX3Form>());
            Claim().SetFormType("Claim1A");
            Claim().SetVATRate("17.50");
            // The claim's VAT flag is off, yet the VAT boxes are still filled.
            Claim().SetVAT(false);
            hourly = c.hourly;
            for (int i = 0; i < c.hours; ++i)
                AddHour(false);
            for (int i = 0; i < c.advocacyHours; ++i)
                AddHour(true);
            if (c.hearing)
                AddHearing(c.hearing);
            const std::string before = Claim().XMLOutput();

            frmActualCostsIncurred window;
            window.Initialise();
            window.show();
            (privateLaw ? window.cmdPLCLoadFromScheduleOfTime()
                        : window.cmdCASLoadFromScheduleOfTime())
                ->click();
            const char* costs =
                privateLaw ? "txtPrivateLawProfitCosts" : "txtCareAndSupervisionProfitCosts";
            const char* vat =
                privateLaw ? "txtPrivateLawProfitCostsVAT" : "txtCareAndSupervisionProfitCostsVAT";
            const char* otherCosts =
                privateLaw ? "txtCareAndSupervisionProfitCosts" : "txtPrivateLawProfitCosts";
            EXPECT_EQ(Text(window, costs), c.costs);
            EXPECT_EQ(Text(window, vat), c.vat);
            // Each button fills only its own scheme; the other scheme's costs stay at 0.00.
            EXPECT_EQ(Text(window, otherCosts), "0.00");
            // Nothing reaches the record until Save.
            window.cmdCancel()->click();
            EXPECT_TRUE(Claim().XMLOutput() == before);
        }
    }
}

TEST_F(ActualCostsIncurredTest, LoadFromBillThenSaveStoresTheFiguresShown) {
    AddHour(false);
    frmActualCostsIncurred window;
    window.Initialise();
    window.show();
    window.cmdCASLoadFromScheduleOfTime()->click();
    window.cmdSave()->click();
    // Save writes the loaded figures, 60.00 and 10.50, to the record.
    EXPECT_EQ(Claim().ActualCostsIncurred()->CareAndSupervisionProfitCosts(), "60.00");
    EXPECT_EQ(Claim().ActualCostsIncurred()->CareAndSupervisionProfitCostsVAT(), "10.50");
}

TEST_F(ActualCostsIncurredTest, EachGroupKeepsOneTickAndTheSchemesAreIndependent) {
    auto& record = *Claim().ActualCostsIncurred();
    record.SetPrivateLawLondon(true);
    record.SetPrivateLawNonLondon(true);
    frmActualCostsIncurred window;
    window.Initialise();
    // A stored group with both ticked shows only the later one.
    EXPECT_FALSE(Tick(window, "chkPrivateLawLondon").Checked());
    EXPECT_TRUE(Tick(window, "chkPrivateLawNonLondon").Checked());

    // Level 3, Level 4 and Enforcement act as one group: each tick clears the others. Unticking
    // Enforcement leaves the group empty rather than bringing Level 3 back.
    Tick(window, "chkPrivateLawLevel3").SetChecked(true);
    Tick(window, "chkPrivateLawLevel4").SetChecked(true);
    EXPECT_FALSE(Tick(window, "chkPrivateLawLevel3").Checked());
    Tick(window, "chkPrivateLawEnforcement").SetChecked(true);
    EXPECT_FALSE(Tick(window, "chkPrivateLawLevel4").Checked());
    Tick(window, "chkPrivateLawEnforcement").SetChecked(false);
    EXPECT_FALSE(Tick(window, "chkPrivateLawLevel3").Checked());

    // A care and supervision tick leaves the private law ticks alone; Wales then clears Midlands
    // within its own group.
    Tick(window, "chkCareAndSupervisionMidlands").SetChecked(true);
    EXPECT_TRUE(Tick(window, "chkPrivateLawNonLondon").Checked());
    Tick(window, "chkCareAndSupervisionWales").SetChecked(true);
    EXPECT_FALSE(Tick(window, "chkCareAndSupervisionMidlands").Checked());
    // The exceptional case tick and the two schemes' court ticks are in separate groups, so the
    // high court tick stays after the county court tick is set.
    Tick(window, "chkExceptionalCaseYes").SetChecked(true);
    Tick(window, "chkCareAndSupervisionCourtHigh").SetChecked(true);
    Tick(window, "chkPrivateLawCourtCounty").SetChecked(true);
    EXPECT_TRUE(Tick(window, "chkCareAndSupervisionCourtHigh").Checked());

    window.show();
    window.cmdSave()->click();
    EXPECT_FALSE(record.PrivateLawLondon());
    EXPECT_TRUE(record.PrivateLawNonLondon());
    EXPECT_TRUE(record.CareAndSupervisionWales());
    EXPECT_FALSE(record.CareAndSupervisionMidlands());
    EXPECT_TRUE(record.ExceptionalCaseYes());
    EXPECT_TRUE(record.PrivateLawcourtFamilyProceeding() == false);
    EXPECT_TRUE(record.PrivateLawCourtCounty());
}

TEST_F(ActualCostsIncurredTest, EveryFieldRoundTripsAndPreviousNextLeadAlongTheChain) {
    auto& record = *Claim().ActualCostsIncurred();
    record.SetFixedFee("450.00");
    // The reasons keep their line break through the round trip.
    record.SetPrivateLawWorkAtAllLevelsReasons("Client moved\r\nabroad");
    record.SetCareAndSupervisionAParent(true);
    // Amounts as their boxes show them (an empty amount box reads 0.00).
    record.SetCareAndSupervisionProfitCosts("1200.00");
    record.SetCareAndSupervisionProfitCostsVAT("210.00");
    record.SetPrivateLawProfitCosts("0.00");
    record.SetPrivateLawProfitCostsVAT("0.00");
    const std::string before = Claim().XMLOutput();
    // Both exits store every box back; the unchanged XML shows that each value reads back exactly
    // as it was set.
    for (const bool next : {false, true}) {
        frmActualCostsIncurred window;
        window.Initialise();
        window.show();
        EXPECT_EQ(Text(window, "txtFixedFee"), "450.00");
        EXPECT_TRUE(Tick(window, "chkCareAndSupervisionAParent").Checked());
        // The switcher's signals are emitted directly rather than by clicking its buttons.
        next ? emit window.FormSwitcher()->RightClick() : emit window.FormSwitcher()->LeftClick();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.NextKey(), next ? "Counsel Outstanding Claims" : "Nature of Proceedings");
        // Stored unchanged: the claim is as it was.
        EXPECT_TRUE(Claim().XMLOutput() == before);
    }
}

TEST_F(ActualCostsIncurredTest, TheFamilyIsRegisteredUnderItsKeys) {
    WindowDispatcher dispatcher;
    RegisterEditors(dispatcher);
    // All three keys are available after one RegisterEditors call on a fresh dispatcher.
    for (const char* key : {"Disbursements", "Family Advocacy Scheme", "Actual Costs"})
        EXPECT_TRUE(dispatcher.IsAvailable(QString::fromLatin1(key))) << key;
}

} // namespace
} // namespace qx3
