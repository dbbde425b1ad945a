#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `outcomeofcase`. The outcome of the case. The five answers are positions in the
// option lists of mdOutcomesCollections.h, stored and returned as they are whether or not their
// list has them. Amounts and dates are text, kept exactly as entered.
class clsQX3OutcomeOfCase : public clsQX3SectionRecord {
public:
    clsQX3OutcomeOfCase() : clsQX3SectionRecord("outcomeofcase") {}

    QX3_TEXT_PROPERTY(IssueOfProceedingsDate, "issueofproceedingsdate")
    QX3_TEXT_PROPERTY(EmergencyCertificateDate, "emergencycertificatedate")
    QX3_TEXT_PROPERTY(SubstantiveCertificateDate, "substantivecertificatedate")
    QX3_COUNT_PROPERTY(StageOfCaseEnd, "stageofcaseend")
    QX3_COUNT_PROPERTY(HowDidCaseEnd, "howdidcaseend")
    QX3_COUNT_PROPERTY(Result, "result")
    QX3_COUNT_PROPERTY(ADRProposed, "adrproposed")
    QX3_COUNT_PROPERTY(PublicBenefitsAchieved, "publicbenefitsachieved")
    QX3_TEXT_PROPERTY(DateOfFinalOrder, "dateoffinalorder")
    QX3_FLAG_PROPERTY(Costs, "costs")
    QX3_FLAG_PROPERTY(Damages, "damages")
    QX3_FLAG_PROPERTY(Property, "property")
    QX3_FLAG_PROPERTY(WastedCostsOrderYes, "wastedcostsorderyes")
    QX3_FLAG_PROPERTY(WastedCostsOrderNo, "wastedcostsorderno")
};

} // namespace qx3
