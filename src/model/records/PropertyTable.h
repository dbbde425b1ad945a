#pragma once
// Properties of a list item read by name, as the list grid reads them: one table per item class
// from property name to getter, names matched without regard to letter case. Stored and
// computed members share the table.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Codec.h"

namespace qx3 {

template <class T> class PropertyRow {
public:
    using Getter = std::function<std::string(const T&)>;

    PropertyRow(std::string_view name, Getter get) : m_name(name), m_get(std::move(get)) {}
    // The stored forms, converted to text the way the grid shows them.
    PropertyRow(std::string_view name, std::string (T::*get)() const)
        : m_name(name), m_get([get](const T& item) { return (item.*get)(); }) {}
    PropertyRow(std::string_view name, bool (T::*get)() const)
        : m_name(name), m_get([get](const T& item) { return EncodeFlag((item.*get)()); }) {}
    PropertyRow(std::string_view name, std::int32_t (T::*get)() const)
        : m_name(name), m_get([get](const T& item) { return std::to_string((item.*get)()); }) {}

    std::string_view Name() const { return m_name; }
    std::string Read(const T& item) const { return m_get(item); }

private:
    std::string m_name; // owned: a row never points into a caller's text
    Getter m_get;
};

template <class T> class PropertyTable {
public:
    PropertyTable(std::initializer_list<PropertyRow<T>> rows) : m_rows(rows) {}

    std::optional<std::string> Read(const T& item, std::string_view name) const {
        for (const auto& row : m_rows)
            if (EqualsIgnoringCase(row.Name(), name))
                return row.Read(item);
        return std::nullopt;
    }
    const std::vector<PropertyRow<T>>& Rows() const { return m_rows; }

private:
    std::vector<PropertyRow<T>> m_rows;
};

} // namespace qx3
