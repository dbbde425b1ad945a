/*
 * Drives a document engine for the export: each object creates one docx::Application, keeps a
 * pointer to the one document it has open, and types into that document through the engine's
 * selection. Most public methods run their work through Trapped. Trapped records the operation's
 * name and turns any docx::Error or std::exception into a single message box via ReportError, so
 * the caller carries on. SetText and DoReplace form the typing path: a value becomes a tick,
 * formatted money, a blank or line breaks, is fitted to its table cell by FitToCell, and is then
 * typed bold or not. OpenDocument must come before anything that needs CurrentDocument, and
 * SaveAndClose or Quit ends that document.
 */
#include "clsMSWord.h"

#include "Application.h"
#include "Decimal.h"
#include "DocxError.h"
#include "Money.h"
#include "PageSpace.h"
#include "Selection.h"
#include "Services.h"
#include "Text.h"
#include "TextFit.h"

namespace qx3 {

namespace {

// The tick boxes: characters of the Wingdings symbol font.
constexpr const char* kTickFont = "Wingdings";
// Typed with InsertSymbol in the tick font by TypeSymbol: kTicked for "True", kEmpty for "False".
constexpr char16_t kTicked = 0xF0FE;
constexpr char16_t kEmpty = 0xF0A8;

// Fitting a text to its cell: no text is set smaller than 6 pt.
constexpr int kFloorHalfPoints = 12;

// A carriage return and line feed pair is a manual line break (character 11).
std::string LineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a '\r' directly followed by '\n' becomes '\v', and the '\n' is skipped; a lone '\r'
        // or '\n' is copied as it is. Example: "a\r\nb\nc" gives "a\vb\nc", one character shorter.
        // Running it twice changes nothing more.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out.push_back('\v');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Two decimals with thousands separators: "1,234.50". The exact value is rounded to pence in
// one step, halves away from zero; money keeps four places, and rounding through them would
// take 1.00495 to 1.0050 and then to 1.01.
std::string FormatMoney(const std::string& text) {
    // Commas are dropped only for ParseWholeDecimal, while ParseMoney judges the text as given.
    // Both must accept the text or NotANumber is thrown, which a trapped caller reports and
    // MoneyText turns back into the text itself.
    std::string digits;
    for (char c : text)
        if (c != ',')
            digits.push_back(c);
    Decimal value;
    if (!ParseMoney(text) || !ParseWholeDecimal(digits, value))
        throw docx::Error(docx::ErrorCode::NotANumber,
                          "The value \"" + text + "\" is not an amount of money.");
    // The rounded hundredths are scaled up to Money units in 128 bits, so the multiply cannot
    // overflow before SaturateToInt64 narrows it for FromUnits. ToString(2, true) then prints two
    // places with separators.
    const Int128 units = static_cast<Int128>(value.RoundHalfAway(100)) * (Money::kScale / 100);
    return Money::FromUnits(SaturateToInt64(units)).ToString(2, true);
}

} // namespace

// Measures the decoded text at the box's own size and face only; unlike FitToCell it never shrinks
// or cuts anything.
bool TextBox::Holds(const std::string& text) const {
    return docx::TextFits(docx::DecodeUtf8(text), width, height, halfPoints, face);
}

// The name is stored before body runs, so a failure after a nested trapped call (SetText calling
// SetBold or TypeText) is reported under the nested name. An error inside the nested call is
// caught there and does not stop the outer body. Exceptions not derived from std::exception are
// not caught.
template <typename Body> void clsMSWord::Trapped(const char* name, Body body) {
    m_currentOperation = name;
    try {
        body();
    } catch (const docx::Error& e) {
        ReportError(e.Number(), e.what());
    } catch (const std::exception& e) {
        ReportError(static_cast<int>(docx::ErrorCode::Internal), e.what());
    }
}

clsMSWord::clsMSWord(WordSaves saves) : m_saves(saves) {
    // A failed start leaves m_app null. Every later App() then throws EngineClosed, which trapped
    // methods catch but ReportError no longer shows, since the start failure was already reported.
    Trapped("Class_Initialize", [&] { m_app = std::make_unique<docx::Application>(); });
}

clsMSWord::~clsMSWord() = default;

docx::Application& clsMSWord::App() {
    // Untrapped callers (VersionNumber, VersionString, NextLine, the cursor moves) get this as a
    // thrown error.
    if (!m_app)
        throw docx::Error(docx::ErrorCode::EngineClosed, "The document engine is not running.");
    return *m_app;
}

docx::Document& clsMSWord::CurrentDocument() {
    if (m_document == nullptr)
        throw docx::Error(docx::ErrorCode::NoDocument, "No document is open.");
    return *m_document;
}

void clsMSWord::ReportError(int number, const std::string& description) {
    // Only the first failure per object reaches the user; later ones are dropped, and ErrorShown
    // stays true from then on.
    if (m_errorShown)
        return;
    Services().CustomMessage(
        "An error has occured during the document export. If the problem persists please "
        "contact Tolvex technical support via stating the following details:\n\nError Number: " +
            std::to_string(number) + "\nError Description: " + description +
            "\nSubroutine: " + m_currentOperation,
        kDocumentExportErrorTitle, mbOK, miError);
    m_errorShown = true;
}

void clsMSWord::OpenDocument(const std::string& fileName) {
    Trapped("OpenDocument", [&] {
        // One document at a time: a document still open (a caller that skipped SaveAndClose, or
        // one whose save failed) is closed unsaved, so typing can only ever reach the document
        // opened last and SaveAndClose saves that one. Its lost changes are reported.
        if (m_document != nullptr) {
            docx::Document& previous = *m_document;
            const std::string name = previous.Path().string();
            // The pointer is cleared before Close, so if Close throws it no longer refers to the
            // closed document; the throw also leaves the body, so the new document is not opened.
            m_document = nullptr;
            App().Close(previous);
            ReportError(static_cast<int>(docx::ErrorCode::DocumentStillOpen),
                        "The document " + name +
                            " was still open; it was closed without saving its changes.");
        }
        // Set only once Open returns; if Open throws, m_document stays null and CurrentDocument
        // reports NoDocument.
        m_document = &App().Open(fileName);
    });
}

void clsMSWord::SaveAndClose() {
    Trapped("SaveAndClose", [&] {
        docx::Document& doc = CurrentDocument();
        // If Save throws, m_document is still set, so the unsaved document stays open until the
        // next OpenDocument closes it or Quit drops it.
        doc.Save(m_saves == WordSaves::Scratch ? docx::SaveKind::Scratch : docx::SaveKind::Durable);
        m_document = nullptr;
        App().Close(doc);
    });
}

void clsMSWord::Quit() {
    Trapped("Quit", [&] {
        // Cleared first so no later call can reach a document through an engine that has quit.
        m_document = nullptr;
        App().Quit();
    });
}

std::string clsMSWord::VersionNumber() {
    return App().Version();
}

std::string clsMSWord::VersionString() {
    static const std::pair<const char*, const char*> names[] = {{"7.0", "97"},    {"8.0", "98"},
                                                                {"9.0", "2000"},  {"10.0", "2002"},
                                                                {"11.0", "2003"}, {"12.0", "2007"}};
    // Not trapped: an engine failure throws to the caller. Any number missing from the table gives
    // "Unknown".
    const std::string number = VersionNumber();
    for (const auto& [version, name] : names)
        if (number == version)
            return name;
    return "Unknown";
}

void clsMSWord::NextColumn() {
    // Typing a tab is what moves the selection to the next column, which is why SetText types tabs
    // in values as spaces.
    Trapped("NextColumn", [&] { App().GetSelection().TypeText("\t"); });
}

void clsMSWord::MoveColumns(std::int32_t count) {
    Trapped("MoveColumns", [&] {
        // A count of zero or less types nothing. Each step is trapped on its own, so after a
        // failed step the remaining steps are still tried.
        for (std::int32_t i = 0; i < count; ++i)
            NextColumn();
    });
}

void clsMSWord::NextLine() {
    // Not trapped: a failure throws to the caller.
    App().GetSelection().TypeParagraph();
}

bool clsMSWord::SetText(const std::string& text, bool IsTick, bool IsMoney, bool BlankIfZero,
                        bool Bold) {
    bool cut = false;
    Trapped("SetText", [&] {
        std::string value = text;
        if (IsTick) {
            // The tick font is set before the value is checked, so it stays on the selection for
            // whatever this call types next.
            App().GetSelection().SetFontName(kTickFont);
            // A symbol character, not the font's letters: where the font is missing the box
            // still shows (as a box) rather than a "þ" or "¨".
            if (value == "True" || value == "False") {
                // Asking for a tick as money throws NotANumber, which Trapped reports, and nothing
                // is typed.
                if (IsMoney)
                    throw docx::Error(docx::ErrorCode::NotANumber,
                                      "A tick box is not an amount of money.");
                // Bold is on only around the symbol and switched off afterwards, so later typing
                // starts plain.
                SetBold(Bold);
                TypeSymbol(value == "True" ? kTicked : kEmpty);
                SetBold(false);
                return;
            }
        }
        if (IsMoney) {
            // A blank or all-space amount counts as zero, so with BlankIfZero it ends blank: "  "
            // becomes "0.00", FormatMoney keeps "0.00", and the check below turns it into one
            // space.
            if (value.find_first_not_of(' ') == std::string::npos)
                value = "0.00";
            value = FormatMoney(value);
        }
        // Only these three exact spellings count as zero; a zero amount typed as money has already
        // been formatted to "0.00" by this point.
        if (BlankIfZero && (value == "00:00" || value == "0.00" || value == "0"))
            value = " ";
        value = LineBreaks(value);
        // A tab would move to the next cell, as NextColumn does, so each one is typed as a space
        // instead.
        for (char& c : value)
            if (c == '\t')
                c = ' ';
        // Fitting runs before typing and may shrink the size, set exact line spacing and replace
        // value with a shortened text; cut reports only that last case.
        cut = FitToCell(value, Bold);
        SetBold(Bold);
        TypeText(value);
        SetBold(false);
    });
    return cut;
}

std::optional<TextBox> clsMSWord::BoxAtSelection(bool bold) {
    docx::Selection& selection = App().GetSelection();
    const docx::Selection::CellExtent cell = selection.Cell();
    // A zero width or height means the selection is not in a fixed-size cell, and FitToCell then
    // treats it as a growing paragraph.
    if (cell.height == 0 || cell.width == 0)
        return std::nullopt;
    // The usable width is the cell's width less one side margin on each side; the full height is
    // kept.
    return TextBox{cell.width - 2 * docx::kCellSideMargin, cell.height, selection.FontSize(),
                   selection.Face(bold)};
}

bool clsMSWord::FitToCell(std::string& text, bool bold) {
    docx::Selection& selection = App().GetSelection();
    const std::optional<TextBox> box = BoxAtSelection(bold);
    if (!box) {
        // A paragraph that grows with its text: its lines as far apart as the text's letters
        // need, where they reach past the face's letters.
        const int size = selection.FontSize();
        const docx::Typeface face = selection.Face(bold);
        const docx::LineExtent extent =
            docx::LineExtentOf(CurrentDocument(), selection.Paragraph());
        // The height is measured for the text wrapped within the room between the paragraph's
        // indent and its line end.
        const int line =
            docx::LineHeight(docx::DecodeUtf8(text), size, face, extent.end - extent.indent);
        // Spacing is only ever raised here. It is set exactly when the text needs more than both
        // the face's usual line height and the paragraph's present pitch, and left alone
        // otherwise.
        if (line > docx::LineHeight(size, face) &&
            line > docx::LinePitchOf(CurrentDocument(), selection.Paragraph()))
            selection.SetExactLineSpacing(line);
        // Text in a growing paragraph is never cut, so it is left unchanged and false is returned.
        return false;
    }
    // The box's width and height are the limits, and the size is never taken below
    // kFloorHalfPoints.
    const docx::CellFit fit = docx::FitCellText(text, box->width, box->height, box->halfPoints,
                                                kFloorHalfPoints, box->face);
    // The lines as far apart as the fit took them, whichever of the face's line heights the
    // word processor that prints it goes by.
    if (fit.halfPoints != box->halfPoints)
        selection.SetFontSize(fit.halfPoints);
    // Exact spacing is written when the size changed, or when the fit's line height differs from
    // the face's own at that size. A fit that changed neither leaves the spacing as the template
    // set it.
    if (fit.halfPoints != box->halfPoints ||
        fit.lineHeight != docx::LineHeight(fit.halfPoints, box->face))
        selection.SetExactLineSpacing(fit.lineHeight);
    // Where the document prints in other faces, wider or taller than measured, the box grows
    // and its sheet may run over rather than its last lines be cut off: the row keeps its
    // height at the least, which it only fills where the faces agree.
    selection.LetRowGrow();
    // The caller types this replacement text, not the one it passed in.
    text = fit.text;
    return fit.cut;
}

void clsMSWord::SetLineSpacing(int twips) {
    Trapped("SetLineSpacing", [&] { App().GetSelection().SetExactLineSpacing(twips); });
}

bool clsMSWord::RightToLeft() {
    bool on = false;
    // False when the engine fails, since on starts false and the failure is only reported.
    Trapped("RightToLeft", [&] { on = App().GetSelection().RightToLeft(); });
    return on;
}

void clsMSWord::SetRightToLeft(bool on) {
    Trapped("SetRightToLeft", [&] { App().GetSelection().SetRightToLeft(on); });
}

void clsMSWord::PageBreak() {
    Trapped("PageBreak", [&] { App().GetSelection().InsertPageBreak(); });
}

bool clsMSWord::DoReplace(const std::string& tag, const std::string& text, bool IsTick,
                          bool IsMoney, bool BlankIfZero) {
    bool cut = false;
    Trapped("DoReplace", [&] {
        docx::Selection& selection = App().GetSelection();
        // The search restarts from the top of the story on each call, so only the first remaining
        // occurrence of the tag is replaced. A document without the tag is left as it is, and
        // false is returned.
        selection.HomeStory();
        if (!selection.Find(tag))
            return;
        std::string value = LineBreaks(text);
        // An empty text becomes one space so something is still typed over the found tag. With
        // IsMoney it then reads as zero, and with BlankIfZero it stays blank.
        if (value.empty())
            value = " ";
        // The found tag's own boldness decides the bold of the text typed over it.
        const bool bold = selection.Bold();
        // SetText is trapped itself, so its failures are reported under its own name and cut takes
        // whatever it returned.
        cut = SetText(value, IsTick, IsMoney, BlankIfZero, bold);
    });
    return cut;
}

std::optional<TextBox> clsMSWord::BoxOf(const std::string& tag) {
    std::optional<TextBox> box;
    Trapped("BoxOf", [&] {
        docx::Selection& selection = App().GetSelection();
        selection.HomeStory();
        // The selection is left on the found tag, and BoxAtSelection measures the cell around it
        // with the tag's boldness.
        if (selection.Find(tag))
            box = BoxAtSelection(selection.Bold());
    });
    return box;
}

std::optional<LinesRoom> clsMSWord::RoomForLines() {
    std::optional<LinesRoom> room;
    Trapped("RoomForLines", [&] {
        const docx::Document& doc = CurrentDocument();
        const docx::Selection& selection = App().GetSelection();
        const docx::LineExtent extent = docx::LineExtentOf(doc, selection.Paragraph());
        // The room is the page text area's height less the height the document already fills.
        // lineEnd, tabs and pitch come from the paragraph at the cursor. Without a document,
        // NoDocument is reported and the result stays empty.
        room = LinesRoom{docx::PageTextArea(doc).height - docx::ContentHeight(doc),
                         extent.end,
                         extent.tabs,
                         docx::LinePitchOf(doc, selection.Paragraph()),
                         selection.FontSize(),
                         selection.Face(selection.Bold())};
    });
    return room;
}

std::string clsMSWord::BoxLabel() {
    std::string label;
    Trapped("BoxLabel", [&] { label = App().GetSelection().CellBeforeText(); });
    return label;
}

std::vector<std::vector<std::string>> clsMSWord::RowsAbove() {
    std::vector<std::vector<std::string>> rows;
    Trapped("RowsAbove", [&] { rows = App().GetSelection().RowsAboveTexts(); });
    return rows;
}

void clsMSWord::InsertFileAtEnd(const std::string& fileName) {
    Trapped("InsertFileAtEnd", [&] {
        docx::Selection& selection = App().GetSelection();
        // Moving to the end first puts the inserted file after everything already in the document.
        selection.EndStory();
        selection.InsertFile(fileName);
    });
}

void clsMSWord::TypeBackSpace() {
    Trapped("TypeBackSpace", [&] { App().GetSelection().TypeBackSpace(); });
}

void clsMSWord::MoveCursorDown(std::int32_t count) {
    // Not trapped: engine failures throw to the caller, as with the other cursor moves.
    App().GetSelection().MoveDown(count);
}

void clsMSWord::MoveCursorRight(std::int32_t count) {
    App().GetSelection().MoveRightCells(count);
}

void clsMSWord::MoveCursorToStartOfRow() {
    App().GetSelection().HomeRow();
}

void clsMSWord::MoveSursorToNextLine() {
    // Down one line first, then to the start of the row that line is in.
    MoveCursorDown(1);
    MoveCursorToStartOfRow();
}

void clsMSWord::SetBold(bool Bold) {
    Trapped("SetBold", [&] { App().GetSelection().SetBold(Bold); });
}

void clsMSWord::TypeText(const std::string& text) {
    Trapped("TypeText", [&] { App().GetSelection().TypeText(text); });
}

void clsMSWord::TypeSymbol(char16_t code) {
    // Reported under "TypeText", the same name that TypeText uses.
    Trapped("TypeText", [&] { App().GetSelection().InsertSymbol(kTickFont, code); });
}

std::int32_t clsMSWord::PageCount() {
    std::int32_t pages = 0;
    // Zero when the engine fails.
    Trapped("PageCount", [&] { pages = App().GetSelection().PageCount(); });
    return pages;
}

void clsMSWord::GotoPage(std::int32_t page) {
    Trapped("GotoPage", [&] { App().GetSelection().GoToPage(page); });
}

std::string MoneyText(const std::string& amount) {
    // Unlike the path inside SetText, a text that is not money is returned unchanged instead of
    // being reported; other exception types still propagate.
    try {
        return FormatMoney(amount);
    } catch (const docx::Error&) {
        return amount;
    }
}

} // namespace qx3
