/*
 * Writes the rows of a page's tables into Word sheets, moving onto continuation sheets copied from
 * a template, and words the problems noted for cells and boxes. TableRow types one row's cells
 * left to right and names each problem by the row label and the column heading read off the sheet
 * (ColumnNames). TablePage::WriteTable fills the first sheet through the page's shared wrapper;
 * for each continuation it saves, copies and opens the new sheet in that same wrapper, and it
 * reopens the first sheet at the end. WriteScheduleSheets uses a new wrapper for every sheet. Both
 * raise run.ExportSheetCounter, list each copied path and set the run's current sheet before
 * writing, so problems are filed under the sheet being written.
 */
#include "TableSheets.h"

#include <algorithm>

#include "ExportRun.h"
#include "Faces.h"
#include "PageSheet.h"
#include "Progress.h"
#include "Text.h"
#include "clsMSWord.h"

namespace qx3 {

namespace {

// Page 4, sheet 2 gives "4(2)".
std::string SheetName(std::int32_t pageNo, std::int32_t sheet) {
    return std::to_string(pageNo) + "(" + std::to_string(sheet) + ")";
}

QString ProgressText(std::int32_t pageNo) {
    return QStringLiteral("Exporting Page %1").arg(pageNo);
}

// The name of each column of the table the cursor is in, from the headings printed above its
// first empty row: a column's headings top to bottom, joined by spaces.
std::vector<std::string> ColumnNames(clsMSWord& word) {
    std::vector<std::string> names;
    for (const std::vector<std::string>& row : word.RowsAbove()) {
        // The names grow to the widest heading row. For example, rows ["Date","Fee"] then
        // ["","paid"] give ["Date","Fee paid"].
        names.resize(std::max(names.size(), row.size()));
        for (size_t c = 0; c < row.size(); ++c) {
            std::string heading = row[c];
            // An all-space heading ends up empty: find_first_not_of gives npos, which erases all
            // of it.
            heading.erase(0, heading.find_first_not_of(' '));
            heading.erase(heading.find_last_not_of(' ') + 1);
            if (!heading.empty())
                names[c] += (names[c].empty() ? "" : " ") + heading;
        }
    }
    return names;
}

// A text as a problem names it: its start in quotes, a long one by its first 40 characters.
std::string QuotedStart(const std::string& value) {
    std::string start;
    std::int32_t characters = 0;
    size_t i = 0;
    for (; i < value.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character. Counting only lead bytes stops
        // the loop at the 41st character's first byte, so exactly 40 whole characters are kept.
        const bool startsCharacter = (static_cast<unsigned char>(value[i]) & 0xC0) != 0x80;
        if (startsCharacter && characters++ == 40)
            break;
        // Line breaks become spaces so the problem reads as one line.
        start.push_back(value[i] == '\r' || value[i] == '\n' ? ' ' : value[i]);
    }
    // The ellipsis is added only when bytes were left out.
    if (i < value.size())
        start += "\u2026";
    return "\"" + start + "\"";
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    // For ["a","b","c"]: i=0 adds nothing before "a", i=1 adds ", ", and i=2 adds " and ", which
    // gives "a, b and c".
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

} // namespace

std::string CutTextProblem(const std::string& value) {
    return QuotedStart(value) + " is too long for its box and was cut short.";
}

std::string UnprintableTextProblem(const std::string& value) {
    // Letters, digits and signs of ASCII alone, as most values are, print in every face.
    if (std::all_of(value.begin(), value.end(),
                    [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; }))
        return {};
    const std::vector<std::string> scripts = docx::ScriptsNoFacePrints(docx::DecodeUtf8(value));
    if (scripts.empty())
        return {};
    std::vector<std::string> letters, kinds;
    // "Common" and "Unknown" get their own phrases, while named scripts are listed first. For
    // example, {"Han","Common"} gives "Han characters and symbols".
    for (const std::string& script : scripts) {
        if (script == "Common")
            kinds.push_back("symbols");
        else if (script == "Unknown")
            kinds.push_back("private-use or unassigned characters");
        else
            letters.push_back(script);
    }
    if (!letters.empty())
        kinds.insert(kinds.begin(), Listed(letters) + " characters");
    return QuotedStart(value) + " has " + Listed(kinds) +
           " that no font on this computer can print.";
}

std::vector<std::string> TypedTextProblems(const std::string& value, bool cut) {
    std::vector<std::string> problems;
    // A cut text is reported before an unprintable one.
    if (cut)
        problems.push_back(CutTextProblem(value));
    if (std::string unprintable = UnprintableTextProblem(value); !unprintable.empty())
        problems.push_back(std::move(unprintable));
    return problems;
}

std::string CutAmountProblem(const std::string& amount) {
    return CutTextProblem(MoneyText(amount));
}

std::string CheckedAmount(ExportRun& run, const std::string& sheet, const std::string& value,
                          const std::string& label) {
    // An empty or all-space value passes through unchanged, as does any text ParseMoney accepts.
    if (value.find_first_not_of(' ') == std::string::npos || ParseMoney(value))
        return value;
    std::string what = label;
    what.append(": \"").append(value).append("\" is not an amount; it was counted as 0.");
    run.AddProblem(sheet, what, false);
    return std::string(1, '0');
}

std::string PlainNumber(const qx3::Money& value) {
    // Trailing zeros are trimmed only when there is a point, so "250" keeps its zeros. "12.5000"
    // becomes "12.5", and "25.0000" becomes "25." and then "25".
    std::string text = value.ToString(4);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    // A small negative value can trim to "-0" (from "-0.0000"), which is shown as "0".
    return text == "-0" ? "0" : text;
}

// ---- TableRow ----

TableRow::TableRow(ExportRun& run, clsMSWord& word, std::string rowLabel,
                   const std::vector<std::string>& columns)
    : m_run(run), m_word(word), m_label(std::move(rowLabel)), m_columns(columns) {}

void TableRow::NextCell(std::int32_t move) {
    // The first call does not move, because the cursor already stands in the row's first cell. Its
    // `move` is ignored.
    if (m_column < 0) {
        m_column = 0;
        return;
    }
    m_word.MoveCursorRight(move);
    m_column += move;
}

void TableRow::NoteCell(const std::string& what) {
    const size_t column = static_cast<size_t>(m_column);
    // Before any cell is written, m_column is -1, which casts to the largest size_t. That value,
    // like any column beyond the headings, gives no name.
    const std::string name = column < m_columns.size() ? m_columns[column] : std::string();
    m_run.AddProblem(m_run.CurrentSheet(),
                     m_label + (name.empty() ? "" : ", " + name) + ": " + what, false);
}

void TableRow::Text(const std::string& value, std::int32_t move) {
    NextCell(move);
    const bool cut = m_word.SetText(value, false, false, true, false);
    for (const std::string& problem : TypedTextProblems(value, cut))
        NoteCell(problem);
}

void TableRow::Money(const std::string& value, const std::string& what, std::int32_t move) {
    // The amount is checked before the cursor moves. Its problem is therefore named "<row>,
    // <what>" rather than by column.
    const std::string amount =
        CheckedAmount(m_run, m_run.CurrentSheet(), value, m_label + ", " + what);
    NextCell(move);
    if (m_word.SetText(amount, false, true, true, false))
        NoteCell(CutAmountProblem(amount));
}

void TableRow::Money(const qx3::Money& value, std::int32_t move) {
    NextCell(move);
    const std::string amount = value.ToString(4);
    if (m_word.SetText(amount, false, true, true, false))
        NoteCell(CutAmountProblem(amount));
}

qx3::Money TableRow::Amount(const std::string& value, const std::string& what) {
    return MoneyOrZero(CheckedAmount(m_run, m_run.CurrentSheet(), value, m_label + ", " + what));
}

void TableRow::Note(const std::string& what) {
    m_run.AddProblem(m_run.CurrentSheet(), m_label + ": " + what, false);
}

// ---- TablePage ----

TablePage::TablePage(PageSheet& firstSheet)
    : m_run(firstSheet.Run()), m_word(firstSheet.Word()), m_firstSheetPath(firstSheet.Path()),
      m_firstSheetName(firstSheet.SheetName()), m_pageNo(firstSheet.PageNo()) {}

TablePage::TablePage(ExportRun& run, clsMSWord& word, std::string firstSheetPath,
                     std::int32_t pageNo)
    : m_run(run), m_word(&word), m_firstSheetPath(std::move(firstSheetPath)),
      m_firstSheetName(SheetName(pageNo, 1)), m_pageNo(pageNo) {}

void TablePage::WriteTable(const TableDescription& table, std::int32_t rowCount,
                           const TableRowWriter& writeRow) {
    // Null when PageSheet could not copy or open the first sheet.
    if (m_word == nullptr)
        return;
    clsMSWord& word = *m_word;
    const QString progress = ProgressText(m_pageNo);
    m_run.SetCurrentSheet(m_firstSheetName);
    // The move counts from the top of the sheet, which is where the cursor stands after
    // OpenDocument.
    word.MoveCursorDown(table.firstSheetMove);
    std::vector<std::string> columns = ColumnNames(word);

    bool onFirstSheet = true;
    bool sheetOpen = true;
    std::int32_t onSheet = 0;
    for (std::int32_t i = 1; i <= rowCount; ++i) {
        // The test runs only when a further row is due, so a list that exactly fills a sheet makes
        // no empty continuation. With firstSheetRows 32 and 32 rows, no new sheet is made.
        if ((onFirstSheet && onSheet == table.firstSheetRows) ||
            onSheet == table.continuationRows) {
            // The sheet is full and a further row is due: on to a new continuation sheet.
            if (!onFirstSheet)
                word.DoReplace("{or}", "(" + std::to_string(m_run.ExportSheetCounter) + ")", false,
                               false, true);
            onFirstSheet = false;
            // The counter is shared across the run, so a page's later tables number on from its
            // earlier ones.
            const std::int32_t k = ++m_run.ExportSheetCounter;
            word.SaveAndClose();
            const std::string name = SheetName(m_pageNo, k);
            const std::string path = m_run.ExportCopyTemplate(table.continuationTemplate, name);
            if (path.empty()) {
                // The run has the problem, and it spoils the document: the table ends here.
                sheetOpen = false;
                break;
            }
            m_run.ExportSheetList.push_back(path);
            m_run.SetCurrentSheet(name);
            word.OpenDocument(path);
            word.MoveCursorDown(table.continuationMove);
            // Headings are read again from the continuation template's own table.
            columns = ColumnNames(word);
            onSheet = 0;
        }
        SetProgress(i, rowCount, progress);
        TableRow row(m_run, word, table.rowName + " " + std::to_string(i), columns);
        writeRow(row, i);
        // The cursor moves down after every row, including the last one on a sheet.
        word.MoveSursorToNextLine();
        ++onSheet;
    }
    if (sheetOpen) {
        if (!onFirstSheet)
            word.DoReplace("{or}", "(" + std::to_string(m_run.ExportSheetCounter) + ")", false,
                           false, true);
        word.SaveAndClose();
    }
    // The first sheet is reopened even after a failed copy, so the page can still write its totals
    // and "{or}".
    m_run.SetCurrentSheet(m_firstSheetName);
    word.OpenDocument(m_firstSheetPath);
}

// ---- SheetTags ----

void SheetTags::Text(const std::string& tag, const std::string& value, const std::string& label) {
    const bool cut = m_word.DoReplace(tag, value, false, false, true);
    for (const std::string& problem : TypedTextProblems(value, cut))
        m_run.AddProblem(m_run.CurrentSheet(), label + ": " + problem, false);
}

void SheetTags::Money(const std::string& tag, const qx3::Money& value, const std::string& label) {
    const std::string amount = value.ToString(4);
    if (m_word.DoReplace(tag, amount, false, true, true))
        m_run.AddProblem(m_run.CurrentSheet(), label + ": " + CutAmountProblem(amount), false);
}

// ---- the schedule variant ----

void WriteScheduleSheets(ExportRun& run, std::int32_t pageNo, const TableDescription& table,
                         std::int32_t rowCount, const TableRowWriter& writeRow,
                         const ScheduleTotalsWriter& writeTotals) {
    // A perSheet of at least 1 keeps the division below defined, and a negative count is treated
    // as 0. With 25 rows and 10 per sheet: (24)/10+1 = 3 sheets. With 20 rows: 2 sheets. With 0
    // rows: 1 sheet.
    const std::int32_t perSheet = std::max<std::int32_t>(1, table.firstSheetRows);
    const std::int32_t rows = std::max<std::int32_t>(0, rowCount);
    const std::int32_t sheets = rows == 0 ? 1 : (rows - 1) / perSheet + 1;
    const QString progress = ProgressText(pageNo);
    // Reset to 0 so the first sheet is numbered 1; k then equals s on every pass.
    run.ExportSheetCounter = 0;
    for (std::int32_t s = 1; s <= sheets; ++s) {
        const std::int32_t k = ++run.ExportSheetCounter;
        const std::string name = SheetName(pageNo, k);
        const std::string path = run.ExportCopyTemplate(table.continuationTemplate, name);
        if (path.empty())
            continue; // the run has the problem, and it spoils the document
        run.ExportSheetList.push_back(path);
        run.SetCurrentSheet(name);
        // Each sheet has a wrapper of its own, which is quit once the sheet is saved.
        clsMSWord word(WordSaves::Scratch);
        word.OpenDocument(path);
        word.MoveCursorDown(table.firstSheetMove);
        const std::vector<std::string> columns = ColumnNames(word);
        // For s=3, perSheet 10 and 25 rows, the sheet takes rows 21 to 25. An empty list gives
        // first 1 and last 0, so no rows are written.
        const std::int32_t first = (s - 1) * perSheet + 1;
        const std::int32_t last = std::min(rows, s * perSheet);
        for (std::int32_t i = first; i <= last; ++i) {
            SetProgress(i, rows, progress);
            TableRow row(run, word, table.rowName + " " + std::to_string(i), columns);
            writeRow(row, i);
            // The cursor stays in a sheet's last row.
            if (i < last)
                word.MoveSursorToNextLine();
        }
        SheetTags tags(run, word);
        // Only the last sheet gets values, so earlier sheets have their totals blanked.
        writeTotals(tags, s == sheets);
        // A lone sheet prints no number. Sheet 1 of several prints "(1)", and any other sheet
        // prints "(k)".
        if (k == 1)
            word.DoReplace("{or}", sheets == 1 ? "" : "(1)", false, false, true);
        else
            word.DoReplace("{or}", "(" + std::to_string(k) + ")", false, false, true);
        word.SaveAndClose();
        word.Quit();
    }
}

} // namespace qx3
