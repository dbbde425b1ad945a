/*
 * Turns a cell's text into a key by sort type (a number, a yyyymmdd number, a plain text or a
 * case-folded text) and compares two keys by number for numbers and dates, by text otherwise.
 */
#include "GridSort.h"

#include "DateParsing.h"
#include "Decimal.h"
#include "Regional.h"

namespace qx3 {

namespace {
bool IsNumberType(int sortType) {
    return sortType == sgSortNumeric || sortType == sgSortDate;
}

} // namespace

SGridSortKey MakeSortKey(std::string_view value, int sortType) {
    SGridSortKey key;
    switch (sortType) {
    case sgSortNumeric:
        // The leading-number rule, so "10" sorts after "9" and "12.50" reads as 12.5.
        key.number = ApproximateValue(LeadingNumber(value));
        break;
    case sgSortDate: {
        // Read once, on the first date key made, and kept for every later call.
        static const int currentYear = CurrentYear();
        const auto date = ParseDate(value, currentYear);
        // 5 March 2024 gives 20240305, so numeric order is date order; a text that is no date gets
        // -1 and sorts before every date.
        key.number = date ? date->year * 10000.0 + date->month * 100.0 + date->day : -1.0;
        break;
    }
    case sgSortText:
        key.text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
        break;
    default:
        key.text =
            QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())).toCaseFolded();
        break;
    }
    return key;
}

SGridSortKey MakeOrderKey(int orderId) {
    SGridSortKey key;
    key.number = orderId;
    return key;
}

int CompareSortKeys(const SGridSortKey& a, const SGridSortKey& b, int sortType) {
    if (IsNumberType(sortType))
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    return a.text.compare(b.text);
}

} // namespace qx3
