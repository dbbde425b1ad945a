/*
 * Fills a preview grid with one of two views of a claim: the schedule of time with its column
 * totals, or the additional information. Each view runs three steps. Init clears the grid, turns
 * redrawing off and sets the columns. Draw appends rows of items and then totals. DeInit shades
 * the odd columns, fits the row heights and turns redrawing back on. Every cell goes through
 * ExportPreviewSetText, which writes into the grid's last row, so a row must be added before its
 * cells are set. Running Init without DeInit leaves the grid not redrawing.
 */
#include "mdExportPreview.h"

#include <cmath>

#include "Money.h"
#include "PreviewGrid.h"
#include "Progress.h"
#include "Units.h"
#include "clsQX3Form.h"
#include "clsQX3ScheduleOfTimeItem.h"
#include "mdGetColumnTotals.h"

namespace qx3 {
namespace {

constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// Grid columns of the schedule of time.
enum SotColumn {
    colNumber = 1,
    colFeeEarner = 2,
    colDate = 3,
    colCode = 4,
    colFirstTime = 5, // five time columns, 5 to 9, one per time column of the items
    colRate = 10,
    colBasicClaim = 11,
    colEnhancement = 12,
    colClaim = 13,
};

// The thirteen widths sum to 100 of the 103 parts that PreviewColumnWidth shares out, so together
// the columns take about 97 percent of the grid's width.
constexpr int kSotWidths[] = {4, 9, 10, 6, 7, 7, 7, 7, 7, 10, 10, 6, 10};
// Column c takes kSotHeadings[c - 1]. The empty first heading sits above the item numbers.
constexpr const char* kSotHeadings[] = {"",     "FE",   "Date", "Code",    "Att / Conf",
                                        "Docs", "Hrng", "Trvl", "Wtng",    "Rate",
                                        "Bsc Clm", "Enh", "Clm"};

QString Text(const std::string& s) { return QString::fromStdString(s); }
QString MoneyText(Money m) { return Text(m.ToString(2)); }

// A percentage as a plain number: no trailing zeros, no point when whole.
QString PlainNumber(Money m) {
    // With four decimals, "12.5000" becomes "12.5" and "25.0000" becomes "25". The check for a
    // point keeps a text such as "100" from losing its zeros.
    std::string s = m.ToString(4);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    return Text(s);
}

// Draws every item of a collection (none when there is no collection), with the progress bar.
template <class Items>
void DrawItems(PreviewGrid& grid, const std::shared_ptr<Items>& items,
               void (*drawItem)(PreviewGrid&, const clsQX3ScheduleOfTimeItem&)) {
    // A null collection draws no rows and leaves the progress bar untouched.
    if (!items)
        return;
    const long n = items->Count();
    long i = 0;
    for (const auto& item : *items) {
        // i is raised before it is reported, so the bar runs from 1 of n to n of n.
        SetProgress(++i, n, QStringLiteral("Drawing"));
        drawItem(grid, *item);
    }
}

} // namespace

int PreviewColumnWidth(int gridWidthPixels, int widthPercent) {
    // For example, a grid 515 pixels wide and 10 percent gives 515 / 103 * 10 = 50 pixels.
    return static_cast<int>(std::lround(gridWidthPixels / 103.0 * widthPercent));
}

void ExportPreviewAddColumn(PreviewGrid& grid, int widthPercent) {
    // The key uses the count before the column is added, so the first column is keyed "Column 0".
    const int before = grid.Columns();
    grid.AddColumn(PreviewColumnWidth(grid.width(), widthPercent),
                   QStringLiteral("Column %1").arg(before));
}

void ExportPreviewAddRow(PreviewGrid& grid, bool blankFirst) {
    // The empty row spaces each item from the one above it.
    if (blankFirst)
        grid.AddRow();
    grid.AddRow();
}

QString PreviewCellText(const QString& text, bool isMoney) {
    QString shown = text;
    if (isMoney) {
        // Text that parses as money is rewritten by ToString(2, true). Text that does not parse
        // passes through unchanged.
        if (const auto money = ParseMoney(text.toStdString()))
            shown = Text(money->ToString(2, true));
        // The zero test runs after reformatting, so any amount that reformats to "0.00" shows
        // empty.
        if (shown == QLatin1String("0.00"))
            shown.clear();
    }
    // The time and date tests apply to every cell, money or not.
    if (shown == QLatin1String("00:00"))
        shown.clear();
    if (shown == QLatin1String("31/12/29"))
        shown = QStringLiteral("-");
    return shown;
}

void ExportPreviewSetText(PreviewGrid& grid, int column, const QString& text,
                          Qt::Alignment alignment, bool bold, bool underline, bool isMoney) {
    // grid.Rows() is the index of the last row, so this always writes into the row added most
    // recently.
    grid.SetCell(grid.Rows(), column, PreviewCellText(text, isMoney), alignment, bold, underline);
}

void ExportPreviewScheduleOfTimeInit(PreviewGrid& grid) {
    grid.SetRedraw(false);
    grid.Clear();
    for (int width : kSotWidths)
        ExportPreviewAddColumn(grid, width);
    // "Preparation" reads across the border of the first two time columns.
    ExportPreviewAddRow(grid, false);
    // The word is split over two cells. The first half is right-aligned and the second
    // left-aligned so that the halves meet at the shared border.
    ExportPreviewSetText(grid, colFirstTime, QStringLiteral("Prepa"), kRight, true, false, false);
    ExportPreviewSetText(grid, colFirstTime + 1, QStringLiteral("ration"), kLeft, true, false,
                         false);
    grid.SetCellFlush(grid.Rows(), colFirstTime);
    grid.SetCellFlush(grid.Rows(), colFirstTime + 1);
    ExportPreviewAddRow(grid, false);
    // The second row holds one heading per column, word-wrapped so that a long heading such as
    // "Att / Conf" can break over lines.
    for (int c = colNumber; c <= colClaim; ++c) {
        ExportPreviewSetText(grid, c, QString::fromLatin1(kSotHeadings[c - 1]), kCentre, true,
                             false, false);
        grid.SetCellWordWrap(grid.Rows(), c, true);
    }
}

void ExportPreviewScheduleOfTimeItemDraw(PreviewGrid& grid, const clsQX3ScheduleOfTimeItem& item) {
    ExportPreviewAddRow(grid, true);
    ExportPreviewSetText(grid, colNumber, QString::number(item.SOTItemNumber()), kRight, false,
                         false, false);
    ExportPreviewSetText(grid, colFeeEarner, Text(item.FeeEarnerInitials()), kCentre, false, false,
                         false);
    ExportPreviewSetText(grid, colDate, Text(item.dDate()), kCentre, false, false, false);
    ExportPreviewSetText(grid, colCode, Text(item.Code()), kCentre, false, false, false);
    const std::int32_t timeColumn = item.TimeColumn();
    // An item whose time column is out of range leaves all five time cells empty.
    if (timeColumn >= tcAttendance && timeColumn < tcColumnCount)
        ExportPreviewSetText(grid, colFirstTime + timeColumn, Text(item.TTime()), kCentre, false,
                             false, false);
    ExportPreviewSetText(grid, colRate, MoneyText(item.Rate()), kCentre, false, false, true);
    ExportPreviewSetText(grid, colBasicClaim, MoneyText(item.BasicClaim()), kCentre, false, false,
                         true);
    // A zero enhancement reads as "0" and is blanked, while 12.5 percent shows as "12.5".
    QString enhancement = PlainNumber(item.TotalEnhancementPercentage());
    if (enhancement == QLatin1String("0"))
        enhancement.clear();
    ExportPreviewSetText(grid, colEnhancement, enhancement, kCentre, false, false, false);
    ExportPreviewSetText(grid, colClaim, MoneyText(item.Claim()), kCentre, false, false, true);
}

void ExportPreviewScheduleOfTimeDraw(PreviewGrid& grid, const clsQX3Form& claim) {
    DrawItems(grid, claim.ScheduleOfTimeItemsForExportCollection(),
              &ExportPreviewScheduleOfTimeItemDraw);
    // A blank row, then each time column's total time, then a blank row, then each time column's
    // total money, with the grand total under "Clm".
    ExportPreviewAddRow(grid, true);
    for (std::int32_t t = tcAttendance; t < tcColumnCount; ++t)
        ExportPreviewSetText(grid, colFirstTime + t, Text(GetColumnTotalTime(claim, t)), kCentre,
                             false, false, false);
    ExportPreviewAddRow(grid, true);
    for (std::int32_t t = tcAttendance; t < tcColumnCount; ++t)
        ExportPreviewSetText(grid, colFirstTime + t, MoneyText(GetColumnTotalMoney(claim, t)),
                             kCentre, false, false, true);
    ExportPreviewSetText(grid, colClaim, MoneyText(GetColumnsGrandTotal(claim)), kCentre, false,
                         false, true);
    ClearProgress();
}

void ExportPreviewScheduleOfTimeDeInit(PreviewGrid& grid) {
    const QColor shade = ColourFromBGR(kPreviewShadeColour);
    // Rows and columns count from 1, and the step of 2 shades columns 1, 3, 5 and so on.
    for (int r = 1; r <= grid.Rows(); ++r)
        for (int c = 1; c <= grid.Columns(); c += 2)
            grid.SetCellBackColour(r, c, shade);
    // Row heights are fitted only now, after every wrapped cell has its text.
    grid.AutoHeightRows();
    grid.SetRedraw(true);
}

void ExportPreviewAdditionalInformationInit(PreviewGrid& grid) {
    grid.SetRedraw(false);
    grid.Clear();
    // A narrow column for the item's order number and a wide one for its description. The two
    // widths also sum to 100 of the 103 parts.
    ExportPreviewAddColumn(grid, 10);
    ExportPreviewAddColumn(grid, 90);
}

void ExportPreviewAdditionalInformationItemDraw(PreviewGrid& grid,
                                                const clsQX3ScheduleOfTimeItem& item) {
    ExportPreviewAddRow(grid, true);
    ExportPreviewSetText(grid, 1, QString::number(item.OrderID()), kRight, false, false, false);
    ExportPreviewSetText(grid, 2, Text(item.Description()), kLeft, false, false, false);
    // Only the description wraps, so a long description grows its row when DeInit fits the
    // heights.
    grid.SetCellWordWrap(grid.Rows(), 2, true);
}

void ExportPreviewAdditionalInformationDraw(PreviewGrid& grid, const clsQX3Form& claim) {
    DrawItems(grid, claim.AdditionalInformationItemsCollection(),
              &ExportPreviewAdditionalInformationItemDraw);
    ClearProgress();
}

void ExportPreviewAdditionalInformationDeInit(PreviewGrid& grid) {
    // The same finish as the schedule, so here only column 1 of the two columns is shaded.
    ExportPreviewScheduleOfTimeDeInit(grid);
}

// The three steps must run in this order: Draw appends to what Init set up, and DeInit turns
// redrawing back on.
void DrawScheduleOfTimePreview(PreviewGrid& grid, const clsQX3Form& claim) {
    ExportPreviewScheduleOfTimeInit(grid);
    ExportPreviewScheduleOfTimeDraw(grid, claim);
    ExportPreviewScheduleOfTimeDeInit(grid);
}

void DrawAdditionalInformationPreview(PreviewGrid& grid, const clsQX3Form& claim) {
    ExportPreviewAdditionalInformationInit(grid);
    ExportPreviewAdditionalInformationDraw(grid, claim);
    ExportPreviewAdditionalInformationDeInit(grid);
}

} // namespace qx3
