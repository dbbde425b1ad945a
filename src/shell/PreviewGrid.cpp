/*
 * Keeps the table as a vector of columns and a vector of rows of cells, plus a cache of row tops
 * and the content height that Relayout rebuilds from the row heights. Every cell setter and reader
 * checks its 1-based indices through CellAt. Structural changes call Relayout, which does nothing
 * while redraw is off, so m_rowTops can lag m_rows; the scrolling readers and the painter check
 * that the two sizes match before using it. paintEvent finds the first row in view by binary
 * search on the tops, stops at the first row below the view, and fits each one-line cell's font to
 * its column as it draws.
 */
#include "PreviewGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "DevicePixels.h"
#include "Fonts.h"
#include "Units.h"

namespace qx3 {
namespace {

constexpr int kRowPadding = 4;  // pixels above and below the text of a row, together
constexpr int kScrollStep = 20; // pixels per arrow of the scroll bar

} // namespace

PreviewGrid::PreviewGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    QPalette white = viewport()->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(white);
    // With auto-fill on, the white Window colour is the background behind every cell without a
    // colour of its own.
    viewport()->setAutoFillBackground(true);
    // The grids' own face, whatever the window around it is drawn in.
    setFont(TahomaFont(8.25));
    // The four fonts are made once from the grid font, so drawing picks one by reference instead
    // of building a font per cell.
    m_plain = font();
    m_bold = m_plain;
    m_bold.setBold(true);
    m_plainUnderline = m_plain;
    m_plainUnderline.setUnderline(true);
    m_boldUnderline = m_bold;
    m_boldUnderline.setUnderline(true);
    // The line heights are fixed here; a later setFont would update neither them nor the four
    // fonts.
    m_lineHeight = QFontMetrics(m_plain).height();
    m_boldLineHeight = QFontMetrics(m_bold).height();
    verticalScrollBar()->setSingleStep(kScrollStep);
    horizontalScrollBar()->setSingleStep(kScrollStep);
}

void PreviewGrid::SetRedraw(bool redraw) {
    m_redraw = redraw;
    if (redraw)
        Relayout();
}

void PreviewGrid::Clear() {
    m_rows.clear();
    m_columns.clear();
    Relayout();
}

void PreviewGrid::AddColumn(int widthPixels, const QString& key) {
    // A negative width is stored as 0, and each existing row gains an empty cell, so every row
    // keeps one cell per column.
    m_columns.push_back({std::max(0, widthPixels), key});
    for (Row& row : m_rows)
        row.cells.resize(m_columns.size());
    Relayout();
}

int PreviewGrid::ColumnWidth(int column) const {
    // Columns are numbered from 1; any number out of range gives 0.
    return column >= 1 && column <= Columns() ? m_columns[column - 1].width : 0;
}

QString PreviewGrid::ColumnKey(int column) const {
    return column >= 1 && column <= Columns() ? m_columns[column - 1].key : QString();
}

int PreviewGrid::AddRow() {
    Row row;
    row.cells.resize(m_columns.size());
    // A new row gets one plain line plus padding; AutoHeightRows refits it later.
    row.height = m_lineHeight + kRowPadding;
    m_rows.push_back(std::move(row));
    // The shortcut holds only when the cache was complete before this row, e.g. 3 tops and now 4
    // rows: the new top is the old content height. In every other case, including while redraw is
    // off, Relayout is called (and returns at once while off).
    if (m_redraw && m_rowTops.size() + 1 == m_rows.size()) {
        // One more row below the others: no need to lay out the rest again.
        m_rowTops.push_back(m_contentHeight);
        m_contentHeight += m_rows.back().height;
        UpdateScrollRanges();
    } else {
        Relayout();
    }
    return Rows();
}

const PreviewGrid::Cell* PreviewGrid::CellAt(int row, int column) const {
    if (row < 1 || row > Rows() || column < 1 || column > Columns())
        return nullptr;
    return &m_rows[row - 1].cells[column - 1];
}

PreviewGrid::Cell* PreviewGrid::CellAt(int row, int column) {
    // Reuses the const bounds check; casting the result back is allowed because the call came
    // through a non-const object.
    return const_cast<Cell*>(std::as_const(*this).CellAt(row, column));
}

void PreviewGrid::SetCell(int row, int column, const QString& text, Qt::Alignment alignment,
                          bool bold, bool underline) {
    Cell* cell = CellAt(row, column);
    if (!cell)
        return;
    cell->text = text;
    cell->alignment = alignment;
    cell->bold = bold;
    cell->underline = underline;
    // Only a repaint: a change of text does not change row heights until AutoHeightRows runs.
    if (m_redraw)
        viewport()->update();
}

void PreviewGrid::SetCellWordWrap(int row, int column, bool wordWrap) {
    // Wrap and flush changes ask for no repaint; they take effect at the next paint or height fit.
    if (Cell* cell = CellAt(row, column))
        cell->wordWrap = wordWrap;
}

