#pragma once
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `actualcostsincurred`.
class clsQX3ActualCostsIncurred : public clsQX3SectionRecord {
public:
    clsQX3ActualCostsIncurred() : clsQX3SectionRecord("actualcostsincurred") {}
};

} // namespace qx3
