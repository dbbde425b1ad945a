#pragma once
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `counseloutstandingclaims`.
class clsQX3CounselOutstandingClms : public clsQX3SectionRecord {
public:
    clsQX3CounselOutstandingClms() : clsQX3SectionRecord("counseloutstandingclaims") {}
};

} // namespace qx3
