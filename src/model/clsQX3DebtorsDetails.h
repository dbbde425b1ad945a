#pragma once
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `debtorsdetails`.
class clsQX3DebtorsDetails : public clsQX3SectionRecord {
public:
    clsQX3DebtorsDetails() : clsQX3SectionRecord("debtorsdetails") {}
};

} // namespace qx3
