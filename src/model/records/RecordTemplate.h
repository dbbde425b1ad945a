#pragma once
// The embedded templates of records, parsed once per run: a record takes its defaults and its
// upgrade of older files from one of these.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "XmlDom.h"

namespace qx3 {

class RecordTemplate {
public:
    // An item template resource (type TOLVEXQX3XML) whose root is `elementName`.
    static const RecordTemplate& Item(std::string_view resourceName, std::string_view elementName);
    // The template an item class names by its kTemplateResource and kTemplateElement, looked up
    // once for each class.
    template <class ItemClass> static const RecordTemplate& ItemOf() {
        static const RecordTemplate& itemTemplate =
            Item(ItemClass::kTemplateResource, ItemClass::kTemplateElement);
        return itemTemplate;
    }
    // The element `sectionElement` of the claim template.
    static const RecordTemplate& Section(std::string_view sectionElement);
    // The claim template as a whole.
    static const RecordTemplate& Claim();

    RecordTemplate(const RecordTemplate&) = delete;
    RecordTemplate& operator=(const RecordTemplate&) = delete;

    // The template's serialised text ("" when there is no such template).
    const std::string& Text() const { return m_text; }
    // A deep copy of the template's root in a document of its own (empty without a template).
    XmlElement NewElement() const;
    // XMLGenerateNodes(element, Text()), with no parse: appends, in template order, a copy of
    // every template child that the element lacks.
    void MergeInto(pugi::xml_node element) const;

private:
    // Parses the text; a text that does not parse, or whose root is not `rootName`, gives an
    // empty template.
    RecordTemplate(std::string text, std::string_view rootName);
    static const RecordTemplate& Cached(std::string key, const std::function<std::string()>& text,
                                        std::string_view rootName);

    std::string m_text;
    pugi::xml_document m_doc;
    std::vector<const char*> m_childNames;
};

} // namespace qx3
