#pragma once
// Resources compiled into the program (XML templates, company-information texts), looked up by
// name and type and kept in a cache for the whole run.
#include <string>
#include <string_view>

namespace qx3 {

inline constexpr const char* kXmlResourceType = "TOLVEXQX3XML";

// The resource's text (its bytes widened through Windows-1252). A name that no resource bears
// gives the empty text. The reference stays valid for the whole run.
const std::string& GetResourceData(std::string_view name, std::string_view type);

} // namespace qx3
