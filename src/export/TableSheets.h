#pragma once
// Tables that a page fills from one of the claim's lists. A page template holds a fixed number
// of empty rows; a longer list goes on continuation sheets, each a copy of the table's
// continuation template named "<page>(<sheet>)", listed behind the sheets made before it and
// numbered in its "{or}" tag. Every table is described by the same few values (TableDescription);
// the page supplies the cells of each row.
//
// Two ways of using the sheets:
//   - TablePage: the page's own first sheet takes the first rows of each table; the continuation
//     sheets of all the page's tables are numbered on from it, one table after the other. After
//     each table the first sheet is open again, so the page writes its totals there, and, when
//     all its tables are done, its own "{or}" (PageSheet::SheetNumber).
//   - WriteScheduleSheets: every sheet is a copy of the page's own template holding the same
//     number of rows, each filled in a wrapper object of its own; the totals go on the last
//     sheet and are blanked on the others.
//
// Rows are handed over as a count and written by the page's row function, which fetches the
// item of row i (1 to the count). The item lists that pages pass are taken in stored order
// (InStoredOrder), so a gap or a repeat in the order ids neither loses nor repeats a row.
//
// Odd values never stop a page: an amount that is not a number is written as 0 and noted among
// the run's problems as one that leaves the document usable. A continuation template that cannot
// be copied ends that table (the run has the problem, which spoils the output).
//
// A page with one table, in outline:
//   PageSheet sheet(run, "Claim1 P4", 4);               // "4(1)", counter 1, open
//   TablePage(sheet).WriteTable({32, 38, 9, 3, "Claim1 P4 Counsels Fees Cont", "Counsel's fee"},
//                               InStoredOrder(*claim.CounselDisbursementsCollection()),
//                               [](TableRow& row, const clsQX3Disbursement& fee, std::int32_t i) {
//                                   row.Text(std::to_string(i));
//                                   row.Money(fee.Amount(), "amount");
//                               });
//   sheet.SheetNumber();                                 // "(1)" once a continuation was made
//   sheet.Money("{ctotal}", ...);                        // the totals on the first sheet
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Money.h"

namespace qx3 {

class ExportRun;
class PageSheet;
class clsMSWord;

// One table of a page. Moves are counted in lines (a paragraph or a table row) from the top of
// the sheet to the first cell of the table's first empty row; on a page's first sheet they count
// the rows that the page's earlier tables have filled.
struct TableDescription {
    std::int32_t firstSheetRows;      // rows the page's first sheet takes
    std::int32_t continuationRows;    // rows each continuation sheet takes
    std::int32_t firstSheetMove;      // lines down to the first row on the first sheet
    std::int32_t continuationMove;    // lines down to the first row on a continuation sheet
    std::string continuationTemplate; // copied for every continuation sheet of this table
    std::string rowName;              // names row i in the run's problems: "<rowName> <i>"
};

// The cells of one row, written left to right. The first cell written is the one the cursor
// stands in; each later one is `move` cells to the right of the one before (1 unless a page
// leaves cells empty between them). Values are typed plain, never bold; "0", "0.00" and "00:00"
// print blank. A value cut to fit its cell, or holding characters no font here prints, is
// noted, named by the row and by the cell's column (columns: the headings printed above the
// table's cells, "" where a cell has none).
class TableRow {
public:
    TableRow(ExportRun& run, clsMSWord& word, std::string rowLabel,
             const std::vector<std::string>& columns);

    void Text(const std::string& value, std::int32_t move = 1);
    // A stored money text: blank is 0; anything else that is not an amount is written as 0 and
    // noted, `what` naming the amount ("amount", "VAT").
    void Money(const std::string& value, const std::string& what, std::int32_t move = 1);
    // A computed amount, two decimals with thousands.
    void Money(const qx3::Money& value, std::int32_t move = 1);
    // A stored money text read as an amount for a computed cell: blank is 0; anything else that
    // is not an amount counts as 0 and is noted.
    qx3::Money Amount(const std::string& value, const std::string& what);
    // Notes a problem of this row that leaves the document usable.
    void Note(const std::string& what);

private:
    void NextCell(std::int32_t move);
    // Notes a problem of the cell last written, named by its row and column.
    void NoteCell(const std::string& what);

