#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `latesubmission`. The date and explanation of a late submission.
class clsQX3LateSubmission : public clsQX3SectionRecord {
public:
    clsQX3LateSubmission() : clsQX3SectionRecord("latesubmission") {}

    QX3_TEXT_PROPERTY(dDate, "ddate")
    QX3_TEXT_PROPERTY(Explanation, "explanation")
};

} // namespace qx3
