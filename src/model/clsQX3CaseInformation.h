#pragma once
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `caseinformation`.
class clsQX3CaseInformation : public clsQX3SectionRecord {
public:
    clsQX3CaseInformation() : clsQX3SectionRecord("caseinformation") {}
};

} // namespace qx3
