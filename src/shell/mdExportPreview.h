#pragma once
// The two previews of the main window drawn into its preview grid: the schedule of time as it
// will be billed, with its column totals, and the additional information (the descriptions of
// the billed items). Each preview is an initialisation, a drawing pass and a finishing pass.
// Everything comes from the claim's derived collections and totals; nothing here changes it.
#include <QString>

#include <cstdint>

class QColor;

namespace qx3 {

class PreviewGrid;
class clsQX3Form;
class clsQX3ScheduleOfTimeItem;

// The background of the odd columns (1, 3, 5, ...).
inline constexpr std::uint32_t kPreviewShadeColour = 0xFAFAFA;

// A column's width in pixels: the grid's width shared out as 103 parts, times the percentage.
int PreviewColumnWidth(int gridWidthPixels, int widthPercent);

// Adds a column of the computed width, keyed "Column <columns before it>".
void ExportPreviewAddColumn(PreviewGrid& grid, int widthPercent);
// Appends a row, after an empty one when blankFirst.
void ExportPreviewAddRow(PreviewGrid& grid, bool blankFirst);
// Writes one cell of the last row. Money is written with two decimals and thousands; then a
// zero amount ("0.00") and a zero time ("00:00") show empty and the no-date value "31/12/29"
// shows "-".
void ExportPreviewSetText(PreviewGrid& grid, int column, const QString& text,
                          Qt::Alignment alignment, bool bold, bool underline, bool isMoney);
// What a cell shows for a text, by the rules above.
QString PreviewCellText(const QString& text, bool isMoney);

void ExportPreviewScheduleOfTimeInit(PreviewGrid& grid);
void ExportPreviewScheduleOfTimeDraw(PreviewGrid& grid, const clsQX3Form& claim);
void ExportPreviewScheduleOfTimeItemDraw(PreviewGrid& grid, const clsQX3ScheduleOfTimeItem& item);
void ExportPreviewScheduleOfTimeDeInit(PreviewGrid& grid);

void ExportPreviewAdditionalInformationInit(PreviewGrid& grid);
void ExportPreviewAdditionalInformationDraw(PreviewGrid& grid, const clsQX3Form& claim);
void ExportPreviewAdditionalInformationItemDraw(PreviewGrid& grid,
                                                const clsQX3ScheduleOfTimeItem& item);
void ExportPreviewAdditionalInformationDeInit(PreviewGrid& grid);

// Init, Draw and DeInit of one preview in that order.
void DrawScheduleOfTimePreview(PreviewGrid& grid, const clsQX3Form& claim);
void DrawAdditionalInformationPreview(PreviewGrid& grid, const clsQX3Form& claim);

} // namespace qx3
