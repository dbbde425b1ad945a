#pragma once
// The list grid: shows a claim list (or any 1-based collection of items) one row per item, each
// cell a property of the item read by name. An orderable grid keeps the items' OrderID equal to
// the row numbers it shows and lets the user move the selected row with its up-down arrows.
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GridItem.h"
#include "SGridModel.h"

class QMenu;
class QToolButton;

namespace qx3 {

class SGridView;

// One column definition, the arguments of AddColumn.
struct SGridColumn {
    QString sCaption;
    std::int32_t lColumnAlignment = 0;
    std::int32_t lCellAlignment = 0;
    std::int32_t lWidthPercentage = 0;
    QString sPropertyName;
    bool bBold = false;
    bool bItalic = false;
    bool bUnderline = false;
    std::uint32_t lForeColour = 0;
    bool bSortBy = false;
    std::int32_t oSortType = 0;
    bool bVisible = true;
    std::shared_ptr<const IPropertySource> oParameterObject;
    QString sParameterProperty;
    bool bHyperlink = false;
};

class oSGrid : public QWidget {
    Q_OBJECT
public:
    explicit oSGrid(QWidget* parent = nullptr);
    ~oSGrid() override;

    // Design properties.
    bool Orderable() const { return m_orderable; }
    void SetOrderable(bool bVal);
    // The object name of the host window's QMenu that a right click opens.
    QString PopupMenuName() const { return m_popupMenuName; }
    void SetPopupMenuName(const QString& sVal);
    bool MultiSelect() const;
    void SetMultiSelect(bool bVal);

    void ClearAll();
    void SetItemCollection(std::shared_ptr<IGridCollection> cCollection);
    template <GridListItem T> void SetItemCollection(std::shared_ptr<const ItemCollection<T>> c) {
        SetItemCollection(GridCollection<T>(std::move(c)));
    }
    void Draw();
    void Redraw(bool bAutoScrollToSelectedItem = true);
    void Clear();
    void AddColumn(const QString& sCaption, std::int32_t lColumnAlignment,
                   std::int32_t lCellAlignment, std::int32_t lWidthPercentage,
                   const QString& sPropertyName, bool bBold = false, bool bItalic = false,
                   bool bUnderline = false, std::uint32_t lForeColour = 0, bool bSortBy = false,
                   std::int32_t oSortType = 0, bool bVisible = true,
                   std::shared_ptr<const IPropertySource> oParameterObject = nullptr,
                   const QString& sParameterProperty = {}, bool bHyperlink = false);
    void DrawColumns();

    // The item data (the item's Index) of the selected row; 0 when no row is selected.
    std::int32_t SelectedItemData() const;
    // The items of the selected rows, in row order; empty with no collection.
    ItemCollection<IGridItem> SelectedItemCollection() const;
    // The same as the host's own item class, when the collection was given as one.
    template <GridListItem T> ItemCollection<T> SelectedItemCollectionOf() const {
        ItemCollection<T> out;
        const auto* typed = dynamic_cast<const ListCollectionAdapter<T>*>(m_collection.get());
        if (!typed || !typed->Collection())
            return out;
        for (std::int32_t itemData : SelectedItemDatas())
            if (auto item = typed->Collection()->Item(itemData))
                out.Append(std::move(item));
        return out;
    }
    // Selects a row from 1 to Rows; past the last row the last, 0 or an empty grid none. The
    // current cell keeps its column.
    void SelectRow(std::int32_t lRow);
    // Frames the current cell, for a host whose Enter acts on the cell's column (off at first).
    bool ShowCurrentCell() const { return m_showCurrentCell; }
    void SetShowCurrentCell(bool show);
    std::int32_t Rows() const;
    // The selected row, 0 when none.
    std::int32_t SelectedRow() const;

    // The parts, for the hosts' layouts and for tests.
    QTableView* sgGrid() const;
    QWidget* udUpDown() const { return m_upDown; }
    QTimer* tmrTimedKeyPressCapture() { return &m_typedTimer; }
    SGridModel* Model() const { return m_model; }
    QColor BorderColour() const { return m_borderColour; }
    const std::vector<SGridColumn>& Columns() const { return m_definitions; }

    // The up-down arrows.
    void MoveSelectedDown();
    void MoveSelectedUp();

signals:
    void Click(int lRow, int lCol, int lItemData);
    void DoubleClick(int lRow, int lCol, int lItemData);
    // Shift is the Qt keyboard modifiers; a handler that clears bShowPopupMenu keeps the menu shut.
    void RightClick(int& Shift, int lRow, int lCol, bool& bShowPopupMenu);
    void SelectionChange(int lRow, int lItemData);
    // KeyCode is the Qt key; a handler that sets it to 0 suppresses Enter and Delete, one that
    // clears bDoDefault keeps the grid from moving on the key.
    void KeyDown(int& KeyCode, int& Shift, bool& bDoDefault);
    void DeletePressed();
    void TimedKeyPress(const QString& sValue);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class SGridView;

    std::vector<SGridRow> FillRows();
    void SortRows(std::vector<SGridRow>& rows) const;
    void Renumber();
    void AutoHeightRows();
    void Layout();
    void SetBorderColour(bool focused);
    void ScrollToRow(int row);
    std::vector<std::int32_t> SelectedItemDatas() const;
    std::shared_ptr<IGridItem> ItemOfRow(int row) const;
    void ReportSelection();
    // Selects the row with its current cell in that column (the first shown for none).
    void SelectCell(std::int32_t lRow, int column);
    void MoveSelected(int step);

    // The view's reports.
    bool HandleKeyPress(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void HandleRightRelease(const QPoint& pos, const QPoint& globalPos,
                            Qt::KeyboardModifiers modifiers);
    void HandleTypedTimeout();

    SGridView* m_view = nullptr;
    SGridModel* m_model = nullptr;
    QWidget* m_upDown = nullptr;
    QTimer m_typedTimer;
    QString m_typed;
    std::vector<SGridColumn> m_definitions;
    std::shared_ptr<IGridCollection> m_collection;
    bool m_orderable = false;
    bool m_columnsHaveOrder = false; // the drawn columns end with the hidden order column
    QString m_popupMenuName;
    QColor m_borderColour;
    int m_reportedRow = 0;
    bool m_quietSelection = false;
    bool m_showCurrentCell = false;
    int m_lineHeight = 0;
    // Heights of wrapped cell texts, per drawn column (widths only change with the columns).
    std::vector<QHash<QString, int>> m_wrappedHeights;
};

} // namespace qx3
