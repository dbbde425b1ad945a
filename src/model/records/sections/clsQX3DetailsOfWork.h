#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

// Every stored property: its form, accessor name and element, in template order.
#define QX3_DETAILSOFWORK_PROPERTIES(X)                   \
    X(TEXT, DetailsOfCase, "detailsofcase")               \
    X(TEXT, DetailsOfEnhancement, "detailsofenhancement")

namespace qx3 {

// The claim section `detailsofwork`. The narrative of the work claimed and of any enhanced rate
// sought. The section also holds `familyproceedings`, which nothing reads; the template keeps it in
// every file.
class clsQX3DetailsOfWork : public clsQX3SectionRecord {
public:
    clsQX3DetailsOfWork() : clsQX3SectionRecord("detailsofwork") {}

    QX3_DETAILSOFWORK_PROPERTIES(QX3_PROPERTY)
    QX3_SECTION_PROPERTIES(clsQX3DetailsOfWork, QX3_DETAILSOFWORK_PROPERTIES)
};

} // namespace qx3
