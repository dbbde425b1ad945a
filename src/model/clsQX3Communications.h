#pragma once
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `communications`.
class clsQX3Communications : public clsQX3SectionRecord {
public:
    clsQX3Communications() : clsQX3SectionRecord("communications") {}
};

} // namespace qx3
