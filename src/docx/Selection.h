#pragma once
// The selection of an open document: an insertion point or a stretch of text within one
// paragraph, with the moves and edits a word processor offers at the keyboard.
//
// Lines: a paragraph of the body is one line and a table row is one line, however much text
// they hold. Moves leave an empty selection at the start of where they land.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "Faces.h"

namespace qx3::docx {

class Document;

class Selection {
public:
    explicit Selection(Document& doc);

    pugi::xml_node Paragraph() const { return m_para; }
    std::size_t Start() const { return m_start; }
    std::size_t End() const { return m_end; }
    bool IsCollapsed() const { return m_start == m_end; }
    std::string Text() const;
    bool InTable() const;

    // Start and end of the document.
    void HomeStory();
    void EndStory();
    // Down (up for a negative count) by lines; stops at the first or last line. Landing on a
    // row keeps the column the cursor was in. Returns the number of lines moved.
    int MoveDown(int lines);
    // Right by table cells, on into the following rows; stops at the table's last cell.
    // Error NotInTable outside a table.
    int MoveRightCells(int cells);
    // The first cell of the current row; outside a table, the start of the paragraph.
    void HomeRow();
    // Finds text from the selection onwards, wrapping round once, without regard to case; a
    // match lies within one paragraph and never takes in typed text. Selects the match.
    bool Find(std::string_view text);

    // Pages as the document's explicit breaks make them (page breaks, sections that start a
    // new page, paragraphs that start one).
    int PageCount() const;
    void GoToPage(int page);

    // Bold when any selected character is (at an empty selection: what typing would give).
    bool Bold() const;
    // Formats the selection, or at an empty selection what is typed next here.
    void SetBold(bool on);
    void SetFontName(const std::string& name);
    // The size typing here gives, and setting it as SetBold sets bold; in half-points.
    int FontSize() const;
    void SetFontSize(int halfPoints);
    // The face typing here sets text in, bold as the caller is to set it: the font family (the
    // templates' face where nothing names a family).
    Typeface Face(bool bold) const;
    // Sets the lines of the paragraph exactly this many twips apart, whatever the faces of
    // their text would space them by.
    void SetExactLineSpacing(int twips);
    // Right to left when the paragraph at the cursor is laid out so. Typing sets it: a paragraph
    // whose first strong character (a letter of a script written one way) reads right to left
    // is laid out right to left, one whose first reads left to right left to right, and one
    // with neither keeps its direction.
    bool RightToLeft() const;
    // Lays the paragraph at the cursor out one way, whatever its own first letter says: for
    // the lines of one text typed as paragraphs of their own.
    void SetRightToLeft(bool on);

    // The table cell the cursor stands in, in twips: its width, and its row's height when the
    // row keeps one: exactly, or at the least (a row let grow, LetRowGrow). Zero for what is
    // not known, and both outside a table.
    struct CellExtent {
        int width = 0;
        int height = 0;
    };
    CellExtent Cell() const;
    // Lets the row the cursor stands in grow past the exact height it has, where its text
    // prints taller than it was measured (another face, wider or taller, where the document is
    // printed): its height becomes the least it takes, so that every line of its text prints.
    void LetRowGrow();
    // The text of the cell before the cursor's in its row, its paragraphs joined by spaces:
    // what labels a box. Empty outside a table and in a row's first cell.
    std::string CellBeforeText() const;
    // The texts of the cells of the rows above the cursor's in its table, top row first, each
    // cell's paragraphs joined by spaces: the headings over a table's empty rows. Empty outside
    // a table and in a table's first row.
    std::vector<std::vector<std::string>> RowsAboveTexts() const;

    // Types over the selection with the formatting of its first character (at an empty
    // selection, of the character before). A tab moves to the next cell inside a table (Error
    // NoNextCell in the last one) and is a tab character elsewhere; a line feed, carriage return
    // or character 11 is a manual line break; anything text may not hold (IsTextChar: XML's
    // forbidden characters, DEL, C1 controls, non-characters) is left out.
    void TypeText(std::string_view text);
    // Types over the selection one symbol character of a symbol font (w:sym), as
    // TypeText types text: one character, which keeps its font wherever it is shown.
    void InsertSymbol(const std::string& font, char16_t code);
    void TypeParagraph();
    void InsertPageBreak();
    // Deletes the selection, or the character before the cursor; at the start of a paragraph
    // joins it to the paragraph before (nothing after a table or at the start of a cell).
    void TypeBackSpace();
    // Appends a whole document at the end (Document::AppendDocument) and moves to the end.
    void InsertFile(const std::filesystem::path& path);

private:
    void Place(pugi::xml_node paragraph, std::size_t offset);
    void Insert(std::u32string_view content);
    // After typing content into the paragraph: lays it out as its first strong character reads.
    void FollowDirection(std::u32string_view content);
    // Types over the selection the runs that insert makes from the formatting typing takes, and
    // moves on by length characters.
    template <typename MakeRuns> void InsertWith(size_t length, MakeRuns insert);
    // Inserts content at the cursor in runs of the formatting rPr, each stretch that prints in
    // a fallback face in a run that names that face (FallbackStretches); returns them in order.
    std::vector<pugi::xml_node> InsertTextRuns(std::u32string_view content, pugi::xml_node rPr);
    void NextCell();
    pugi::xml_node SourceRun() const; // whose formatting typing takes, may be empty
    // SourceRun, or where there is none a run made in holder with the paragraph mark's
    // formatting.
    pugi::xml_node FormatSource(pugi::xml_document& holder) const;
    void ApplyFormatting(pugi::xml_node rPr, pugi::xml_node paragraph) const;

    Document& m_doc;
    pugi::xml_node m_para;
    std::size_t m_start = 0;
    std::size_t m_end = 0;
    std::optional<bool> m_pendingBold;
    std::optional<std::string> m_pendingFont;
    std::optional<int> m_pendingSize;
};

} // namespace qx3::docx
