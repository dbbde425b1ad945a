#pragma once
// Checks shared by the tables of stored properties (claim settings, list items): a sample value
// of each stored form, the stored text it must give, and a value's text as the grid shows it.
#include <cstdint>
#include <string>

#include "Codec.h"
#include "XmlDom.h"

namespace qx3::test {

enum class Form { Text, Flag, Count };

// Characters the codec must escape: a space, a colon and an e with an acute accent.
inline const std::string kSampleText = "a b:\xC3\xA9";
inline const std::string kSampleStored = "a+b%3A%E9";

struct SampleResult {
    Form form;
    std::string stored;
};

// Sets a sample of the getter's form through the setter and says what must be stored.
template <class Set> SampleResult SetSample(const std::string&, Set set) {
    set(kSampleText);
    return {Form::Text, kSampleStored};
}
template <class Set> SampleResult SetSample(bool current, Set set) {
    set(!current);
    return {Form::Flag, !current ? "True" : "False"};
}
template <class Set> SampleResult SetSample(std::int32_t, Set set) {
    set(-42);
    return {Form::Count, "-42"};
}

inline std::string AsText(const std::string& v) {
    return v;
}
inline std::string AsText(bool v) {
    return EncodeFlag(v);
}
inline std::string AsText(std::int32_t v) {
    return std::to_string(v);
}

inline std::string StoredText(const XmlElement& record, const char* element) {
    return ElementText(record.node.child(element));
}

} // namespace qx3::test
