/*
 * Declares the claim section record for actual costs incurred, with one property per child
 * element. A single list macro names each property's form, accessor and element. It is expanded
 * twice: through QX3_PROPERTY for the accessors and through QX3_SECTION_PROPERTIES for the
 * section's property set. Both expansions come from that one list, so a property added, renamed or
 * removed there changes both together. Each list line but the last ends in a backslash. An entry
 * added after FixedFee needs a backslash put on the line before it, or the macro ends early.
 */
#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

// Every stored property: its form, accessor name and element, in template order.
#define QX3_ACTUALCOSTSINCURRED_PROPERTIES(X)                                                   \
    X(TEXT, CareAndSupervisionProfitCosts, "careandsupervisionprofitcosts")                     \
    X(TEXT, CareAndSupervisionProfitCostsVAT, "careandsupervisionprofitcostsvat")               \
    X(FLAG, CareAndSupervisionMidlands, "careandsupervisionmidlands")                           \
    X(FLAG, CareAndSupervisionNorth, "careandsupervisionnorth")                                 \
    X(FLAG, CareAndSupervisionSouth, "careandsupervisionsouth")                                 \
    X(FLAG, CareAndSupervisionWales, "careandsupervisionwales")                                 \
    X(FLAG, CareAndSupervisionAChild, "careandsupervisionachild")                               \
    X(FLAG, CareAndSupervisionAParent, "careandsupervisionaparent")                             \
    X(FLAG, CareAndSupervisionJoined, "careandsupervisionjoined")                               \
    X(FLAG, CareAndSupervisionActing1, "careandsupervisionacting1")                             \
    X(FLAG, CareAndSupervisionActing2OrMore, "careandsupervisionacting2ormore")                 \
    X(FLAG, CareAndSupervisionCourtHigh, "careandsupervisioncourthigh")                         \
    X(FLAG, CareAndSupervisionCourtCounty, "careandsupervisioncourtcounty")                     \
    X(FLAG, CareAndSupervisionCourtFamilyProceeding, "careandsupervisioncourtfamilyproceeding") \
    X(TEXT, PrivateLawProfitCosts, "privatelawprofitcosts")                                     \
    X(TEXT, PrivateLawProfitCostsVAT, "privatelawprofitcostsvat")                               \
    X(FLAG, PrivateLawLondon, "privatelawlondon")                                               \
    X(FLAG, PrivateLawNonLondon, "privatelawnonlondon")                                         \
    X(FLAG, PrivateLawPreviousClaimYes, "privatelawpreviousclaimyes")                           \
    X(FLAG, PrivateLawPreviousClaimNo, "privatelawpreviousclaimno")                             \
    X(FLAG, PrivateLawCourtHigh, "privatelawcourthigh")                                         \
    X(FLAG, PrivateLawCourtCounty, "privatelawcourtcounty")                                     \
    X(FLAG, PrivateLawcourtFamilyProceeding, "privatelawcourtfamilyproceeding")                 \
    X(FLAG, PrivateLawSettlementFeeYes, "privatelawsettlementfeeyes")                           \
    X(FLAG, PrivateLawSettlementFeeNo, "privatelawsettlementfeeno")                             \
    X(FLAG, PrivateLawLevel3, "privatelawlevel3")                                               \
    X(FLAG, PrivateLawLevel4, "privatelawlevel4")                                               \
    X(FLAG, PrivateLawEnforcement, "privatelawenforcement")                                     \
    X(TEXT, PrivateLawWorkAtAllLevelsReasons, "privatelawworkatalllevelsreasons")               \
    X(FLAG, ExceptionalCaseYes, "exceptionalcaseyes")                                           \
    X(FLAG, ExceptionalCaseNo, "exceptionalcaseno")                                             \
    X(TEXT, FixedFee, "fixedfee")

namespace qx3 {

// The claim section `actualcostsincurred`. The actual costs incurred under the care and supervision
// and the private law schemes (the Claim1A form). The flags answering one question are independent
// here; the editor keeps at most one of a group ticked. `PrivateLawcourtFamilyProceeding` keeps its
// lower-case c. Amounts and dates are text, kept exactly as entered.
class clsQX3ActualCostsIncurred : public clsQX3SectionRecord {
public:
    // The record is built on the element name actualcostsincurred and sets no other state of its
    // own.
    clsQX3ActualCostsIncurred() : clsQX3SectionRecord("actualcostsincurred") {}

    // Each X entry in the list becomes one QX3_PROPERTY(form, name, element) use here.
    QX3_ACTUALCOSTSINCURRED_PROPERTIES(QX3_PROPERTY)
    QX3_SECTION_PROPERTIES(clsQX3ActualCostsIncurred, QX3_ACTUALCOSTSINCURRED_PROPERTIES)
};

} // namespace qx3
