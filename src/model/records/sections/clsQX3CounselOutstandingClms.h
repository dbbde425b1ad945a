#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `counseloutstandingclaims`. Whether counsel's outstanding claims have all been
// paid. The section `counselunderfgf` has children of the same names; it belongs to no record and
// is left alone.
class clsQX3CounselOutstandingClms : public clsQX3SectionRecord {
public:
    clsQX3CounselOutstandingClms() : clsQX3SectionRecord("counseloutstandingclaims") {}

    QX3_FLAG_PROPERTY(OutstandingClaimsYes, "outstandingclaimsyes")
    QX3_FLAG_PROPERTY(OutstandingClaimsNo, "outstandingclaimsno")
};

} // namespace qx3