void PreviewGrid::SetCellFlush(int row, int column) {
    if (Cell* cell = CellAt(row, column))
        cell->flush = true;
}

void PreviewGrid::SetCellBackColour(int row, int column, const QColor& colour) {
    if (Cell* cell = CellAt(row, column)) {
        cell->back = colour;
        if (m_redraw)
            viewport()->update();
    }
}

QString PreviewGrid::CellText(int row, int column) const {
    const Cell* cell = CellAt(row, column);
    return cell ? cell->text : QString();
}

Qt::Alignment PreviewGrid::CellAlignment(int row, int column) const {
    const Cell* cell = CellAt(row, column);
    return cell ? cell->alignment : Qt::Alignment();
}

bool PreviewGrid::CellBold(int row, int column) const {
    const Cell* cell = CellAt(row, column);
    return cell && cell->bold;
}

bool PreviewGrid::CellWordWrap(int row, int column) const {
    const Cell* cell = CellAt(row, column);
    return cell && cell->wordWrap;
}

QColor PreviewGrid::CellBackColour(int row, int column) const {
    const Cell* cell = CellAt(row, column);
    if (!cell)
        return {};
    // A cell with no colour reads back as white, the viewport's fill.
    return cell->back.isValid() ? cell->back : QColor(Qt::white);
}

const QFont& PreviewGrid::FontFor(const Cell& cell) const {
    if (cell.bold)
        return cell.underline ? m_boldUnderline : m_bold;
    return cell.underline ? m_plainUnderline : m_plain;
}

QFont PreviewGrid::CellFont(int row, int column) const {
    const Cell* cell = CellAt(row, column);
    // The column index is in range here because CellAt found a cell.
    return cell ? FittedFont(*cell, m_columns[column - 1].width) : m_plain;
}

QFont PreviewGrid::FittedFont(const Cell& cell, int columnWidth) const {
    const QFont& font = FontFor(cell);
    if (cell.wordWrap || cell.text.isEmpty())
        return font;
    // The room is the column width less kCellPadding on each side unless the cell is flush, e.g. a
    // 60-pixel column leaves 54.
    const int room = columnWidth - (cell.flush ? 0 : 2 * kCellPadding);
    const int needed = QFontMetrics(font).horizontalAdvance(cell.text);
    if (needed <= room)
        return font;
    // Too wide for its column: a smaller size, never a cut figure.
    QFont smaller = font;
    // A font set by pixel size reports a point size of -1, so the size is scaled in whichever unit
    // the font uses.
    const bool points = font.pointSizeF() > 0;
    qreal size = points ? font.pointSizeF() : font.pixelSize();
    // The first guess scales by room over need: 8.25 points needing 80 pixels in 54 of room starts
    // near 5.57 points. Room is taken as at least 1 and the size never drops below 1.
    size = std::max<qreal>(1, size * std::max(1, room) / needed);
    for (;;) {
        if (points)
            smaller.setPointSizeF(size);
        else
            smaller.setPixelSize(static_cast<int>(size));
        // Metrics do not scale exactly, so the loop steps down a quarter point or one pixel until
        // the text fits, and returns at size 1 whatever the width.
        if (size <= 1 || QFontMetrics(smaller).horizontalAdvance(cell.text) <= room)
            return smaller;
        size = std::max<qreal>(1, size - (points ? 0.25 : 1));
    }
}

int PreviewGrid::FittedHeight(const Row& row) const {
    // Starting from one plain line means a row of empty cells still gets a line plus padding.
    int height = m_lineHeight;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const Cell& cell = row.cells[c];
        if (cell.text.isEmpty())
            continue;
        const QFontMetrics metrics(FontFor(cell));
        // The cached heights are used, so underlining does not change a row's height.
        const int lineHeight = cell.bold ? m_boldLineHeight : m_lineHeight;
        const int room = std::max(1, m_columns[c].width - (cell.flush ? 0 : 2 * kCellPadding));
        // Most cells hold one short line: measure its width before wrapping anything.
        if (!cell.wordWrap || (!cell.text.contains(QLatin1Char('\n')) &&
                               metrics.horizontalAdvance(cell.text) <= room)) {
            height = std::max(height, lineHeight);
            continue;
        }
        // A box 1 << 24 pixels tall leaves the height open, so boundingRect reports the full
        // wrapped height at the column's width.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, room, 1 << 24), Qt::TextWordWrap, cell.text);
        height = std::max(height, needed.height());
    }
    return height + kRowPadding;
}

void PreviewGrid::AutoHeightRows() {
    for (Row& row : m_rows)
        row.height = FittedHeight(row);
    // While redraw is off the heights are stored but the tops are left for SetRedraw(true) to
    // rebuild.
    Relayout();
}

int PreviewGrid::RowHeight(int row) const {
    return row >= 1 && row <= Rows() ? m_rows[row - 1].height : 0;
}

