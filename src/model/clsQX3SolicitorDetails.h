#pragma once
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `solicitordetails`.
class clsQX3SolicitorDetails : public clsQX3SectionRecord {
public:
    clsQX3SolicitorDetails() : clsQX3SectionRecord("solicitordetails") {}
};

} // namespace qx3
