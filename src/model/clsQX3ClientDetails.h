#pragma once
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `clientdetails`.
class clsQX3ClientDetails : public clsQX3SectionRecord {
public:
    clsQX3ClientDetails() : clsQX3SectionRecord("clientdetails") {}
};

} // namespace qx3
