/*
 * Implements a list grid control around a QTableView backed by an SGridModel. AddColumn collects
 * column definitions, and DrawColumns turns them into column looks with fonts, colours and pixel
 * widths. Redraw then reads each item of the host's collection into rows, sorts them, passes them
 * to the model and sizes each row to fit its wrapped text. The view sends its keys, right clicks
 * and focus changes back through the Handle methods and SetBorderColour, which turn them into the
 * control's signals and border colour. Selection changes are reported once through
 * ReportSelection, which stays quiet while Redraw rebuilds the rows.
 */
#include "oSGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

#include "DevicePixels.h"
#include "Progress.h"
#include "Units.h"

namespace qx3 {

namespace {

// FillRows reports progress only for rows after this one, so short lists never touch the progress
// display.
constexpr int kProgressFromRow = 250;
constexpr std::uint32_t kGridLineColour = 0xF2F2F2;
constexpr std::uint32_t kSelectedBack = 0xEBD4B2;
constexpr std::uint32_t kHyperlinkColour = 0xFF0000;
// The up-down arrows' design size, 255 x 735 twips.
constexpr int kUpDownWidth = TwipsToPixels(255);
constexpr int kUpDownHeight = TwipsToPixels(735);
// Room the cell delegate leaves around a cell's text.
constexpr int kCellTextMargin = 8;
// Once a column has remembered more than this many texts, its cache is emptied, which caps memory
// for long lists.
constexpr qsizetype kMaxRememberedHeights = 100000;
// The width of the current cell's frame, in pixels.
constexpr int kCurrentCellFrame = 2;

const QString kTick = QStringLiteral("\u2713");
const QString kCross = QStringLiteral("\u2717");

QFont GridFont(double points) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    return font;
}

// Halves to even, as the widths of the columns are worked out.
int WholeNumber(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// Draws each cell without a focus rectangle and with a horizontal grid line below it; where the
// host asks for it, the current cell is framed.
class SGridDelegate : public QStyledItemDelegate {
public:
    SGridDelegate(const oSGrid& grid, QObject* parent)
        : QStyledItemDelegate(parent), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The option is copied so that the focus flag can be cleared without touching the caller's
        // state.
        QStyleOptionViewItem opt(option);
        opt.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, opt, index);
        // The line and the frame lie on the cell's own device pixels, so the next row's cells
        // never paint over them at a fractional scale.
        const DevicePixels pixels(*painter);
        const QRect cell = pixels.Of(opt.rect);
        pixels.Ring(cell, ColourFromBGR(kGridLineColour), QMargins(0, 0, 0, pixels.Count(1)));
        if (m_grid.ShowCurrentCell() && index == m_grid.sgGrid()->currentIndex())
            pixels.Ring(cell, ColourFromBGR(kAccentColour), pixels.Count(kCurrentCellFrame));
    }

private:
    const oSGrid& m_grid;
};

} // namespace

// The inner grid: passes its keys, right-button releases and focus changes to the control.
class SGridView : public QTableView {
public:
    // The view is a child of the control, so Qt deletes it along with the control.
    explicit SGridView(oSGrid* grid) : QTableView(grid), m_grid(grid) {}
    // The grid's own part is gone before its children are: a view that loses the focus while
    // they are destroyed must not report to it.
    void ForgetGrid() { m_grid = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // When a KeyDown handler clears bDoDefault, the view does not move on the key. Enter never
        // reaches the view, even when the grid lets it through.
        if (m_grid->HandleKeyPress(event->key(), event->modifiers(), event->text()) && !enter)
            QTableView::keyPressEvent(event);
        else
            event->accept(); // Enter belongs to the grid: it opens the row, not the default button
    }
    // Typed characters are only collected for the host (TimedKeyPress); the view's own search
    // would move the selection to a row whose text starts with them.
    void keyboardSearch(const QString&) override {}
    void mousePressEvent(QMouseEvent* event) override {
        // A click beside the rows keeps the selection the host may be about to act on.
        if (!indexAt(event->position().toPoint()).isValid()) {
            setFocus(Qt::MouseFocusReason);
            event->accept();
            return;
        }
        QTableView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QTableView::mouseReleaseEvent(event);
        // The base handler runs first, so the view's own release handling is complete before the
        // grid selects a row or opens a menu.
        if (event->button() == Qt::RightButton)
            m_grid->HandleRightRelease(event->position().toPoint(),
                                       event->globalPosition().toPoint(), event->modifiers());
    }
    void focusInEvent(QFocusEvent* event) override {
        QTableView::focusInEvent(event);
        // The null check is needed because of ForgetGrid: once the control is being destroyed, a
        // focus change must not reach it.
        if (m_grid)
            m_grid->SetBorderColour(true);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QTableView::focusOutEvent(event);
        if (m_grid)
            m_grid->SetBorderColour(false);
    }

private:
    oSGrid* m_grid;
};

