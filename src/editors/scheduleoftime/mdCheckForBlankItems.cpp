/*
 * Counts the entries of a claim that would bill nothing and reports them. CountBlankItems scans
 * the time items and the disbursements. BlankItemsText turns the two counts into message text, and
 * CheckForBlankItems shows that text for the current claim between two log lines.
 */
#include "mdCheckForBlankItems.h"

#include "ClaimSession.h"
#include "Decimal.h"
#include "MessageBox.h"
#include "Services.h"
#include "TimeFormatting.h"
#include "clsQX3Form.h"

namespace qx3 {

// A missing collection adds nothing, so a claim with no items gives zero counts.
BlankItemCounts CountBlankItems(const clsQX3Form& claim) {
    BlankItemCounts counts;
    // A time without a colon (possible only in a hand-edited file) reads as no time, and so
    // counts as blank.
    if (const auto items = claim.ScheduleOfTimeItemsCollection())
        for (const auto& item : *items)
            if (TimeToMinutes(item->TTime()) == 0)
                ++counts.scheduleOfTimeItems;
    // A disbursement counts only when both its amount and its VAT read as zero. An amount of 0
    // with VAT of 12.50 is not blank.
    if (const auto disbursements = claim.DisbursementsCollection())
        for (const auto& disbursement : *disbursements)
            if (LeadingNumber(disbursement->Amount()).IsZero() &&
                LeadingNumber(disbursement->VAT()).IsZero())
                ++counts.disbursements;
    return counts;
}

// Lines end in CRLF. Counts of 2 and 0 give "Blank items: ", a blank line, then "Schedule of Time
// Items: 2".
QString BlankItemsText(const BlankItemCounts& counts) {
    QString list;
    if (counts.scheduleOfTimeItems > 0)
        list += QStringLiteral("Schedule of Time Items: ") +
                QString::number(counts.scheduleOfTimeItems) + QStringLiteral("\r\n");
    if (counts.disbursements > 0)
        list += QStringLiteral("Disbursements: ") + QString::number(counts.disbursements) +
                QStringLiteral("\r\n");
    // When both counts are zero, no header is written, only this sentence.
    if (list.isEmpty())
        return QStringLiteral("No blank items found");
    return QStringLiteral("Blank items: \r\n\r\n") + list;
}

void CheckForBlankItems() {
    Services().WriteLog("Begin Check for Blank Items");
    CustomMessage(BlankItemsText(CountBlankItems(CurrentClaim())), QStringLiteral("Blank Items"),
                  mbOK, miNotice);
    Services().WriteLog("End Check for Blank Items");
}

} // namespace qx3
