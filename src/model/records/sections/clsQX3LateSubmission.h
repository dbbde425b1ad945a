#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

// Every stored property: its form, accessor name and element, in template order.
#define QX3_LATESUBMISSION_PROPERTIES(X) \
    X(TEXT, dDate, "ddate")              \
    X(TEXT, Explanation, "explanation")

namespace qx3 {

// The claim section `latesubmission`. The date and explanation of a late submission.
class clsQX3LateSubmission : public clsQX3SectionRecord {
public:
    clsQX3LateSubmission() : clsQX3SectionRecord("latesubmission") {}

    QX3_LATESUBMISSION_PROPERTIES(QX3_PROPERTY)
    QX3_SECTION_PROPERTIES(clsQX3LateSubmission, QX3_LATESUBMISSION_PROPERTIES)
};

} // namespace qx3
