#pragma once
// The record pattern shared by every section record and list item: a thin wrapper over one
// element whose properties read and write the element's children at the moment of each call.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "XmlDom.h"

namespace qx3 {

class clsQX3Form;
class RecordTemplate;

// How a record reaches the rest of its claim. The claim clears it when it goes, so a record that
// outlives its claim finds no claim instead of a dangling one.
struct ClaimLink {
    clsQX3Form* claim = nullptr;
    // Counts every change through the claim's records and lists, so an index or a collection
    // derived from stored values knows when it must be rebuilt.
    std::uint64_t changes = 0;
};

class clsQX3Record {
public:
    virtual ~clsQX3Record() = default;
    clsQX3Record(const clsQX3Record&) = delete;
    clsQX3Record& operator=(const clsQX3Record&) = delete;

    // The serialised text of the wrapped element ("" when nothing is wrapped).
    std::string XMLOutput() const { return XmlSerialize(m_element.node); }
    const XmlElement& XMLNode() const { return m_element; }
    // Wraps the element and completes it from the record's template. An empty handle wraps
    // nothing and merges nothing.
    void SetXMLNode(XmlElement nNode);

    // The claim this record belongs to; nullptr for a new item not yet added, a deleted or
    // re-rendered one, or once the claim is gone.
    clsQX3Form* OwnerClaim() const { return m_link ? m_link->claim : nullptr; }
    void SetClaimLink(std::shared_ptr<ClaimLink> link) { m_link = std::move(link); }

protected:
    explicit clsQX3Record(const RecordTemplate& recordTemplate) : m_template(&recordTemplate) {}

    // Stored forms. A get of a child that is missing reads "", false or 0; a set of one that is
    // missing appends it, so a value is never silently dropped.
    std::string GetText(std::string_view element) const;
    void SetText(std::string_view element, std::string_view sVal);
    bool GetFlag(std::string_view element) const;
    void SetFlag(std::string_view element, bool bVal);
    std::int32_t GetCount(std::string_view element) const;
    void SetCount(std::string_view element, std::int32_t lVal);
    // The raw stored text of a child, undecoded.
    std::string GetRaw(std::string_view element) const;
    void SetRaw(std::string_view element, std::string_view stored);

    const RecordTemplate* m_template;
    XmlElement m_element;
    std::shared_ptr<ClaimLink> m_link;

private:
    void NoteChange() {
        if (m_link)
            ++m_link->changes;
    }
};

// A claim section: its template is its own element inside the claim template.
class clsQX3SectionRecord : public clsQX3Record {
protected:
    explicit clsQX3SectionRecord(std::string_view sectionElement);
};

// A list item: its template is an item resource. A new item wraps that template's root, copied
// into a document of its own, so it carries every default at once; an item made over an element
// of a claim wraps that element, completed from the template.
class clsQX3ListItem : public clsQX3Record {
public:
    // The 1-based position in the claim's in-memory list; never stored.
    std::int32_t Index() const { return m_index; }
    void SetIndex(std::int32_t lVal) { m_index = lVal; }

    std::int32_t OrderID() const { return GetCount("orderid"); }
    void SetOrderID(std::int32_t lVal) { SetCount("orderid", lVal); }

    // A property by its name, matched without regard to letter case, as text: flags "True" or
    // "False", counts in decimal, texts decoded. Nothing for a name the item lacks.
    virtual std::optional<std::string> PropertyByName(std::string_view name) const = 0;

protected:
    clsQX3ListItem(const RecordTemplate& itemTemplate, XmlElement nNode);

private:
    std::int32_t m_index = 0;
};

// A list item that other items refer to by its unique id.
class clsQX3ReferencedItem : public clsQX3ListItem {
public:
    std::string UniqueID() const { return GetText("uniqueid"); }
    void SetUniqueID(std::string_view sVal) { SetText("uniqueid", sVal); }

protected:
    using clsQX3ListItem::clsQX3ListItem;
};

} // namespace qx3
