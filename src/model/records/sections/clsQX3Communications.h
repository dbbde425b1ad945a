#pragma once
#include "RecordProperties.h"
#include "clsQX3Record.h"

namespace qx3 {

// The claim section `communications`. For each communication type, whether it is enhanced and the
// `UniqueID` of the enhancement item chosen ("" when it is not).
class clsQX3Communications : public clsQX3SectionRecord {
public:
    clsQX3Communications() : clsQX3SectionRecord("communications") {}

    QX3_FLAG_PROPERTY(EnhanceLettersOut, "enhancelettersout")
    QX3_TEXT_PROPERTY(LettersOutEnhancementUniqueID, "lettersoutenhancementuniqueid")
    QX3_FLAG_PROPERTY(EnhanceLettersIn, "enhancelettersin")
    QX3_TEXT_PROPERTY(LettersInEnhancementUniqueID, "lettersinenhancementuniqueid")
    QX3_FLAG_PROPERTY(EnhanceCalls, "enhancecalls")
    QX3_TEXT_PROPERTY(CallsEnhancementUniqueID, "callsenhancementuniqueid")
};

} // namespace qx3
