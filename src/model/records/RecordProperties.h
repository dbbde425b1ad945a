#pragma once
// Accessor pairs of a record's stored values, one line per property, inside a class derived from
// clsQX3Record. The element name is spelled out beside the property because stored files rely on
// it exactly, odd spellings included.
#include <cstdint>
#include <string>
#include <string_view>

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