void PreviewGrid::Relayout() {
    if (!m_redraw)
        return;
    // Rebuilt from scratch as running sums: heights 20, 20 and 34 give tops 0, 20 and 40 and a
    // content height of 74.
    m_rowTops.resize(m_rows.size());
    int y = 0;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        m_rowTops[r] = y;
        y += m_rows[r].height;
    }
    m_contentHeight = y;
    UpdateScrollRanges();
}

void PreviewGrid::UpdateScrollRanges() {
    int width = 0;
    for (const Column& column : m_columns)
        width += column.width;
    const QSize view = viewport()->size();
    verticalScrollBar()->setPageStep(view.height());
    // The range ends at the content height less the view, so scrolling stops with the last row at
    // the bottom; content shorter than the view gives a range of 0.
    verticalScrollBar()->setRange(0, std::max(0, m_contentHeight - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
    viewport()->update();
}

int PreviewGrid::RowAtY(int y) const {
    // The last row whose top lies at or above y.
    const auto it = std::upper_bound(m_rowTops.begin(), m_rowTops.end(), y);
    return static_cast<int>(it - m_rowTops.begin());
}

int PreviewGrid::TopRow() const {
    if (m_rows.empty() || m_rowTops.size() != m_rows.size())
        return 0;
    // The max turns RowAtY's 0 into row 1.
    return std::max(1, RowAtY(verticalScrollBar()->value()));
}

int PreviewGrid::BottomRow() const {
    if (m_rows.empty() || m_rowTops.size() != m_rows.size())
        return 0;
    // The last content pixel in view, hence the -1; clamped because the view can reach past the
    // last row.
    const int bottom = verticalScrollBar()->value() + viewport()->height() - 1;
    return std::clamp(RowAtY(bottom), 1, Rows());
}

void PreviewGrid::EnsureVisible(int row) {
    if (row < 1 || row > Rows() || m_rowTops.size() != m_rows.size())
        return;
    QScrollBar* bar = verticalScrollBar();
    const int top = m_rowTops[row - 1];
    const int bottom = top + m_rows[row - 1].height;
    // A row above the view is brought to the top and one below it is brought up until its bottom
    // edge shows; a row taller than the view ends with its bottom showing.
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + viewport()->height())
        bar->setValue(bottom - viewport()->height());
}

void PreviewGrid::SetTopRow(int row) {
    if (row < 1 || row > Rows() || m_rowTops.size() != m_rows.size())
        return;
    // QScrollBar clamps the value to its range, so near the end the row can stay below the top.
    verticalScrollBar()->setValue(m_rowTops[row - 1]);
}

void PreviewGrid::paintEvent(QPaintEvent*) {
    // Nothing is drawn while the row-top cache is out of date.
    if (!m_redraw || m_rowTops.size() != m_rows.size())
        return;
    QPainter painter(viewport());
    const int dy = verticalScrollBar()->value();
    const int dx = horizontalScrollBar()->value();
    const int viewHeight = viewport()->height();
    const QColor line = ColourFromBGR(kGridLineColour);
    const DevicePixels pixels(painter);
    painter.setPen(Qt::black);
    // RowAtY is 1-based, so subtracting 1 gives the 0-based index of the row at the top of the
    // view.
    for (int r = std::max(0, RowAtY(dy) - 1); r < Rows(); ++r) {
        const int top = m_rowTops[r] - dy;
        if (top >= viewHeight)
            break;
        const Row& row = m_rows[r];
        int x = -dx;
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const Cell& cell = row.cells[c];
            // Each cell's box spans the whole row height, so the vertical alignment flag places
            // the text within the row.
            const QRect box(x, top, m_columns[c].width, row.height);
            if (cell.back.isValid())
                painter.fillRect(box, cell.back);
            if (!cell.text.isEmpty()) {
                painter.setFont(FittedFont(cell, m_columns[c].width));
                // The alignment is combined with the wrap flag into drawText's integer flags.
                int flags = static_cast<int>(cell.alignment);
                if (cell.wordWrap)
                    flags |= Qt::TextWordWrap;
                const int pad = cell.flush ? 0 : kCellPadding;
                painter.drawText(box.adjusted(pad, 0, -pad, 0), flags, cell.text);
            }
            x += m_columns[c].width;
        }
        // The line lies on the row's own device pixels, whole at any display scale.
        pixels.Ring(pixels.Of(QRect(-dx, top, x + dx, row.height)), line,
                    QMargins(0, 0, 0, pixels.Count(1)));
    }
}

void PreviewGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Relayout after the base resize, so the page steps and scroll ranges follow the new viewport
    // size.
    Relayout();
}

void PreviewGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        emit RightButtonReleased(event->globalPosition().toPoint());
    QAbstractScrollArea::mouseReleaseEvent(event);
}

} // namespace qx3
