#include <gtest/gtest.h>

#include "CostingClaims.h"
#include "RecordingServices.h"
#include "clsQX3Form.h"
#include "mdGetCounselTotals.h"
#include "mdGetDisbursementsTotals.h"
#include "mdGetFASTotals.h"

using namespace qx3;
using namespace qx3::test;

namespace {

class TotalsTest : public ::testing::Test {
protected:
    ItemPtr<clsQX3Disbursement> AddDisbursement(const std::string& amount, const std::string& vat,
                                                const std::string& counselUniqueID = "",
                                                bool counsel = true) {
        // A disbursement is added as a counsel fee by default, and it may name its counsel by
        // unique id.
        const auto d = claim.AddDisbursement();
        d->SetAmount(amount);
        d->SetVAT(vat);
        d->SetCounsel(counsel);
        d->SetCounselUniqueID(counselUniqueID);
        return d;
    }
    ItemPtr<clsQX3Counsel> AddCounsel(const std::string& account) {
        const auto c = claim.AddCounsel();
        c->SetAccountNumber(account);
        return c;
    }
    // The counsel summary's lines 1 to 3 as "account total" texts.
    std::vector<std::string> SummaryLines() {
        // A line with no counsel has an empty account number and a zero total, so it renders as "
        // 0.00".
        std::vector<std::string> lines;
        for (std::int32_t n = 1; n <= 3; ++n)
            lines.push_back(GetCounselAccountNumber(claim, n) + " " +
                            Pounds(GetCounselTotal(claim, n)));
        return lines;
    }
    using Lines = std::vector<std::string>;

