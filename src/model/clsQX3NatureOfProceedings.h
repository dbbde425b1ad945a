#pragma once
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `natureofproceedings`.
class clsQX3NatureOfProceedings : public clsQX3SectionRecord {
public:
    clsQX3NatureOfProceedings() : clsQX3SectionRecord("natureofproceedings") {}
};

} // namespace qx3
