#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `actualcostsincurred`. The actual costs incurred under the care and supervision
// and the private law schemes (the Claim1A form). The flags answering one question are independent
// here; the editor keeps at most one of a group ticked. `PrivateLawcourtFamilyProceeding` keeps its
// lower-case c. Amounts and dates are text, kept exactly as entered.
class clsQX3ActualCostsIncurred : public clsQX3SectionRecord {
public:
    clsQX3ActualCostsIncurred() : clsQX3SectionRecord("actualcostsincurred") {}

    QX3_TEXT_PROPERTY(CareAndSupervisionProfitCosts, "careandsupervisionprofitcosts")
    QX3_TEXT_PROPERTY(CareAndSupervisionProfitCostsVAT, "careandsupervisionprofitcostsvat")
    QX3_FLAG_PROPERTY(CareAndSupervisionMidlands, "careandsupervisionmidlands")
    QX3_FLAG_PROPERTY(CareAndSupervisionNorth, "careandsupervisionnorth")
    QX3_FLAG_PROPERTY(CareAndSupervisionSouth, "careandsupervisionsouth")
    QX3_FLAG_PROPERTY(CareAndSupervisionWales, "careandsupervisionwales")
    QX3_FLAG_PROPERTY(CareAndSupervisionAChild, "careandsupervisionachild")
    QX3_FLAG_PROPERTY(CareAndSupervisionAParent, "careandsupervisionaparent")
    QX3_FLAG_PROPERTY(CareAndSupervisionJoined, "careandsupervisionjoined")
    QX3_FLAG_PROPERTY(CareAndSupervisionActing1, "careandsupervisionacting1")
    QX3_FLAG_PROPERTY(CareAndSupervisionActing2OrMore, "careandsupervisionacting2ormore")
    QX3_FLAG_PROPERTY(CareAndSupervisionCourtHigh, "careandsupervisioncourthigh")
    QX3_FLAG_PROPERTY(CareAndSupervisionCourtCounty, "careandsupervisioncourtcounty")
    QX3_FLAG_PROPERTY(CareAndSupervisionCourtFamilyProceeding,
                      "careandsupervisioncourtfamilyproceeding")
    QX3_TEXT_PROPERTY(PrivateLawProfitCosts, "privatelawprofitcosts")
    QX3_TEXT_PROPERTY(PrivateLawProfitCostsVAT, "privatelawprofitcostsvat")
    QX3_FLAG_PROPERTY(PrivateLawLondon, "privatelawlondon")
    QX3_FLAG_PROPERTY(PrivateLawNonLondon, "privatelawnonlondon")
    QX3_FLAG_PROPERTY(PrivateLawPreviousClaimYes, "privatelawpreviousclaimyes")
    QX3_FLAG_PROPERTY(PrivateLawPreviousClaimNo, "privatelawpreviousclaimno")
    QX3_FLAG_PROPERTY(PrivateLawCourtHigh, "privatelawcourthigh")
    QX3_FLAG_PROPERTY(PrivateLawCourtCounty, "privatelawcourtcounty")
    QX3_FLAG_PROPERTY(PrivateLawcourtFamilyProceeding, "privatelawcourtfamilyproceeding")
    QX3_FLAG_PROPERTY(PrivateLawSettlementFeeYes, "privatelawsettlementfeeyes")
    QX3_FLAG_PROPERTY(PrivateLawSettlementFeeNo, "privatelawsettlementfeeno")
    QX3_FLAG_PROPERTY(PrivateLawLevel3, "privatelawlevel3")
    QX3_FLAG_PROPERTY(PrivateLawLevel4, "privatelawlevel4")
    QX3_FLAG_PROPERTY(PrivateLawEnforcement, "privatelawenforcement")
    QX3_TEXT_PROPERTY(PrivateLawWorkAtAllLevelsReasons, "privatelawworkatalllevelsreasons")
    QX3_FLAG_PROPERTY(ExceptionalCaseYes, "exceptionalcaseyes")
    QX3_FLAG_PROPERTY(ExceptionalCaseNo, "exceptionalcaseno")
    QX3_TEXT_PROPERTY(FixedFee, "fixedfee")
};

} // namespace qx3