    RecordingServices services;
    clsQX3Form claim;
};

TEST_F(TotalsTest, AClaimWithoutItemsTotalsNothing) {
    // Every total of an empty claim is zero Money. The scheme VAT total is checked on its own
    // below.
    for (const auto total : {GetCounselDisbursementsAmount, GetCounselDisbursementsVAT,
                             GetNonCounselDisbursementsAmount, GetNonCounselDisbursementsVAT,
                             GetExpertInvoicesNet, GetExpertInvoicesVAT, GetCounselFeesNet,
                             GetCounselFeesVAT, GetCounselFeesTotal, GetFASTotal})
        EXPECT_EQ(total(claim), Money());
    EXPECT_EQ(GetFASVATTotal(claim), Money());
    EXPECT_EQ(SummaryLines(), (Lines{" 0.00", " 0.00", " 0.00"}));
}

TEST_F(TotalsTest, CounselFeesAndOtherDisbursements) {
    const auto x = AddCounsel("X-1");
    AddDisbursement("100.00", "20.00", x->UniqueID());
    AddDisbursement("50.00", "10.00", x->UniqueID());
    // Not a counsel's fee, though it names X: in no counsel total.
    AddDisbursement("30.00", "0.00", x->UniqueID(), false);
    // Counsel fees count only the two ticked disbursements: net 150, VAT 30, total 180. The untick
    // 30.00 counts as a non-counsel disbursement.
    EXPECT_EQ(Pounds(GetCounselFeesNet(claim)), "150.00");
    EXPECT_EQ(Pounds(GetCounselFeesVAT(claim)), "30.00");
    EXPECT_EQ(Pounds(GetCounselFeesTotal(claim)), "180.00");
    EXPECT_EQ(Pounds(GetCounselDisbursementsAmount(claim)), "150.00");
    EXPECT_EQ(Pounds(GetCounselDisbursementsVAT(claim)), "30.00");
    EXPECT_EQ(Pounds(GetNonCounselDisbursementsAmount(claim)), "30.00");
    EXPECT_EQ(Pounds(GetNonCounselDisbursementsVAT(claim)), "0.00");

    // With one counsel item there is no summary, though that counsel has fees.
    EXPECT_EQ(SummaryLines(), (Lines{" 0.00", " 0.00", " 0.00"}));
    const auto y = AddCounsel("Y-2");
    // X-1's line is 100 + 20 + 50 + 10 = 180, its ticked fees with VAT. The unticked 30.00 is not
    // included.
    EXPECT_EQ(SummaryLines(), (Lines{"X-1 180.00", "Y-2 0.00", " 0.00"}));
    // A fee whose counsel id differs only in letter case, or finds no counsel, is in the fees
    // but in no line.
    AddDisbursement("7.00", "0.00", "id1");
    ASSERT_EQ(x->UniqueID(), "ID1");
    AddDisbursement("3.00", "0.00", "");
    // The fees rise by 7 + 3 to 160, but neither fee reaches a summary line.
    EXPECT_EQ(Pounds(GetCounselFeesNet(claim)), "160.00");
    EXPECT_EQ(SummaryLines(), (Lines{"X-1 180.00", "Y-2 0.00", " 0.00"}));
    // Line n is the n-th counsel in stored order: order ids with a gap and a repeat.
    x->SetOrderID(5);
    y->SetOrderID(5);
    AddCounsel("Z-3")->SetOrderID(1);
    // Lines are sorted by order id, and equal ids keep their collection order: Z (1), then X and Y
    // (both 5).
    EXPECT_EQ(SummaryLines(), (Lines{"Z-3 0.00", "X-1 180.00", "Y-2 0.00"}));
    // Lines outside 1 to 3 give an empty account and zero.
    EXPECT_EQ(GetCounselAccountNumber(claim, 0), "");
    EXPECT_EQ(GetCounselTotal(claim, 4), Money());
}

TEST_F(TotalsTest, SumsKeepFourPlacesAndReadNonNumbersAsZero) {
    for (const char* amount : {"0.3333", "0.3333", "0.3334"})
        AddDisbursement(amount, "", "", false);
    // The three parts make exactly 1.0000 because sums keep four decimal places.
    EXPECT_EQ(Places4(GetNonCounselDisbursementsAmount(claim)), "1.0000");
    AddDisbursement("abc", "1,000.50", "", false);
    AddDisbursement("", "12abc", "", false);
    EXPECT_EQ(Places4(GetNonCounselDisbursementsAmount(claim)), "1.0000");
    // Text with no number reads as 0, and "12abc" reads as 0 too, while "1,000.50" is read with
    // its thousands separator. The VAT sum is therefore 1000.50.
    EXPECT_EQ(Pounds(GetNonCounselDisbursementsVAT(claim)), "1000.50");

    const auto invoice = claim.AddExpertInvoice();
    invoice->SetNetAmount("250.00");
    invoice->SetVATAmount("50.00");
    const auto broken = claim.AddExpertInvoice();
    broken->SetNetAmount("");
    broken->SetVATAmount("n/a");
    claim.AddExpertInvoice()->SetNetAmount("0.0001");
    // The empty and "n/a" amounts add nothing, and 0.0001 survives because the sum keeps four
    // places.
    EXPECT_EQ(Places4(GetExpertInvoicesNet(claim)), "250.0001");
    EXPECT_EQ(Pounds(GetExpertInvoicesVAT(claim)), "50.00");
}

// Ticking Counsel moves the disbursement at once: it is never counted as both.
TEST_F(TotalsTest, CounselCollectionTotalsFollowATickWithoutARebuild) {
    const auto d = AddDisbursement("100.00", "20.00", "", false);
    EXPECT_EQ(Pounds(GetNonCounselDisbursementsAmount(claim)), "100.00");
    // Each tick moves the amount from one set of totals to the other with no rebuild.
    d->SetCounsel(true);
    EXPECT_EQ(Pounds(GetCounselFeesNet(claim)), "100.00");
    EXPECT_EQ(Pounds(GetCounselDisbursementsAmount(claim)), "100.00");
    EXPECT_EQ(Pounds(GetNonCounselDisbursementsAmount(claim)), "0.00");
    d->SetCounsel(false);
    EXPECT_EQ(Pounds(GetCounselDisbursementsAmount(claim)), "0.00");
    EXPECT_EQ(Pounds(GetNonCounselDisbursementsAmount(claim)), "100.00");
}

// Family Advocacy Scheme items.

struct SchemeCase {
    // One scheme item's inputs as entered text, and its expected total to four places.
    int units;
    const char* rate;
    const char* boltOn;
    const char* bundle;
    const char* settlement;
    const char* travel;
    const char* total;
};

TEST_F(TotalsTest, SchemeItemTotals) {
    // The bolt-on applies only to units × rate. For example, 3 × 150 = 450, plus 10% = 495, plus
    // the 25.00 bundle gives 520, whereas applying it to the bundle as well would give 522.5.
    const SchemeCase cases[] = {
        {3, "150.00", "10", "25.00", "0.00", "0.00", "520.0000"},
        {1, "123.45", "33.33", "0.00", "0.00", "0.00", "164.5959"},
        {2, "100.00", "", "", "", "", "200.0000"},           // no bolt-on; empty amounts read 0
        {2, "100.00", "abc", "x", "1.005", "2", "203.0050"}, // a bolt-on text without a number
        {0, "", "", "", "", "", "0.0000"},                   // a new item's empty values
        {3, "0.00005", "", "", "", "", "0.0002"},            // every digit of the rate: 0.00015
        {1, "1,000.00", "12.5%", "", "", "", "1125.0000"},
        {-1, "10.00", "", "", "", "", "-10.0000"},
    };
    Money expected;
    for (const auto& c : cases) {
        const auto item = claim.AddFASItem();
        item->SetHearingUnits(c.units);
        item->SetRateForUnits(c.rate);
        item->SetBoltOnClaimed(c.boltOn);
        item->SetCourtBundlePayment(c.bundle);
        item->SetSettlementFee(c.settlement);
        item->SetExceptionalTravel(c.travel);
        EXPECT_EQ(Places4(item->Total()), c.total) << c.rate << " " << c.boltOn;
        expected += *ParseMoney(c.total);
    }
    // The claim total is the sum of the items' four-place totals.
    EXPECT_EQ(GetFASTotal(claim), expected);
    // Items are numbered from 1, and the property shows the total to the pence: 164.5959 →
    // "164.60".
    EXPECT_EQ(claim.FASItem(2)->PropertyByName("Total"), "164.60");
}

TEST_F(TotalsTest, TheVatTotalWritesZeroIntoEmptyValues) {
    const auto empty = claim.AddFASItem();
    const auto entered = claim.AddFASItem();
    entered->SetVATForFAS("12.50");
    const auto odd = claim.AddFASItem();
    odd->SetVATForFAS("n/a");
    const std::string before = claim.XMLOutput();
    // Summing writes "0" into the empty VAT value, while "n/a" counts as zero but is left as it
    // is.
    EXPECT_EQ(Pounds(GetFASVATTotal(claim)), "12.50");
    EXPECT_EQ(empty->VATForFAS(), "0");
    EXPECT_EQ(entered->VATForFAS(), "12.50");
    EXPECT_EQ(odd->VATForFAS(), "n/a");
    EXPECT_NE(claim.XMLOutput(), before); // the claim now counts as changed
    const std::string after = claim.XMLOutput();
    // A second sum finds nothing left to write, so the output stays the same.
    EXPECT_EQ(Pounds(GetFASVATTotal(claim)), "12.50");
    EXPECT_EQ(claim.XMLOutput(), after);
}

TEST_F(TotalsTest, SchemeItemDatesAsSortKeys) {
    const auto item = claim.AddFASItem();
    EXPECT_EQ(item->DDateSerial(), "");
    // The date "5/3/26" is read day first with a two-digit year, giving the key 20260305.
    item->SetdDate("5/3/26");
    EXPECT_EQ(item->DDateSerial(), "20260305");
    EXPECT_EQ(item->PropertyByName("ddateserial"), "20260305");
    item->SetdDate("next week");
    // Text that is not a date comes back unchanged as its own sort key.
    EXPECT_EQ(item->DDateSerial(), "next week");
}

} // namespace
