#pragma once
// The main window's two rows of tabs: the section groups, and the sections of a group by the
// claim's form type. Each tab's key is its caption.
#include <QStringList>

#include <string>

namespace qx3 {

// "Form Options", "Pre-Bill Sections", "Bill", "Post-Bill Sections".
QStringList SectionGroups();

// The sections of group 1 to 4 for the form type ("Claim1" or "Claim1A"). Form Options are the
// same for every form type; other form types have no sections in the other groups.
QStringList SubSectionKeys(int group, const std::string& formType);

} // namespace qx3
