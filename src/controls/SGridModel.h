#pragma once
// The table behind the list grid: its drawn columns and its rows of cell texts. The grid fills
// and sorts whole row lists and hands them over at once, so a redraw costs a few signals, not
// one per row.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <vector>

#include "GridSort.h"

namespace qx3 {

struct SGridCell {
    QString text;
    bool symbol = false; // a flag drawn as a tick or a cross, in the larger symbol font
};

struct SGridRow {
    std::int32_t itemData = 0;      // the Index of the item the last fill put into the row
    std::vector<SGridCell> cells;   // one per drawn column
    std::vector<SGridSortKey> keys; // one per sort key, the order key last
};

// A drawn column: header and cell looks. The column's cells share its font and colour.
struct SGridColumnLook {
    QString caption;
    int headerAlignment = 0; // 0 left, 1 right, 2 centred
    int cellAlignment = 0;   // 0 left, 1 centred, 2 right
    QFont font;
    QColor colour;
    bool visible = true;
    int widthPixels = -1; // -1: the view's default width
};

class SGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles { ItemDataRole = Qt::UserRole + 1 };

    explicit SGridModel(QObject* parent = nullptr);

    // Replaces the columns; every row goes with them.
    void SetColumns(std::vector<SGridColumnLook> columns);
    const std::vector<SGridColumnLook>& Columns() const { return m_columns; }

    // Takes the new rows, reusing the rows that are there: one insertion or removal at the end
    // and one change report over the rows kept.
    void ReplaceRows(std::vector<SGridRow> rows);
    const std::vector<SGridRow>& Rows() const { return m_rows; }
    void ClearRows() { ReplaceRows({}); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The symbol font of ticks and crosses.
    static QFont SymbolFont();

private:
    std::vector<SGridColumnLook> m_columns;
    std::vector<SGridRow> m_rows;
};

} // namespace qx3
