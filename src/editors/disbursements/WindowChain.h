#pragma once
// Where the windows of this family lead in the section chain, and File > Save from inside them.
// Kept in one place so that the program's shared navigation table can take over.
#include <QString>

namespace qx3 {

// The key Previous (next false) or Next (next true) of the window of this key leads to on a
// claim of the form type; empty when there is none, which leaves the window open.
QString ChainTarget(const QString& key, bool next, const QString& formType);

// File > Save: the claim file written as the claim stands; the window stays open.
void SaveClaimFileFromWindow();

} // namespace qx3