oSGrid::oSGrid(QWidget* parent) : QWidget(parent) {
    QPalette back = palette();
    // The control's 1-pixel margin around the view is filled white, and paintEvent draws the
    // border over it.
    back.setColor(QPalette::Window, Qt::white);
    setPalette(back);
    setAutoFillBackground(true);

    m_model = new SGridModel(this);
    m_view = new SGridView(this);
    m_view->setObjectName(QStringLiteral("sgGrid"));
    m_view->setModel(m_model);
    // The delegate keeps a reference to the control and is owned by the view; the view is a child
    // of the control, so the control outlives the delegate.
    m_view->setItemDelegate(new SGridDelegate(*this, m_view));
    // The view keeps an 8.25-point font, and DrawColumns gives this font to the hidden order
    // column. Data columns get their own 8-point fonts.
    m_view->setFont(GridFont(8.25));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setShowGrid(false);
    m_view->setWordWrap(true);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setContextMenuPolicy(Qt::PreventContextMenu);
    m_view->setTabKeyNavigation(false);
    // The control hands the focus to its inner grid, which takes the keys.
    setFocusProxy(m_view);
    QPalette colours = m_view->palette();
    // Active and Inactive are given the same colours, so the selected row looks the same whether
    // or not the grid has the focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Base, Qt::white);
        colours.setColor(group, QPalette::Text, Qt::black);
        colours.setColor(group, QPalette::Highlight, ColourFromBGR(kSelectedBack));
        colours.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    m_view->setPalette(colours);
    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* rows = m_view->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    // Each row is one line of the 8-point column font plus 4 pixels. AutoHeightRows also uses this
    // height as the smallest row.
    m_lineHeight = QFontMetrics(GridFont(8)).height() + 4;
    rows->setDefaultSectionSize(m_lineHeight);

    m_upDown = new QWidget(this);
    m_upDown->setObjectName(QStringLiteral("udUpDown"));
    m_upDown->setFixedSize(kUpDownWidth, kUpDownHeight);
    auto* arrows = new QVBoxLayout(m_upDown);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (const bool up : {true, false}) {
        auto* arrow = new QToolButton(m_upDown);
        arrow->setObjectName(up ? QStringLiteral("udUp") : QStringLiteral("udDown"));
        arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrows->addWidget(arrow);
        // Each arrow swaps the selected row with its neighbour; MoveSelected does nothing unless
        // the grid is orderable.
        connect(arrow, &QToolButton::clicked, this,
                [this, up] { up ? MoveSelectedUp() : MoveSelectedDown(); });
    }
    m_upDown->hide();

    m_typedTimer.setObjectName(QStringLiteral("tmrTimedKeyPressCapture"));
    // Each typed character restarts this single-shot timer. The collected text is reported only
    // after 500 ms with no new character.
    m_typedTimer.setInterval(500);
    m_typedTimer.setSingleShot(true);
    connect(&m_typedTimer, &QTimer::timeout, this, &oSGrid::HandleTypedTimeout);

    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // The signal carries 1-based row and column numbers and the row's item data, not the model
        // index.
        emit DoubleClick(index.row() + 1, index.column() + 1,
                         m_model->Rows()[static_cast<std::size_t>(index.row())].itemData);
    });
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        emit Click(index.row() + 1, index.column() + 1,
                   m_model->Rows()[static_cast<std::size_t>(index.row())].itemData);
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ReportSelection(); });

    // Starts with no columns and an empty height cache, as after a host's own ClearAll.
    ClearAll();
    m_borderColour = ColourFromBGR(kBorderColour);
}

