#pragma once
// What a document holds, read back for checking: its sheets (sections) with their page setup,
// and in each the paragraphs and tables with their texts. A manual line break reads as "\n",
// a page break as "\f", a tab as "\t", a symbol character (w:sym) as one character: the tick
// boxes of Wingdings as U+2611 (ticked) and U+2610 (empty), any other as U+FFFC.
#include <filesystem>
#include <string>
#include <vector>

namespace qx3::docx {

struct RunContent {
    std::string text;
    bool bold = false;
    std::string font;
    bool rightToLeft = false; // marked as right-to-left text
    // As the run itself sets them: the faces of its complex-script and east Asian slots, the
    // slot its hint names, whether it is marked as complex-script text (w:cs) and bold in the
    // complex scripts' letters (w:bCs).
    std::string complexFont;
    std::string eastAsianFont;
    std::string hint;
    bool complexScript = false;
    bool boldComplex = false;
};

struct ParagraphContent {
    std::string text;
    std::vector<RunContent> runs;
    bool rightToLeft = false; // laid out right to left
    // Where its first line and its other lines start, and its tab stops, from the left margin.
    int firstLine = 0;
    int indent = 0;
    std::vector<int> tabs;
};

struct CellContent {
    std::vector<ParagraphContent> paragraphs;
    std::string Text() const; // the paragraphs' texts joined by "\n"
};

struct TableContent {
    std::vector<std::vector<CellContent>> rows;
};

struct BlockContent {
    bool isTable = false;
    ParagraphContent paragraph;
    TableContent table;
};

struct SheetContent {
    bool landscape = false;
    int pageWidth = 0; // twips
    int pageHeight = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    int marginLeft = 0;
    std::string startType; // "nextPage" when none is given
    std::vector<BlockContent> blocks;
    // Every paragraph text and cell text of the sheet, in order.
    std::vector<std::string> Texts() const;
};

struct DocumentContent {
    std::vector<SheetContent> sheets;
    std::vector<std::string> Texts() const;
};

// Throws Error as Document::Open does.
DocumentContent ReadContent(const std::filesystem::path& path);

} // namespace qx3::docx
