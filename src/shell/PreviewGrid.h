#pragma once
// The main window's read-only preview table: columns of fixed pixel widths, rows of cells each
// with its own text, alignment, weight and background. Only the rows in view are painted, and
// row heights are fitted once per drawing, so a preview of tens of thousands of rows stays quick.
// No header, no vertical lines, no selection or focus marks: it shows, it is not edited.
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QString>

#include <vector>

namespace qx3 {

class PreviewGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The grid lines between rows.
    static constexpr unsigned kGridLineColour = 0xF2F2F2;
    // Pixels left and right of a cell's text (none in a flush cell).
    static constexpr int kCellPadding = 3;

    explicit PreviewGrid(QWidget* parent = nullptr);

    // While off, changes are kept but nothing is laid out or painted; switching it on lays out
    // and paints once.
    void SetRedraw(bool redraw);
    bool Redraw() const { return m_redraw; }

    // Removes every row and column.
    void Clear();
    void AddColumn(int widthPixels, const QString& key);
    int Columns() const { return static_cast<int>(m_columns.size()); }
    int ColumnWidth(int column) const; // 1-based
    QString ColumnKey(int column) const;

    // Appends an empty row (white, no text) and returns its number (1-based).
    int AddRow();
    int Rows() const { return static_cast<int>(m_rows.size()); }

    // One cell, row and column 1-based. Out-of-range cells are ignored or read as empty.
    void SetCell(int row, int column, const QString& text, Qt::Alignment alignment, bool bold,
                 bool underline);
    // A wrapped cell breaks its text into lines at the column's width.
    void SetCellWordWrap(int row, int column, bool wordWrap);
    // A flush cell has no margin, so two cells' texts can meet at their border.
    void SetCellFlush(int row, int column);
    void SetCellBackColour(int row, int column, const QColor& colour);
    QString CellText(int row, int column) const;
    Qt::Alignment CellAlignment(int row, int column) const;
    bool CellBold(int row, int column) const;
    bool CellWordWrap(int row, int column) const;
    // The font a cell's text is drawn in: the grid's, or for a one-line text wider than its
    // column a smaller size of it, so that a figure always shows whole.
    QFont CellFont(int row, int column) const;
    QColor CellBackColour(int row, int column) const;

    // Fits every row's height to its text (wrapped cells grow).
    void AutoHeightRows();
    int RowHeight(int row) const;

    // The first and last rows wholly or partly in view (0 when there are none).
    int TopRow() const;
    int BottomRow() const;
    // Scrolls as little as needed to bring the row into view; rows outside 1..Rows are ignored.
    void EnsureVisible(int row);
    // Scrolls so that the row is the first in view, as far as the scroll range allows.
    void SetTopRow(int row);

signals:
    // A right mouse button released over the grid, at that global position.
    void RightButtonReleased(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Cell {
        QString text;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        bool bold = false;
        bool underline = false;
        bool wordWrap = false;
        bool flush = false;
        QColor back; // invalid: the grid's white
    };
    struct Row {
        std::vector<Cell> cells;
        int height = 0;
    };
    struct Column {
        int width = 0;
        QString key;
    };

    const Cell* CellAt(int row, int column) const;
    Cell* CellAt(int row, int column);
    int FittedHeight(const Row& row) const;
    void Relayout();
    void UpdateScrollRanges();
    int RowAtY(int y) const;
    const QFont& FontFor(const Cell& cell) const;
    QFont FittedFont(const Cell& cell, int columnWidth) const;

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    // Top edge of each row in content pixels, and the total height; valid while laid out.
    std::vector<int> m_rowTops;
    int m_contentHeight = 0;
    bool m_redraw = true;
    int m_lineHeight = 0;
    int m_boldLineHeight = 0;
    QFont m_plain, m_bold, m_plainUnderline, m_boldUnderline;
};

} // namespace qx3
