#pragma once
// Where the schedule of time and communications windows lead in the section chain, and File >
// Save from inside them: kept in one place, so that the program's shared navigation can take
// over.
#include <QString>

namespace qx3 {

// The key that Previous (next false) or Next (next true) of the window of this key leads to on
// a claim of the form type; empty when there is none, which leaves the window open.
QString SectionLinkTarget(const QString& key, bool next, const QString& formType);

// File > Save: the claim file written as the claim stands; the window stays open.
void SaveClaimFromSectionWindow();

} // namespace qx3
