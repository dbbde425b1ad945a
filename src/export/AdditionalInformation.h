#pragma once
// The additional information of a claim (the descriptions of the billed schedule-of-time items)
// at the top of a page's first sheet: each item as its number, its description wrapped into
// lines and a rule under it. An item is kept whole on one sheet when it fits; one that does not
// fit in what is left of a sheet starts the next, a continuation sheet of 50 lines.
#include <cstdint>
#include <string>
#include <vector>

namespace qx3 {

class ExportRun;
class clsQX3Form;

// The text cut into lines at single spaces: a line grows by one space and a word at a time and
// is closed (trimmed of spaces) before a word that would take it past MaxLen counting that
// space. So a line holds at most MaxLen - 1 characters unless it is one longer word, which
// then stands alone after the line before it (an empty line when it is the first word). Two
// spaces in a row make an empty word; line breaks stay inside words. Always at least one line.
std::vector<std::string> SplitLineIntoCollection(const std::string& Text, std::int32_t MaxLen);

// Claim1 page 6: makes the page's first sheet "6(1)" (10 lines for items) and the continuation
// sheets the items need, from StartItem on, each saved and closed. Returns the first sheet's
// path ("" when it could not be made) and the lines the items took on it. The first sheet's
// sheet number is left to the page, which alone knows all of the page's sheets.
void ExportWordClaim1Page6AdditionalInformation(ExportRun& run, const clsQX3Form& claim,
                                                std::int32_t StartItem, std::string& FirstSheetPath,
                                                std::int32_t& LinesUsed);

// Claim1A page 11: the same on "11(1)" (25 lines for items), numbering the items by their
// number in the bill; writes every sheet's sheet number, the first sheet's included.
void ExportWordClaim1aPage11AdditionalInformation(ExportRun& run, const clsQX3Form& claim,
                                                  std::int32_t StartItem,
                                                  std::string& FirstSheetPath);

} // namespace qx3
