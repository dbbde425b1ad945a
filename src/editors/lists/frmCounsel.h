#pragma once
// The claim's counsel (barristers), in one orderable grid.
#include "ListWindow.h"

namespace qx3 {

class frmCounsel : public ListWindowBase {
public:
    frmCounsel();
};

} // namespace qx3
