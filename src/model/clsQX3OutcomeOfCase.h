#pragma once
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `outcomeofcase`.
class clsQX3OutcomeOfCase : public clsQX3SectionRecord {
public:
    clsQX3OutcomeOfCase() : clsQX3SectionRecord("outcomeofcase") {}
};

} // namespace qx3
