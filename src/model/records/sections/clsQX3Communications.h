#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

// Every stored property: its form, accessor name and element, in template order.
#define QX3_COMMUNICATIONS_PROPERTIES(X)                                    \
    X(FLAG, EnhanceLettersOut, "enhancelettersout")                         \
    X(TEXT, LettersOutEnhancementUniqueID, "lettersoutenhancementuniqueid") \
    X(FLAG, EnhanceLettersIn, "enhancelettersin")                           \
    X(TEXT, LettersInEnhancementUniqueID, "lettersinenhancementuniqueid")   \
    X(FLAG, EnhanceCalls, "enhancecalls")                                   \
    X(TEXT, CallsEnhancementUniqueID, "callsenhancementuniqueid")

namespace qx3 {

// The claim section `communications`. For each communication type, whether it is enhanced and the
// `UniqueID` of the enhancement item chosen ("" when it is not).
class clsQX3Communications : public clsQX3SectionRecord {
public:
    clsQX3Communications() : clsQX3SectionRecord("communications") {}

    QX3_COMMUNICATIONS_PROPERTIES(QX3_PROPERTY)
    QX3_SECTION_PROPERTIES(clsQX3Communications, QX3_COMMUNICATIONS_PROPERTIES)
};

} // namespace qx3
