// The schedule of time (Claim1 page 5, Claim1A page 10): one row per billed item, its time in
// the column its kind gives, with the column totals on the last sheet.
#include "ExportRun.h"
#include "Pages.h"
#include "TableSheets.h"
#include "clsQX3Form.h"
#include "mdGetColumnTotals.h"

namespace qx3 {

namespace {

// The date that stands for "no date".
constexpr const char* kNoDate = "31/12/29";

// Writes the schedule by handing WriteScheduleSheets the item count, a writer for each row and a
// writer for the totals; the items are kept in their stored order, which sets the row order.
void ExportScheduleOfTime(ExportRun& run, const clsQX3Form& claim, const std::string& pageTemplate,
                          std::int32_t pageNo) {
    const auto items = InStoredOrder(*claim.ScheduleOfTimeItemsForExportCollection());
    const TableDescription schedule{33, 33, 5, 5, pageTemplate, "Schedule item"};
    // Row numbers start at 1, so row 1 reads items[0] and row n reads items[n - 1].
    const auto writeRow = [&items](TableRow& row, std::int32_t i) {
        const clsQX3ScheduleOfTimeItem& item = *items[static_cast<std::size_t>(i - 1)];
        const std::int32_t column = item.TimeColumn();
        row.Text(std::to_string(item.SOTItemNumber()));
        row.Text(item.FeeEarnerInitials());
        // The stored no-date value prints as an empty cell.
        row.Text(item.dDate() == kNoDate ? std::string() : item.dDate());
        row.Text(item.Code());
        // The five time cells: only the item's own column is written.
        row.Text(item.TTime(), column + 1);
        // The time's argument is column + 1 and the rate's is tcColumnCount - column, so both
        // change with the column; for column 2 of 5 they are 3 and 3.
        row.Money(item.Rate(), tcColumnCount - column);
        row.Money(item.BasicClaim());
        row.Text(PlainNumber(item.TotalEnhancementPercentage()));
        row.Money(item.Claim());
    };
    // With `withValues` false every totals tag is written empty under the same label; with it true
    // the totals are worked out from the claim.
    const auto writeTotals = [&claim](SheetTags& tags, bool withValues) {
        static const char* const times[] = {"{actm}", "{dtm}", "{htm}", "{ttm}", "{wtm}"};
        static const char* const amounts[] = {"{actl}", "{dtl}", "{htl}", "{ttl}", "{wtl}"};
        static const char* const columns[] = {"Att / Conf", "Docs", "Hrng", "Trvl", "Wtng"};
        // The three tag arrays hold five entries each, so this loop depends on tcColumnCount being
        // at most 5.
        for (std::int32_t c = 0; c < tcColumnCount; ++c)
            tags.Text(times[c], withValues ? GetColumnTotalTime(claim, c) : "",
                      std::string("Total time of ") + columns[c]);
        for (std::int32_t c = 0; c < tcColumnCount; ++c) {
            const std::string label = std::string("Total amount of ") + columns[c];
            if (withValues)
                tags.Money(amounts[c], GetColumnTotalMoney(claim, c), label);
            else
                tags.Text(amounts[c], "", label);
        }
        if (withValues)
            tags.Money("{total}", GetColumnsGrandTotal(claim), "Total");
        else
            tags.Text("{total}", "", "Total");
    };
    WriteScheduleSheets(run, pageNo, schedule, static_cast<std::int32_t>(items.size()), writeRow,
                        writeTotals);
}

} // namespace

// Claim1 page 5 and Claim1A page 10 build the same schedule, differing only in template and page
// number.
void ExportWordClaim1Page5(ExportRun& run, const clsQX3Form& claim) {
    ExportScheduleOfTime(run, claim, "Claim1 P5", 5);
}

void ExportWordClaim1aPage10(ExportRun& run, const clsQX3Form& claim) {
    ExportScheduleOfTime(run, claim, "Claim1A P10", 10);
}

} // namespace qx3
