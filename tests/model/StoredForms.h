#pragma once
// Checks shared by the tables of stored properties (claim settings, list items): a sample value
// of each stored form, the stored text it must give, and a value's text as the grid shows it.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Codec.h"
#include "XmlDom.h"

namespace qx3::test {

enum class Form { Text, Flag, Count };

// Characters the codec must escape: a space, a colon and an e with an acute accent.
inline const std::string kSampleText = "a b:\xC3\xA9";
inline const std::string kSampleStored = "a+b%3A%E9";

// A text as typed and the stored text it must give.
struct TypedText {
    friend std::ostream& operator<<(std::ostream& o, const TypedText& c) {
        return o << '"' << c.text << '"';
    }
    std::string text;
    std::string stored;
};

// Characters of the code page, characters beyond it, and a typed reference that must come back
// as typed rather than as the character it names.
inline const std::vector<TypedText> kTextsOfEveryScript = {
    {"\u00A312", "%A312"},
    {"\u20AC", "%80"},
    {"caf\u00E9", "caf%E9"},
    {"Wroc\u0142aw", "Wroc&#x142;aw"},
    {"Constan\u021Ba", "Constan&#x21B;a"},
    {"\u0391\u03B8\u03AE\u03BD\u03B1", "&#x391;&#x3B8;&#x3AE;&#x3BD;&#x3B1;"},
    {"\u5317\u4EAC", "&#x5317;&#x4EAC;"},
    {"ok \U0001F600", "ok+&#x1F600;"},
    {"&#x142;", "%26%23x142%3B"},
    {"\u0141\u00F3d\u017A claim.qx3", "&#x141;%F3d&#x17A;+claim%2Eqx3"},
};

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
