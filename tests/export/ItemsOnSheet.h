#pragma once
// The additional-information items as written on a sheet, read back, and the sheet without
// them, so that its tags can be read against its template.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "DocxReader.h"

namespace qx3::test {

// The em dashes of a rule, "\t" and em dashes only as a paragraph's text; 0 for other text.
inline size_t RuleLength(const std::string& text) {
    const std::string dash = "\xE2\x80\x94";
    if (text.size() < 1 + dash.size() || text[0] != '\t' || (text.size() - 1) % dash.size() != 0)
        return 0;
    for (size_t i = 1; i < text.size(); i += dash.size())
        if (text.compare(i, dash.size(), dash) != 0)
            return 0;
    return (text.size() - 1) / dash.size();
}

// A description written as a list of `lines` short lines, told apart by their tag and number:
// it prints as those lines on any sheet.
inline std::string ShortLines(int lines, char tag = 'w') {
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += (i ? "\r\n" : "") + std::string(1, tag) + std::to_string(1000 + i);
    return text;
}

struct WrittenItem {
    std::string number;
    std::vector<std::string> lines;
    bool ruled = false;
    size_t ruleLength = 0; // its rule's em dashes
    bool operator==(const WrittenItem&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const WrittenItem& item) {
    return os << item.number << " (" << item.lines.size() << " lines"
              << (item.ruled ? ", ruled" : "") << ")";
}

// The items written on a sheet, read from the paragraphs after the line the items go under: a
// first line "\t<number>\t<text>", further lines "\t\t<text>", then the rule, "\t" and em
// dashes.
inline std::vector<WrittenItem> ItemsOn(const docx::SheetContent& sheet, size_t linesDown,
                                        size_t* paragraphs = nullptr) {
    std::vector<WrittenItem> items;
    size_t i = linesDown + 1;
    for (; i < sheet.blocks.size(); ++i) {
        if (sheet.blocks[i].isTable)
            break;
        const std::string& text = sheet.blocks[i].paragraph.text;
        if (RuleLength(text) > 0 && !items.empty() && !items.back().ruled) {
            items.back().ruled = true;
            items.back().ruleLength = RuleLength(text);
        } else if (text.rfind("\t\t", 0) == 0 && !items.empty() && !items.back().ruled) {
            items.back().lines.push_back(text.substr(2));
        } else if (text.rfind("\t", 0) == 0) {
            const size_t tab = text.find('\t', 1);
            items.push_back({text.substr(1, tab - 1), {text.substr(tab + 1)}, false});
        } else {
            break;
        }
    }
    if (paragraphs != nullptr)
        *paragraphs = i - (linesDown + 1);
    return items;
}

// The sheet as it would be without the items: the paragraphs they added taken out.
inline docx::SheetContent WithoutItems(docx::SheetContent sheet, size_t linesDown) {
    size_t paragraphs = 0;
    ItemsOn(sheet, linesDown, &paragraphs);
    const auto from = sheet.blocks.begin() + static_cast<long>(linesDown + 1);
    sheet.blocks.erase(from, from + static_cast<long>(paragraphs));
    return sheet;
}

} // namespace qx3::test
