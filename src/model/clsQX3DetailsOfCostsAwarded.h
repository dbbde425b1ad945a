#pragma once
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `detailsofcostsawarded`.
class clsQX3DetailsOfCostsAwarded : public clsQX3SectionRecord {
public:
    clsQX3DetailsOfCostsAwarded() : clsQX3SectionRecord("detailsofcostsawarded") {}
};

} // namespace qx3
