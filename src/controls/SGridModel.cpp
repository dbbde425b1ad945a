/*
 * Holds the drawn columns and the current rows. Setting the columns resets the whole model and
 * drops every row, while a row list replaces the old one with at most one insertion or removal at
 * the end plus one change report over the rows kept. Cell text, fonts, colours, shading and
 * alignment come from the row's cells and the column's look; the header takes its caption and
 * alignment from the column. Header and cell alignment codes are read by two separate tables.
 */
#include "SGridModel.h"

#include "Units.h"

namespace qx3 {

namespace {
// Header codes: 1 is right and 2 is centred; the cell table below has these two the other way
// round, so a column's codes must not be shared between the two.
Qt::Alignment HeaderAlignment(int code) {
    switch (code) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

Qt::Alignment CellAlignment(int code) {
    switch (code) {
    case 1:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

SGridModel::SGridModel(QObject* parent) : QAbstractTableModel(parent) {}

QFont SGridModel::SymbolFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    return font;
}

void SGridModel::SetColumns(std::vector<SGridColumnLook> columns) {
    // A reset, because the column count changes; the rows are dropped since their cells were laid
    // out for the old columns.
    beginResetModel();
    m_columns = std::move(columns);
    m_rows.clear();
    endResetModel();
}

void SGridModel::ReplaceRows(std::vector<SGridRow> rows) {
    const int before = static_cast<int>(m_rows.size());
    const int after = static_cast<int>(rows.size());
    // 4 rows before and 10 after reports an insertion of rows 4 to 9, while 10 before and 4 after
    // reports a removal of rows 4 to 9; either way rows 0 to 3 are then reported changed. The new
    // list is stored between begin and end so that views see the new count with the new rows.
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_rows = std::move(rows);
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_rows = std::move(rows);
        endRemoveRows();
    } else {
        m_rows = std::move(rows);
    }
    const int kept = std::min(before, after);
    // With no columns, index(kept - 1, -1) would be no cell at all, so nothing is reported.
    if (kept > 0 && !m_columns.empty())
        emit dataChanged(index(0, 0), index(kept - 1, static_cast<int>(m_columns.size()) - 1));
}

int SGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant SGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const SGridRow& row = m_rows[static_cast<std::size_t>(index.row())];
    const SGridColumnLook& column = m_columns[static_cast<std::size_t>(index.column())];
    const auto col = static_cast<std::size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // A row with fewer cells than columns shows empty text in the columns it lacks.
        return col < row.cells.size() ? row.cells[col].text : QString();
    case Qt::FontRole:
        // A symbol cell takes the symbol font's family and size but keeps the column font's bold,
        // italic and underline.
        if (col < row.cells.size() && row.cells[col].symbol) {
            QFont font = SymbolFont();
            font.setBold(column.font.bold());
            font.setItalic(column.font.italic());
            font.setUnderline(column.font.underline());
            return font;
        }
        return column.font;
    case Qt::ForegroundRole:
        return column.colour;
    case Qt::BackgroundRole:
        // Every other row is shaded.
        return ColourFromBGR(index.row() % 2 == 1 ? 0xFAFAFA : 0xFFFFFF);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(CellAlignment(column.cellAlignment));
    case ItemDataRole:
        // The item index stored with the row, read back through the custom role.
        return row.itemData;
    default:
        return {};
    }
}

QVariant SGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections outside the columns are left to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const SGridColumnLook& column = m_columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole)
        return column.caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(HeaderAlignment(column.headerAlignment));
    return {};
}

Qt::ItemFlags SGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells can be selected but never edited.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace qx3
