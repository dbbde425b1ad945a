#pragma once
// The claim's enhancements, in one orderable grid.
#include "ListWindow.h"

namespace qx3 {

class frmEnhancements : public ListWindowBase {
public:
    frmEnhancements();
};

} // namespace qx3
