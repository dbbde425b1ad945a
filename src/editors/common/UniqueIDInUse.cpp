/*
 * Tells whether the claim's XML text holds an id as the whole text of more than one element, by
 * counting occurrences of ">id<" in the text that XMLOutput builds on each call.
 */
#include "UniqueIDInUse.h"

#include <string>

#include "ClaimSession.h"
#include "clsQX3Form.h"

namespace qx3 {

bool UniqueIDInUseInForm(const clsQX3Form& claim, std::string_view sUniqueID) {
    const std::string text = claim.XMLOutput();
    std::string pattern;
    pattern.reserve(sUniqueID.size() + 2);
    pattern.append(">").append(sUniqueID).append("<");
    // Non-overlapping occurrences; the item's own element is one of them.
    int count = 0;
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + pattern.size())) {
        // Stops at the second match, because one match is the item's own id element.
        if (++count >= 2)
            return true;
    }
    return false;
}

bool UniqueIDInUseInForm(std::string_view sUniqueID) {
    return UniqueIDInUseInForm(CurrentClaim(), sUniqueID);
}

} // namespace qx3
