#pragma once
// The export's one way into a word-processor document: fills page templates by replacing
// placeholders ("{surname}"), typing into table cells, moving the cursor, appending documents,
// saving and closing. Each object runs an engine of its own (src/docx) with at most one
// document open at a time: opening another closes the one still open without saving it, and
// reports that as a failure. Ticks are typed as symbol characters of Wingdings.
//
// Trapped operations report their first failure once per object, through CustomMessage, and
// return as if they had succeeded; the others (VersionNumber, VersionString, NextLine and the
// cursor moves) throw qx3::docx::Error to their caller.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Faces.h"

namespace qx3::docx {
class Application;
class Document;
class Error;
} // namespace qx3::docx

namespace qx3 {

inline constexpr const char* kDocumentExportErrorTitle = "Document Export Error";

// How SaveAndClose saves: compressed and flushed to disk, or, for the sheets of a run's work
// folder (scratch files the run reads back once to join them and then deletes), atomically but
// uncompressed and without waiting for the disk.
enum class WordSaves { Durable, Scratch };

// A box of fixed size that a tag stands in: a table cell whose row has a set height (exact, or
// at the least once text typed into it lets it grow where it prints taller). The room its text
// has, in twips, and the size and face its text is set in (size in half-points).
struct TextBox {
    int width = 0;
    int height = 0;
    int halfPoints = 0;
    docx::Typeface face;

    // True when the text fits the box at the box's own size.
    bool Holds(const std::string& text) const;
};

// The room a sheet's page has left for lines typed as paragraphs like the one at the cursor, as
// the engine estimates it (never less than printed): the height left below all that the sheet
// holds, where the paragraph's lines end and its tab stops, from the left margin, and the
// distance between its lines, in twips; and the size typing there sets, in half-points, and its
// face.
struct LinesRoom {
    int height = 0;
    int lineEnd = 0;
    std::vector<int> tabs;
    int pitch = 0;
    int halfPoints = 0;
    docx::Typeface face;
};

class clsMSWord {
public:
    explicit clsMSWord(WordSaves saves = WordSaves::Durable);
    ~clsMSWord();
    clsMSWord(const clsMSWord&) = delete;
    clsMSWord& operator=(const clsMSWord&) = delete;

    void OpenDocument(const std::string& fileName);
    void SaveAndClose();
    void Quit();
    std::string VersionNumber();
    std::string VersionString();
    void NextColumn();
    void MoveColumns(std::int32_t count);
    void NextLine();
    // Typed into a table cell whose row has a set height, a text is fitted to the cell: set
    // smaller when it is too long at the cell's size, its lines run together with ", " when the
    // cell cannot hold them even at the smallest readable size, and cut with "…" when it is
    // still too long; and the row may then grow past its height where the text prints taller
    // than measured. True when it was cut.
    bool SetText(const std::string& text, bool IsTick, bool IsMoney, bool BlankIfZero, bool Bold);
    void PageBreak();
    // Sets the lines of the paragraph at the cursor exactly this many twips apart.
    void SetLineSpacing(int twips);
    // True when the paragraph at the cursor is laid out right to left. Typing lays a paragraph
    // out as its first letter reads (Hebrew, Arabic: right to left).
    bool RightToLeft();
    // Lays the paragraph at the cursor out right to left or left to right, whatever its own
    // first letter says: the lines of one text, each a paragraph, read as the text does.
    void SetRightToLeft(bool on);
    // True when the text was cut to fit its cell (as SetText).
    bool DoReplace(const std::string& tag, const std::string& text, bool IsTick, bool IsMoney,
                   bool BlankIfZero);
    // The fixed box of the first place the tag stands in the document; none when the tag is not
    // there or grows with its text.
    std::optional<TextBox> BoxOf(const std::string& tag);
    // The room for lines typed at the cursor, which stands in a paragraph outside any table.
    std::optional<LinesRoom> RoomForLines();
    // The label beside the box the cursor is in: the text of the cell before it in its row.
    std::string BoxLabel();
    // The texts of the cells of the rows above the cursor's in its table, top row first: the
    // headings over a table's first empty row.
    std::vector<std::vector<std::string>> RowsAbove();
    void InsertFileAtEnd(const std::string& fileName);
    void TypeBackSpace();
    void MoveCursorDown(std::int32_t count);
    void MoveCursorRight(std::int32_t count);
    void MoveCursorToStartOfRow();
    void MoveSursorToNextLine();

    // True once this object has reported a failure: the export must not then call its run
    // complete.
    bool ErrorShown() const { return m_errorShown; }

private:
    void SetBold(bool Bold);
    // Fits the text to the cell at the selection, set bold or not; true when it was cut.
    // Outside a box of fixed size, sets its paragraph's lines as far apart as the text needs.
    bool FitToCell(std::string& text, bool bold);
    // The box at the selection, its text set bold or not.
    std::optional<TextBox> BoxAtSelection(bool bold);
    void TypeText(const std::string& text);
    // Types one character of the tick box font (trapped as TypeText).
    void TypeSymbol(char16_t code);
    std::int32_t PageCount();
    void GotoPage(std::int32_t page);
    void ReportError(int number, const std::string& description);

    // Runs body as the trapped operation name.
    template <typename Body> void Trapped(const char* name, Body body);
    docx::Application& App();
    docx::Document& CurrentDocument();

    std::unique_ptr<docx::Application> m_app;
    docx::Document* m_document = nullptr;
    WordSaves m_saves;
    bool m_errorShown = false;
    std::string m_currentOperation;
};

// An amount as a money cell prints it ("1,234.50"); a text that is not an amount as it is.
std::string MoneyText(const std::string& amount);

} // namespace qx3
