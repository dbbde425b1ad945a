#pragma once
#include "PropertyTable.h"
#include "clsQX3Record.h"

namespace qx3 {

// A fee earner: initials, the unique id of the group, and the counts of calls and letters for
// the whole claim. Element `feeearner`, template `xmlQX3FeeEarner`.
class clsQX3FeeEarner : public clsQX3ReferencedItem {
public:
    explicit clsQX3FeeEarner(XmlElement nNode = {});

    std::string Reference() const { return GetText("reference"); }
    void SetReference(std::string_view sVal) { SetText("reference", sVal); }
    std::string GroupUniqueID() const { return GetText("groupuniqueid"); }
    void SetGroupUniqueID(std::string_view sVal) { SetText("groupuniqueid", sVal); }
    std::int32_t Calls() const { return GetCount("calls"); }
    void SetCalls(std::int32_t lVal) { SetCount("calls", lVal); }
    std::int32_t LettersIn() const { return GetCount("lettersin"); }
    void SetLettersIn(std::int32_t lVal) { SetCount("lettersin", lVal); }
    std::int32_t LettersOut() const { return GetCount("lettersout"); }
    void SetLettersOut(std::int32_t lVal) { SetCount("lettersout", lVal); }

    static const PropertyTable<clsQX3FeeEarner>& Properties();
    std::optional<std::string> PropertyByName(std::string_view name) const override {
        return Properties().Read(*this, name);
    }
};

} // namespace qx3
