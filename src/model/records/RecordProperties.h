#pragma once
// Accessor pairs of a record's stored values, one line per property, inside a class derived from
// clsQX3Record. The element name is spelled out beside the property because stored files rely on
// it exactly, odd spellings included.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text form: UTF-8 at the API, URL-encoded in the element.
#define QX3_TEXT_PROPERTY(Name, element)                                                           \
    std::string Name() const {                                                                     \
        return GetText(element);                                                                   \
    }                                                                                              \
    void Set##Name(std::string_view sVal) {                                                        \
        SetText(element, sVal);                                                                    \
    }

// Flag form: "True" / "False".
#define QX3_FLAG_PROPERTY(Name, element)                                                           \
    bool Name() const {                                                                            \
        return GetFlag(element);                                                                   \
    }                                                                                              \
    void Set##Name(bool bVal) {                                                                    \
        SetFlag(element, bVal);                                                                    \
    }

// Count form: a decimal whole number.
#define QX3_COUNT_PROPERTY(Name, element)                                                          \
    std::int32_t Name() const {                                                                    \
        return GetCount(element);                                                                  \
    }                                                                                              \
    void Set##Name(std::int32_t lVal) {                                                            \
        SetCount(element, lVal);                                                                   \
    }

// One entry of a section's property list, X(form, Name, element), as accessors.
#define QX3_PROPERTY(form, Name, element) QX3_##form##_PROPERTY(Name, element)

// One entry of a section's property list as a row of its table.
#define QX3_PROPERTY_ROW(form, Name, element)                                                      \
    ::qx3::SectionPropertyRow<Self>{#Name, element, &Self::Name, &Self::Set##Name},

// A section's table of its stored properties, in the order of its list: built from the same
// list that declares the accessors, so the two cannot disagree.
#define QX3_SECTION_PROPERTIES(Class, LIST)                                                        \
    static const std::vector<::qx3::SectionPropertyRow<Class>>& Properties() {                     \
        using Self = Class;                                                                        \
        static const std::vector<::qx3::SectionPropertyRow<Class>> rows{LIST(QX3_PROPERTY_ROW)};   \
        return rows;                                                                               \
    }

namespace qx3 {

// A stored property of a section record R: its accessor name, its element and the accessors of
// its form (the other forms' stay null).
template <class R> struct SectionPropertyRow {
    enum class Form { Text, Flag, Count };

    SectionPropertyRow(const char* n, const char* e, std::string (R::*get)() const,
                       void (R::*set)(std::string_view))
        : name(n), element(e), form(Form::Text), getText(get), setText(set) {}
    SectionPropertyRow(const char* n, const char* e, bool (R::*get)() const, void (R::*set)(bool))
        : name(n), element(e), form(Form::Flag), getFlag(get), setFlag(set) {}
    SectionPropertyRow(const char* n, const char* e, std::int32_t (R::*get)() const,
                       void (R::*set)(std::int32_t))
        : name(n), element(e), form(Form::Count), getCount(get), setCount(set) {}

    const char* name; // string literals: nothing to dangle
    const char* element;
    Form form;
    std::string (R::*getText)() const = nullptr;
    void (R::*setText)(std::string_view) = nullptr;
    bool (R::*getFlag)() const = nullptr;
    void (R::*setFlag)(bool) = nullptr;
    std::int32_t (R::*getCount)() const = nullptr;
    void (R::*setCount)(std::int32_t) = nullptr;
};

} // namespace qx3
