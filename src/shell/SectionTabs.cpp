/*
 * Supplies the captions of the main window's two tab rows as fixed lists: four section groups,
 * then for each group the sections of a Claim1 or Claim1A form.
 */
#include "SectionTabs.h"

namespace qx3 {

QStringList SectionGroups() {
    return {"Form Options", "Pre-Bill Sections", "Bill", "Post-Bill Sections"};
}

// Group 1 is checked before the form type, so Form Options come for any form type; any other form
// type, or a group outside 2 to 4, gives an empty list. The two forms differ in content and order,
// e.g. Claim1A's Bill group puts Disbursements second and adds Family Advocacy Scheme.
QStringList SubSectionKeys(int group, const std::string& formType) {
    if (group == 1)
        return {"Form Setup", "Fee Earners / Rates", "Counsel", "Enhancements"};
    const bool claim1 = formType == "Claim1";
    if (!claim1 && formType != "Claim1A")
        return {};
    switch (group) {
    case 2:
        if (claim1)
            return {"Client Details",   "Solicitor Details", "Previous Advice",
                    "Case Information", "Outcome of Case",   "Late Submission"};
        return {"Client Details",  "Solicitor Details",     "Previous Advice",
                "Outcome of Case", "Nature of Proceedings", "Actual Costs"};
    case 3:
        if (claim1)
            return {"Counsel Outstanding Claims", "Details of Work", "Schedule of Time",
                    "Disbursements", "Communications"};
        return {"Counsel Outstanding Claims", "Disbursements",    "Family Advocacy Scheme",
                "Details of Work",            "Schedule of Time", "Communications"};
    case 4:
        if (claim1)
            return {"Details of Costs Awarded", "Details of Monies Awarded", "Debtor's Details"};
        return {"Details of Costs Awarded", "Debtor's Details"};
    default:
        return {};
    }
}

} // namespace qx3
