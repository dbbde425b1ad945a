#pragma once
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `previousadvice`.
class clsQX3PreviousAdvice : public clsQX3SectionRecord {
public:
    clsQX3PreviousAdvice() : clsQX3SectionRecord("previousadvice") {}
};

} // namespace qx3
