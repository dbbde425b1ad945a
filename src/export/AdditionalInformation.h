#pragma once
// The additional information of a claim (the descriptions of the billed schedule-of-time items)
// at the top of a page's first sheet: each item as its number, its description in the lines it
// prints as and a rule under it. Each sheet takes the items its page has room for, measured as
// they print; an item is kept whole on one sheet when it fits on one, else it fills what is left
// of its sheet and goes on over as many continuation sheets as it needs.
#include <cstdint>
#include <string>
#include <vector>

namespace qx3 {

class ExportRun;
class clsQX3Form;

// The description cut into the lines it prints as, `Width` twips wide at this size in the
// templates' face: a line at each of its line breaks (a blank line kept), a longer line wrapped
// where a line may break, and a stretch longer than a line broken where the line ends, every
// character as wide as the face that prints it sets it. Tabs print as spaces. Always at least
// one line.
std::vector<std::string> SplitLineIntoCollection(const std::string& Text, int Width,
                                                 int HalfPoints);

// Both pages number each item as the schedule of time page numbers it: its number among the
// bill's items.
//
// Claim1 page 6: makes the page's first sheet "6(1)" and the continuation sheets the items
// need, from StartItem on, each saved and closed. Returns the first sheet's path ("" when it
// could not be made) and the paragraphs the items added to it, one for each of their lines and
// rules. The first sheet's sheet number is left to the page, which alone knows all of the
// page's sheets.
void ExportWordClaim1Page6AdditionalInformation(ExportRun& run, const clsQX3Form& claim,
                                                std::int32_t StartItem, std::string& FirstSheetPath,
                                                std::int32_t& LinesUsed);

// Claim1A page 11: the same on "11(1)"; writes every sheet's sheet number, the first sheet's
// included.
void ExportWordClaim1aPage11AdditionalInformation(ExportRun& run, const clsQX3Form& claim,
                                                  std::int32_t StartItem,
                                                  std::string& FirstSheetPath);

} // namespace qx3
