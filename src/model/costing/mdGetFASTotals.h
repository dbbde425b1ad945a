#pragma once
// Totals of the claim's Family Advocacy Scheme items, over the items in collection order; not
// rounded to pence (a bolt-on can carry four places).
#include "Money.h"

namespace qx3 {

class clsQX3Form;

// The sum of the items' Total.
Money GetFASTotal(const clsQX3Form& claim);
// The sum of the items' VATForFAS. An empty VATForFAS is first set to "0" in the claim, which
// changes the claim; a value that is not a number counts as 0 and is left as it is.
Money GetFASVATTotal(clsQX3Form& claim);

} // namespace qx3
