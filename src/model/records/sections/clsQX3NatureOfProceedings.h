#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

// Every stored property: its form, accessor name and element, in template order.
#define QX3_NATUREOFPROCEEDINGS_PROPERTIES(X)                           \
    X(TEXT, DetailsOfCase, "detailsofcase")                             \
    X(FLAG, CareAndSupervision, "careandsupervision")                   \
    X(FLAG, OtherPubicLawChildren, "otherpubiclawchildren")             \
    X(FLAG, PrivateLawChildren, "privatelawchildren")                   \
    X(FLAG, Finance, "finance")                                         \
    X(FLAG, DomesticAbuse, "domesticabuse")                             \
    X(FLAG, OtherProvidersYes, "otherprovidersyes")                     \
    X(FLAG, OtherProvidersNo, "otherprovidersno")                       \
    X(FLAG, ChangeOfSolicitorHalfFeeYes, "changeofsolicitorhalffeeyes") \
    X(FLAG, ChangeOfSolicitorHalfFeeNo, "changeofsolicitorhalffeeno")

namespace qx3 {

// The claim section `natureofproceedings`. The nature of the proceedings (the Claim1A form).
// `otherpubiclawchildren` lacks the l of "public" in every stored file and stays so spelled.
// Amounts and dates are text, kept exactly as entered.
class clsQX3NatureOfProceedings : public clsQX3SectionRecord {
public:
    clsQX3NatureOfProceedings() : clsQX3SectionRecord("natureofproceedings") {}

    QX3_NATUREOFPROCEEDINGS_PROPERTIES(QX3_PROPERTY)
    QX3_SECTION_PROPERTIES(clsQX3NatureOfProceedings, QX3_NATUREOFPROCEEDINGS_PROPERTIES)
};

} // namespace qx3
