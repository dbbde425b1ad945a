#pragma once
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `latesubmission`.
class clsQX3LateSubmission : public clsQX3SectionRecord {
public:
    clsQX3LateSubmission() : clsQX3SectionRecord("latesubmission") {}
};

} // namespace qx3
