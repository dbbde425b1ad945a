#pragma once
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `detailsofmonies`.
class clsQX3DetailsOfMonies : public clsQX3SectionRecord {
public:
    clsQX3DetailsOfMonies() : clsQX3SectionRecord("detailsofmonies") {}
};

} // namespace qx3
