// The Family Advocacy Scheme (Claim1A page 8): the hearings, the bolt-on payments and the
// exceptional travel, each a table with continuation sheets of its own, and the scheme's totals.
#include "ExportRun.h"
#include "PageSheet.h"
#include "Pages.h"
#include "TableSheets.h"
#include "TimeFormatting.h"
#include "clsQX3Form.h"
#include "mdGetFASTotals.h"

namespace qx3 {

namespace {

void WriteHearing(TableRow& row, const clsQX3FASItem& item, std::int32_t) {
    // The units amount is the rate times the units, as the item's total counts it. A rate that
    // is empty or not a number counts as 0, and the row says so: the units are then claimed for
    // nothing.
    std::string rate = item.RateForUnits();
    Money units;
    if (const auto number = ParseMoneyNumber(rate)) {
        units = Money::FromUnits(
            number->RoundHalfEven(std::int64_t{item.HearingUnits()} * Money::kScale));
    } else {
        row.Note(rate.find_first_not_of(' ') == std::string::npos
                     ? "the rate for units is empty; it was counted as 0."
                     : "the rate for units \"" + rate +
                           "\" is not an amount; it was counted as 0.");
        rate.assign(1, '0');
    }
    row.Text(item.dDate());
    row.Text(item.LevelOfCourt());
    row.Text(item.FDR());
    row.Text(std::to_string(item.ActualTimeSpent()));
    row.Text(std::to_string(item.HearingUnits()));
    row.Money(rate, "rate for units");
    row.Money(units);
    row.Text(item.BoltOnClaimed());
    row.Money(PercentageCalculate(units, item.BoltOnClaimed()));
    row.Money(item.CourtBundlePayment(), "court bundle payment");
    row.Money(item.SettlementFee(), "settlement fee");
    row.Money(item.ExceptionalTravel(), "exceptional travel");
    row.Money(item.Total());
    row.Money(item.VATForFAS(), "VAT");
}

} // namespace

void ExportWordClaim1aPage8(ExportRun& run, clsQX3Form& claim) {
    PageSheet sheet(run, "Claim1A P8", 8);
    TablePage page(sheet);
    page.WriteTable({16, 36, 7, 5, "Claim1A P8 Advocacy Costs Cont", "Scheme item"},
                    InStoredOrder(*claim.FASItemsCollection()), WriteHearing);
    page.WriteTable({6, 46, 27, 5, "Claim1A P8 Bolt on Payments Cont", "Bolt-on payment"},
                    InStoredOrder(*claim.FASBoltOnPaymentsCollection()),
                    [](TableRow& row, const clsQX3FASItem& item, std::int32_t) {
                        row.Text(item.dDate());
                        row.Text(item.BoltOnDescription());
                    });
    page.WriteTable(
        {10, 46, 35, 4, "Claim1A P8 Exceptional travel bolt-on Cont", "Exceptional travel"},
        InStoredOrder(*claim.FASTravelBoltOnsCollection()),
        [](TableRow& row, const clsQX3FASItem& item, std::int32_t) {
            row.Text(item.dDate());
            row.Text(item.ExceptionalTravelDistance());
            row.Text(item.ExceptionalTravelReason());
        });
    sheet.Money("{actot}", GetFASTotal(claim).ToString(4), "Scheme total");
    // Gives every item without a VAT the value "0" in the claim.
    sheet.Money("{acvat}", GetFASVATTotal(claim).ToString(4), "Scheme VAT total");
    sheet.SheetNumber();
}

} // namespace qx3