oSGrid::~oSGrid() {
    // ForgetGrid runs first so that focus-out events from the view, sent while Qt destroys the
    // children, do not reach the control.
    m_view->ForgetGrid();
}

QTableView* oSGrid::sgGrid() const {
    return m_view;
}

void oSGrid::SetOrderable(bool bVal) {
    // Layout shows or hides the arrows at once. The hidden order column only appears after the
    // next DrawColumns.
    m_orderable = bVal;
    Layout();
}

void oSGrid::SetPopupMenuName(const QString& sVal) {
    m_popupMenuName = sVal;
    Redraw(true);
}

bool oSGrid::MultiSelect() const {
    return m_view->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void oSGrid::SetMultiSelect(bool bVal) {
    m_view->setSelectionMode(bVal ? QAbstractItemView::ExtendedSelection
                                  : QAbstractItemView::SingleSelection);
}

void oSGrid::ClearAll() {
    m_definitions.clear();
    // Only the columns are reset; the collection and the rows already in the model stay.
    m_model->SetColumns({});
    m_columnsHaveOrder = false;
    m_wrappedHeights.clear();
}

void oSGrid::SetItemCollection(std::shared_ptr<IGridCollection> cCollection) {
    m_collection = std::move(cCollection);
}

void oSGrid::AddColumn(const QString& sCaption, std::int32_t lColumnAlignment,
                       std::int32_t lCellAlignment, std::int32_t lWidthPercentage,
                       const QString& sPropertyName, bool bBold, bool bItalic, bool bUnderline,
                       std::uint32_t lForeColour, bool bSortBy, std::int32_t oSortType,
                       bool bVisible, std::shared_ptr<const IPropertySource> oParameterObject,
                       const QString& sParameterProperty, bool bHyperlink) {
    // The definition is only recorded here; nothing on screen changes until DrawColumns or Draw
    // runs.
    m_definitions.push_back({sCaption, lColumnAlignment, lCellAlignment, lWidthPercentage,
                             sPropertyName, bBold, bItalic, bUnderline, lForeColour, bSortBy,
                             oSortType, bVisible, std::move(oParameterObject), sParameterProperty,
                             bHyperlink});
}

void oSGrid::DrawColumns() {
    // The view is laid out first, so the widths below come from its current width.
    Layout();
    std::vector<SGridColumnLook> looks;
    // Usable width is the view's width in twips minus 300. At 15 twips per pixel, a 500-pixel view
    // gives 7200 usable twips, a 25% column gets 1800 twips, and 1800 twips is 120 pixels.
    const int usable = WholeNumber(m_view->width() * kTwipsPerPixel - 300.0);
    for (const SGridColumn& definition : m_definitions) {
        SGridColumnLook look;
        look.caption = definition.sCaption;
        look.headerAlignment = definition.lColumnAlignment;
        look.cellAlignment = definition.lCellAlignment;
        look.font = GridFont(8);
        look.font.setBold(definition.bBold);
        look.font.setItalic(definition.bItalic);
        look.font.setUnderline(definition.bUnderline || definition.bHyperlink);
        look.colour =
            ColourFromBGR(definition.bHyperlink ? kHyperlinkColour : definition.lForeColour);
        look.visible = definition.bVisible;
        const int twips = WholeNumber(usable / 100.0 * definition.lWidthPercentage);
        look.widthPixels = std::max(0, WholeNumber(static_cast<double>(twips) / kTwipsPerPixel));
        looks.push_back(std::move(look));
    }
    // The order column goes last and is hidden. FillRows and Redraw write the order number into
    // the last cell only when m_columnsHaveOrder says the drawn columns end with it.
    if (m_orderable) {
        SGridColumnLook order;
        order.caption = QStringLiteral("OrderID");
        order.font = m_view->font();
        order.colour = Qt::black;
        order.visible = false;
        looks.push_back(std::move(order));
    }
    // This records what was drawn, because SetOrderable can change m_orderable later without
    // redrawing the columns.
    m_columnsHaveOrder = m_orderable;
    // New column widths make every remembered wrapped height stale, so each column's cache starts
    // empty again.
    m_wrappedHeights.assign(looks.size(), {});
    m_model->SetColumns(looks);
    for (int i = 0; i < static_cast<int>(looks.size()); ++i) {
        const SGridColumnLook& look = looks[static_cast<std::size_t>(i)];
        m_view->setColumnHidden(i, !look.visible);
        if (look.widthPixels >= 0)
            m_view->setColumnWidth(i, look.widthPixels);
    }
}

void oSGrid::Draw() {
    // Updates are held back so that the column change and the refill are painted as one.
    m_view->setUpdatesEnabled(false);
    DrawColumns();
    Redraw(true);
    m_view->setUpdatesEnabled(true);
}

std::vector<SGridRow> oSGrid::FillRows() {
    const std::int32_t count = m_collection->Count();
    const std::size_t columns = m_model->Columns().size();
    std::vector<SGridRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    const QString loading = QStringLiteral("Loading, please wait");
    // Property names and parameters are worked out once per fill, not once per cell.
    std::vector<std::string> names;
    std::vector<std::optional<std::string>> arguments;
    for (const SGridColumn& definition : m_definitions) {
        names.push_back(definition.sPropertyName.toStdString());
        std::optional<std::string> argument;
        // The argument is read once from the parameter object. A missing value becomes an empty
        // string, while a column without a parameter gets no argument at all.
        if (!definition.sParameterProperty.isEmpty() && definition.oParameterObject)
            argument = definition.oParameterObject
                           ->Property(definition.sParameterProperty.toStdString(), nullptr)
                           .value_or(std::string());
        arguments.push_back(std::move(argument));
    }
    for (std::int32_t i = 1; i <= count; ++i) {
        if (i > kProgressFromRow)
            SetProgress(i, count, loading);
        const std::shared_ptr<IGridItem> item = m_collection->Item(i);
        SGridRow row;
        row.cells.resize(columns);
        // A missing item still takes a row, with empty cells, no sort keys and the row's default
        // item data.
        if (!item) {
            rows.push_back(std::move(row));
            continue;
        }
        for (std::size_t j = 0; j < m_definitions.size(); ++j) {
            const SGridColumn& definition = m_definitions[j];
            const std::string value =
                item->Property(names[j], arguments[j] ? &*arguments[j] : nullptr)
                    .value_or(std::string());
            // Sort keys are built for every sort-by definition, even for definitions added after
            // the columns were drawn. Their order follows the definitions, which is the order
            // SortRows reads them in.
            if (definition.bSortBy)
                row.keys.push_back(MakeSortKey(value, definition.oSortType));
            // Definitions added after the last DrawColumns have no drawn column, so their values
            // serve only as sort keys.
            if (j >= columns)
                continue;
            SGridCell& cell = row.cells[j];
            // "True" and "False" become symbol cells, and AutoHeightRows gives symbol cells the
            // symbol font's height.
            if (value == "True") {
                cell.text = kTick;
                cell.symbol = true;
            } else if (value == "False") {
                cell.text = kCross;
                cell.symbol = true;
            } else if (value == "01/01/1700") {
                cell.text = QStringLiteral("-");
            } else {
                cell.text = QString::fromStdString(value);
            }
        }
        row.itemData = item->Index();
        if (m_orderable) {
            const std::int32_t order = item->OrderID();
            if (m_columnsHaveOrder)
                row.cells.back().text = QString::number(order);
            // The order key always comes after the sort-by keys, so OrderID only decides between
            // rows that are equal on every sort-by column.
            row.keys.push_back(MakeOrderKey(order));
        }
        rows.push_back(std::move(row));
    }
    ClearProgress();
    return rows;
}

void oSGrid::SortRows(std::vector<SGridRow>& rows) const {
    // The types are listed in the same order FillRows pushes keys, so types[k] always describes
    // keys[k].
    std::vector<int> types;
    for (const SGridColumn& definition : m_definitions)
        if (definition.bSortBy)
            types.push_back(definition.oSortType);
    if (m_orderable)
        types.push_back(sgSortNumeric);
    if (types.empty())
        return;
    // Equal rows keep collection order, so a redraw never shuffles them.
    std::stable_sort(rows.begin(), rows.end(), [&types](const SGridRow& a, const SGridRow& b) {
        // A row with fewer keys, such as one for a missing item, is compared only on the keys both
        // rows have.
        const std::size_t keys = std::min({types.size(), a.keys.size(), b.keys.size()});
        for (std::size_t k = 0; k < keys; ++k) {
            const int c = CompareSortKeys(a.keys[k], b.keys[k], types[k]);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
}

void oSGrid::Redraw(bool bAutoScrollToSelectedItem) {
    // The row to reselect is noted before the fill: a fill that drops the selected last row
    // must not lose the selection. The current column is kept too, for the hosts whose Enter
    // acts on the column.
    const int noted = SelectedRow();
    const int notedColumn = m_view->currentIndex().column();
    const int rowsBefore = Rows();
    m_quietSelection = true;
    m_view->setUpdatesEnabled(false);

    // With no collection, the model's own rows are sorted and put back, so a Redraw without a
    // collection only re-sorts the rows.
    std::vector<SGridRow> rows = m_collection ? FillRows() : m_model->Rows();
    SortRows(rows);
    // The selection is cleared before the rows are replaced so that it cannot point at rows that
    // no longer exist. SelectCell restores it below.
    m_view->selectionModel()->clear();
    if (m_orderable && m_collection) {
        // The stored order becomes the order shown; every row is written.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const auto order = static_cast<std::int32_t>(r + 1);
            // The item is first fetched by its item data as a position. When that item has a
            // different Index, every item is searched for the matching Index. A row whose item is
            // not found keeps its old order.
            if (const auto item = [&] {
                    auto found = m_collection->Item(rows[r].itemData);
                    if (found && found->Index() == rows[r].itemData)
                        return found;
                    for (std::int32_t i = 1; i <= m_collection->Count(); ++i)
                        if (auto other = m_collection->Item(i);
                            other && other->Index() == rows[r].itemData)
                            return other;
                    return std::shared_ptr<IGridItem>();
                }()) {
                item->SetOrderID(order);
                if (m_columnsHaveOrder && !rows[r].cells.empty())
                    rows[r].cells.back().text = QString::number(order);
                if (!rows[r].keys.empty())
                    rows[r].keys.back() = MakeOrderKey(order);
            }
        }
    }
    m_model->ReplaceRows(std::move(rows));
    const int count = Rows();
    // When rows were removed, the view scrolls to the new last row so that it does not stay past
    // the end.
    if (count < rowsBefore && count > 0)
        ScrollToRow(count);
    AutoHeightRows();
    if (count > 0)
        SelectCell(noted == 0 ? 1 : std::min(noted, count), notedColumn);

    m_view->setUpdatesEnabled(true);
    // Selection reports resume here, and ReportSelection below sends a single report covering the
    // whole redraw.
    m_quietSelection = false;

    if (bAutoScrollToSelectedItem && m_collection) {
        if (m_collection->Count() >= 1)
            ScrollToRow(std::min(m_collection->Count(), count));
        // The view first scrolls toward the last row and then to the selected row, which leaves
        // the selected row in view.
        if (const int selected = SelectedRow(); selected >= 1)
            ScrollToRow(selected);
    }
    ReportSelection();
}

void oSGrid::AutoHeightRows() {
    const auto& columns = m_model->Columns();
    const auto& rows = m_model->Rows();
    QHeaderView* header = m_view->verticalHeader();
    // The cache is resized in case a Redraw comes before any DrawColumns has sized it to the
    // columns.
    m_wrappedHeights.resize(columns.size());
    std::vector<QFontMetrics> metrics;
    std::vector<int> widest;
    std::vector<int> available;
    std::vector<int> shown;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        metrics.emplace_back(columns[static_cast<std::size_t>(c)].font);
        widest.push_back(metrics.back().maxWidth());
        // The available width is the column width minus the delegate's text margin, and never less
        // than 1.
        available.push_back(std::max(1, m_view->columnWidth(c) - kCellTextMargin));
        if (!m_view->isColumnHidden(c))
            shown.push_back(c);
    }
    // Symbol cells are sized to one line of the symbol font, whatever their column's font is.
    const int symbolHeight = QFontMetrics(SGridModel::SymbolFont()).height() + 4;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        int height = m_lineHeight;
        const SGridRow& row = rows[static_cast<std::size_t>(r)];
        for (const int c : shown) {
            const auto ci = static_cast<std::size_t>(c);
            if (ci >= row.cells.size() || row.cells[ci].text.isEmpty())
                continue;
            const SGridCell& cell = row.cells[ci];
            if (cell.symbol) {
                height = std::max(height, symbolHeight);
                continue;
            }
            // Most cells are short: a cheap bound settles them without measuring the text.
            if (cell.text.size() * widest[ci] <= available[ci] &&
                !cell.text.contains(QLatin1Char('\n')))
                continue;
            // Measuring is the costly part: each text is measured once per drawing of the
            // columns, whose widths do not change in between.
            auto& known = m_wrappedHeights[ci];
            auto found = known.constFind(cell.text);
            if (found == known.constEnd()) {
                if (known.size() > kMaxRememberedHeights)
                    known.clear();
                int needed = m_lineHeight;
                // Only a text with a line break, or one wider than the column, is measured
                // wrapped. The 1 << 20 height leaves the measuring rectangle room for any number
                // of lines.
                if (cell.text.contains(QLatin1Char('\n')) ||
                    metrics[ci].horizontalAdvance(cell.text) > available[ci])
                    needed = metrics[ci]
                                 .boundingRect(QRect(0, 0, available[ci], 1 << 20),
                                               Qt::TextWordWrap, cell.text)
                                 .height() +
                             4;
                found = known.insert(cell.text, needed);
            }
            height = std::max(height, *found);
        }
        // A section is resized only when its height changes, which saves work when most rows keep
        // their height.
        if (header->sectionSize(r) != height)
            header->resizeSection(r, height);
    }
}

void oSGrid::Clear() {
    m_model->ClearRows();
}

// The control keeps a 1-pixel margin on each side for the border. In an orderable grid, the arrows
// sit at the right edge and the view stops 1 pixel short of them.
void oSGrid::Layout() {
    const int width = this->width();
    const int height = this->height();
    m_upDown->setVisible(m_orderable);
    const int upDownLeft = width - m_upDown->width() - 1;
    m_upDown->move(upDownLeft, 1);
    const int gridWidth = m_orderable ? upDownLeft - 1 : width - 2;
    m_view->setGeometry(1, 1, std::max(0, gridWidth), std::max(0, height - 2));
}

void oSGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void oSGrid::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    PaintBorder(painter, rect(), m_borderColour);
}