    ExportRun& m_run;
    clsMSWord& m_word;
    std::string m_label;
    const std::vector<std::string>& m_columns;
    std::int32_t m_column = -1; // the cell written last, 0 for the row's first
};

// Writes row i (1 to the count) of a table; the cursor stands in the row's first cell.
using TableRowWriter = std::function<void(TableRow& row, std::int32_t i)>;

// The tables of one page written through the page's own wrapper object, which has the page's
// first sheet open.
class TablePage {
public:
    // The first sheet that PageSheet made and opened; nothing is written when it could not.
    explicit TablePage(PageSheet& firstSheet);
    // A first sheet made and listed by someone else (the page's sheet counter then says how many
    // sheets the page has so far), open in word with nothing else open.
    TablePage(ExportRun& run, clsMSWord& word, std::string firstSheetPath, std::int32_t pageNo);

    // Writes rowCount rows: the cursor moves down from the top of the first sheet by the
    // table's first-sheet move; a new continuation sheet starts only when a further row is due
    // and the current sheet is full. Progress shows each row as "Exporting Page <n>". Returns
    // with the first sheet open again and the cursor at its top.
    void WriteTable(const TableDescription& table, std::int32_t rowCount,
                    const TableRowWriter& writeRow);

    // The same over items (row i is items[i - 1]).
    template <class Item, class WriteItem>
    void WriteTable(const TableDescription& table, const std::vector<std::shared_ptr<Item>>& items,
                    WriteItem writeItem) {
        WriteTable(table, static_cast<std::int32_t>(items.size()),
                   [&](TableRow& row, std::int32_t i) {
                       writeItem(row, *items[static_cast<std::size_t>(i - 1)], i);
                   });
    }

private:
    ExportRun& m_run;
    clsMSWord* m_word;
    std::string m_firstSheetPath;
    std::string m_firstSheetName;
    std::int32_t m_pageNo;
};

// Tag replacements on one sheet, by kind of value, as a page writes its totals. A value cut to
// fit its box (or a text holding characters no font here prints) is noted among the problems
// of the run's current sheet, `label` naming it.
class SheetTags {
public:
    SheetTags(ExportRun& run, clsMSWord& word) : m_run(run), m_word(word) {}
    // Text, times, numbers: "0", "0.00" and "00:00" print blank.
    void Text(const std::string& tag, const std::string& value, const std::string& label);
    // Two decimals with thousands, blank when zero.
    void Money(const std::string& tag, const qx3::Money& value, const std::string& label);

private:
    ExportRun& m_run;
    clsMSWord& m_word;
};

// Writes the totals of a schedule sheet: with values on the sheet holding the last row (or on
// the only sheet of an empty list), blank on every earlier sheet.
using ScheduleTotalsWriter = std::function<void(SheetTags& tags, bool withValues)>;

// The schedule variant: sheets "<page>(1)", "<page>(2)", ... each a copy of the table's
// continuation template, which is the page's own, taking table.firstSheetRows rows (the first
// row table.firstSheetMove lines down), each in a wrapper object of its own. An empty list still
// makes one sheet. "{or}" is blank on a lone sheet and "(<k>)" on sheet k of several. The page's
// sheet counter ends at the number of sheets made.
void WriteScheduleSheets(ExportRun& run, std::int32_t pageNo, const TableDescription& table,
                         std::int32_t rowCount, const TableRowWriter& writeRow,
                         const ScheduleTotalsWriter& writeTotals);

// A stored money text ready for the wrapper: the text itself when it is an amount or blank,
// else "0" with a problem noted for `sheet` ("<label>: "x" is not an amount; ...").
std::string CheckedAmount(ExportRun& run, const std::string& sheet, const std::string& value,
                          const std::string& label);

// The problem noted for a text that did not fit its box even at the smallest size: its start
// and that it was cut.
std::string CutTextProblem(const std::string& value);
// The problem noted for a text that holds characters no font on this computer has, which print
// as nothing or as empty boxes: its start and their scripts ("Chinese characters"); "" when
// every character prints. The document is still written.
std::string UnprintableTextProblem(const std::string& value);
// The problems of a text typed into a box: cut (as SetText or DoReplace said), unprintable.
std::vector<std::string> TypedTextProblems(const std::string& value, bool cut);
// The same for an amount, shown as its cell prints it ("1,000,000,000,164.60").
std::string CutAmountProblem(const std::string& amount);

// The plain decimal text of a number: no grouping, no trailing zeros ("12.5", "25", "0").
std::string PlainNumber(const qx3::Money& value);

} // namespace qx3
