#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

// Every stored property: its form, accessor name and element, in template order.
#define QX3_OUTCOMEOFCASE_PROPERTIES(X)                               \
    X(TEXT, IssueOfProceedingsDate, "issueofproceedingsdate")         \
    X(TEXT, EmergencyCertificateDate, "emergencycertificatedate")     \
    X(TEXT, SubstantiveCertificateDate, "substantivecertificatedate") \
    X(COUNT, StageOfCaseEnd, "stageofcaseend")                        \
    X(COUNT, HowDidCaseEnd, "howdidcaseend")                          \
    X(COUNT, Result, "result")                                        \
    X(COUNT, ADRProposed, "adrproposed")                              \
    X(COUNT, PublicBenefitsAchieved, "publicbenefitsachieved")        \
    X(TEXT, DateOfFinalOrder, "dateoffinalorder")                     \
    X(FLAG, Costs, "costs")                                           \
    X(FLAG, Damages, "damages")                                       \
    X(FLAG, Property, "property")                                     \
    X(FLAG, WastedCostsOrderYes, "wastedcostsorderyes")               \
    X(FLAG, WastedCostsOrderNo, "wastedcostsorderno")

namespace qx3 {

// The claim section `outcomeofcase`. The outcome of the case. The five answers are positions in the
// option lists of mdOutcomesCollections.h, stored and returned as they are whether or not their
// list has them. Amounts and dates are text, kept exactly as entered.
class clsQX3OutcomeOfCase : public clsQX3SectionRecord {
public:
    clsQX3OutcomeOfCase() : clsQX3SectionRecord("outcomeofcase") {}

    QX3_OUTCOMEOFCASE_PROPERTIES(QX3_PROPERTY)
    QX3_SECTION_PROPERTIES(clsQX3OutcomeOfCase, QX3_OUTCOMEOFCASE_PROPERTIES)
};

} // namespace qx3
