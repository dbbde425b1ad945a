#pragma once
// Whether anything in the claim refers to a fee earner group, fee earner, counsel or enhancement
// by its unique id. Such an item may not be deleted while it is referred to.
#include <string_view>

namespace qx3 {

class clsQX3Form;

// True when, besides the item's own id element, some element of the claim holds the id as its
// whole stored text. The pattern ">id<" keeps ID1 from matching an element holding ID12. An empty
// id is always in use: "><" stands between any two adjacent tags.
bool UniqueIDInUseInForm(const clsQX3Form& claim, std::string_view sUniqueID);
// The same over the program's current claim.
bool UniqueIDInUseInForm(std::string_view sUniqueID);

} // namespace qx3
