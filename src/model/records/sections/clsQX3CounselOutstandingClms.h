#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

// Every stored property: its form, accessor name and element, in template order.
#define QX3_COUNSELOUTSTANDINGCLMS_PROPERTIES(X)          \
    X(FLAG, OutstandingClaimsYes, "outstandingclaimsyes") \
    X(FLAG, OutstandingClaimsNo, "outstandingclaimsno")

namespace qx3 {

// The claim section `counseloutstandingclaims`. Whether counsel's outstanding claims have all been
// paid. The section `counselunderfgf` has children of the same names; it belongs to no record and
// is left alone.
class clsQX3CounselOutstandingClms : public clsQX3SectionRecord {
public:
    clsQX3CounselOutstandingClms() : clsQX3SectionRecord("counseloutstandingclaims") {}

    QX3_COUNSELOUTSTANDINGCLMS_PROPERTIES(QX3_PROPERTY)
    QX3_SECTION_PROPERTIES(clsQX3CounselOutstandingClms, QX3_COUNSELOUTSTANDINGCLMS_PROPERTIES)
};

} // namespace qx3
