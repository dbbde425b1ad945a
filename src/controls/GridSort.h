#pragma once
// The list grid's sort types and how two cells of a sort key compare.
#include <QString>

#include <string_view>

namespace qx3 {

// The sort type codes a column passes: numbers, dates (day first, two- or four-digit years),
// text with letter case counting, text ignoring letter case. Any other code sorts as the last.
enum SGridSortType : int {
    sgSortNumeric = 100,
    sgSortDate = 101,
    sgSortText = 102,
    sgSortTextNoCase = 103,
};

// One cell's value as a sort key, worked out once per fill so the sort itself only compares.
struct SGridSortKey {
    double number = 0; // numbers and dates (yyyymmdd; -1 for a text that is no date)
    QString text;      // texts, already folded when letter case does not count
};

SGridSortKey MakeSortKey(std::string_view value, int sortType);
SGridSortKey MakeOrderKey(int orderId);

// Negative, zero or positive as a sorts before, with or after b.
int CompareSortKeys(const SGridSortKey& a, const SGridSortKey& b, int sortType);

} // namespace qx3