void oSGrid::SetBorderColour(bool focused) {
    m_borderColour = ColourFromBGR(focused ? kAccentColour : kBorderColour);
    update();
}

void oSGrid::ScrollToRow(int row) {
    // A model index can only be built when there is at least one column, so the view cannot scroll
    // while there are none.
    if (row < 1 || row > Rows() || m_model->columnCount() == 0)
        return;
    m_view->scrollTo(m_model->index(row - 1, 0));
}

std::int32_t oSGrid::Rows() const {
    return m_model->rowCount();
}

std::int32_t oSGrid::SelectedRow() const {
    const QItemSelectionModel* selection = m_view->selectionModel();
    const QModelIndex current = selection->currentIndex();
    // The current row counts as the selected row only when it is actually selected. Otherwise the
    // topmost selected range gives the row, and 0 means nothing is selected.
    if (current.isValid() && selection->isRowSelected(current.row()))
        return current.row() + 1;
    int first = 0;
    for (const QItemSelectionRange& range : selection->selection())
        if (first == 0 || range.top() + 1 < first)
            first = range.top() + 1;
    return first;
}

void oSGrid::SelectRow(std::int32_t lRow) {
    SelectCell(lRow, m_view->currentIndex().column());
}

void oSGrid::SelectCell(std::int32_t lRow, int column) {
    QItemSelectionModel* selection = m_view->selectionModel();
    const int count = Rows();
    // Row 0 or below, or a grid with no rows or no columns, clears the selection.
    if (lRow <= 0 || count == 0 || m_model->columnCount() == 0) {
        selection->clear();
        return;
    }
    const int row = std::min(lRow, count) - 1;
    // The row's current cell stays in its column; with none, or a hidden one, the first shown.
    if (column < 0 || column >= m_model->columnCount() || m_view->isColumnHidden(column)) {
        column = 0;
        // If every column is hidden, the loop stops at the last column, so the index always stays
        // valid.
        while (column + 1 < m_model->columnCount() && m_view->isColumnHidden(column))
            ++column;
    }
    // ClearAndSelect together with Rows leaves exactly this one whole row selected, even in
    // multi-select mode.
    selection->setCurrentIndex(m_model->index(row, column),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void oSGrid::SetShowCurrentCell(bool show) {
    m_showCurrentCell = show;
    m_view->viewport()->update();
}

std::vector<std::int32_t> oSGrid::SelectedItemDatas() const {
    // The set puts the rows in ascending order and drops the duplicates that overlapping ranges
    // would add.
    std::set<int> selectedRows;
    for (const QItemSelectionRange& range : m_view->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            selectedRows.insert(r);
    std::vector<std::int32_t> datas;
    for (const int r : selectedRows)
        if (r < Rows())
            datas.push_back(m_model->Rows()[static_cast<std::size_t>(r)].itemData);
    return datas;
}

std::int32_t oSGrid::SelectedItemData() const {
    const int row = SelectedRow();
    // Item data 0 is also what a row shows for a missing item, so a return of 0 alone does not
    // tell the two cases apart.
    return row >= 1 ? m_model->Rows()[static_cast<std::size_t>(row - 1)].itemData : 0;
}

ItemCollection<IGridItem> oSGrid::SelectedItemCollection() const {
    ItemCollection<IGridItem> out;
    if (!m_collection)
        return out;
    for (const std::int32_t itemData : SelectedItemDatas())
        if (auto item = m_collection->Item(itemData))
            out.Append(std::move(item));
    return out;
}

std::shared_ptr<IGridItem> oSGrid::ItemOfRow(int row) const {
    if (!m_collection || row < 1 || row > Rows())
        return nullptr;
    // The row is turned into an item through its item data, which the collection's Item receives
    // as its argument.
    return m_collection->Item(m_model->Rows()[static_cast<std::size_t>(row - 1)].itemData);
}

void oSGrid::ReportSelection() {
    if (m_quietSelection)
        return;
    const int row = SelectedRow();
    // A report is sent only when the row differs from the last one reported. Reaching row 0 is
    // recorded but emits nothing.
    if (row == m_reportedRow)
        return;
    m_reportedRow = row;
    if (row >= 1)
        emit SelectionChange(row, m_model->Rows()[static_cast<std::size_t>(row - 1)].itemData);
}

void oSGrid::MoveSelectedDown() {
    MoveSelected(1);
}
void oSGrid::MoveSelectedUp() {
    MoveSelected(-1);
}

void oSGrid::MoveSelected(int step) {
    if (!m_orderable)
        return;
    const int selected = SelectedRow();
    const int other = selected + step;
    // The move needs a selected row and a neighbour within the rows: moving up from row 1 or down
    // from the last row does nothing.
    if (selected == 0 || other < 1 || other > Rows())
        return;
    const auto moved = ItemOfRow(selected);
    const auto neighbour = ItemOfRow(other);
    if (!moved || !neighbour)
        return;
    // The two items swap OrderIDs, so with row 3 selected and a step of -1, its item gets 2 and
    // row 2's item gets 3. Redraw's sort then places them.
    moved->SetOrderID(other);
    neighbour->SetOrderID(selected);
    // The item data is read before Redraw replaces the rows, so the moved item can still be found
    // afterwards.
    const std::int32_t movedData = m_model->Rows()[static_cast<std::size_t>(selected - 1)].itemData;
    Redraw(true);
    // Sort-by columns may put the moved item elsewhere: the selection follows the item.
    int target = other;
    const auto& rows = m_model->Rows();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].itemData == movedData)
            target = static_cast<int>(r) + 1;
    SelectRow(target);
    ScrollToRow(target);
}

bool oSGrid::HandleKeyPress(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    int keyCode = key;
    int shift = static_cast<int>(modifiers.toInt());
    bool doDefault = true;
    // Handlers can change keyCode and doDefault before the grid acts on them. Setting keyCode to 0
    // leaves the Enter and Delete branches below unmatched.
    emit KeyDown(keyCode, shift, doDefault);
    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) {
        // With no row selected there is nothing to open.
        if (const int row = SelectedRow(); row >= 1) {
            const QModelIndex current = m_view->currentIndex();
            // Enter sends the same DoubleClick as a mouse double click, using the current cell's
            // column, or column 1 when there is none.
            emit DoubleClick(row, current.isValid() ? current.column() + 1 : 1, SelectedItemData());
        }
    } else if (keyCode == Qt::Key_Delete) {
        emit DeletePressed();
    }
    if (!text.isEmpty()) {
        // A character typed after the timer has run out starts a new string, while one typed
        // within 500 ms is added to it: "a" then "b" are reported as "ab".
        if (!m_typedTimer.isActive())
            m_typed.clear();
        m_typedTimer.start();
        m_typed += text;
    }
    return doDefault;
}

void oSGrid::HandleRightRelease(const QPoint& pos, const QPoint& globalPos,
                                Qt::KeyboardModifiers modifiers) {
    const QModelIndex index = m_view->indexAt(pos);
    if (!index.isValid())
        return;
    // The row under the pointer is the one the menu or the host acts on.
    QItemSelectionModel* selection = m_view->selectionModel();
    // When the row under the pointer is already selected, only the current index moves, which
    // keeps a multi-row selection. Otherwise that row alone becomes selected.
    if (selection->isRowSelected(index.row()))
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else
        SelectRow(index.row() + 1);
    int shift = static_cast<int>(modifiers.toInt());
    bool showPopupMenu = true;
    emit RightClick(shift, index.row() + 1, index.column() + 1, showPopupMenu);
    // The menu opens only when no handler closed it and a menu name is set. It is searched for by
    // object name among the window's children.
    if (!showPopupMenu || m_popupMenuName.isEmpty())
        return;
    if (QMenu* menu = window()->findChild<QMenu*>(m_popupMenuName))
        menu->popup(globalPos);
}

void oSGrid::HandleTypedTimeout() {
    emit TimedKeyPress(m_typed);
}

} // namespace qx3
