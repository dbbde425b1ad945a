#pragma once
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `detailsofwork`.
class clsQX3DetailsOfWork : public clsQX3SectionRecord {
public:
    clsQX3DetailsOfWork() : clsQX3SectionRecord("detailsofwork") {}
};

} // namespace qx3
