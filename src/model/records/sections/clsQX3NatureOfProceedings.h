#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `natureofproceedings`. The nature of the proceedings (the Claim1A form).
// `otherpubiclawchildren` lacks the l of "public" in every stored file and stays so spelled.
// Amounts and dates are text, kept exactly as entered.
class clsQX3NatureOfProceedings : public clsQX3SectionRecord {
public:
    clsQX3NatureOfProceedings() : clsQX3SectionRecord("natureofproceedings") {}

    QX3_TEXT_PROPERTY(DetailsOfCase, "detailsofcase")
    QX3_FLAG_PROPERTY(CareAndSupervision, "careandsupervision")
    QX3_FLAG_PROPERTY(OtherPubicLawChildren, "otherpubiclawchildren")
    QX3_FLAG_PROPERTY(PrivateLawChildren, "privatelawchildren")
    QX3_FLAG_PROPERTY(Finance, "finance")
    QX3_FLAG_PROPERTY(DomesticAbuse, "domesticabuse")
    QX3_FLAG_PROPERTY(OtherProvidersYes, "otherprovidersyes")
    QX3_FLAG_PROPERTY(OtherProvidersNo, "otherprovidersno")
    QX3_FLAG_PROPERTY(ChangeOfSolicitorHalfFeeYes, "changeofsolicitorhalffeeyes")
    QX3_FLAG_PROPERTY(ChangeOfSolicitorHalfFeeNo, "changeofsolicitorhalffeeno")
};

} // namespace qx3
