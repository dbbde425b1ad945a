#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `detailsofwork`. The narrative of the work claimed and of any enhanced rate
// sought. The section also holds `familyproceedings`, which nothing reads; the template keeps it in
// every file.
class clsQX3DetailsOfWork : public clsQX3SectionRecord {
public:
    clsQX3DetailsOfWork() : clsQX3SectionRecord("detailsofwork") {}

    QX3_TEXT_PROPERTY(DetailsOfCase, "detailsofcase")
    QX3_TEXT_PROPERTY(DetailsOfEnhancement, "detailsofenhancement")
};

} // namespace qx3
