// The list grid's columns, fill, cell formats, sorting and order renumbering.
#include <QFont>
#include <QSignalSpy>

#include "Progress.h"
#include "SGridFixture.h"
#include "Units.h"

using namespace qx3;
using namespace qx3::test;

namespace {

// Keeps every maximum and every value the grid sets, in call order, so a test can check the whole
// run of progress updates and not only where the bar ended. Only the last text is kept.
class ProgressRecorder : public IProgressBar {
public:
    long Max() const override { return max; }
    // The comma operator stores the new maximum and appends it to the history in one statement, so
    // each SetMax call leaves one entry in maxes.
    void SetMax(long m) override { max = m, maxes.push_back(m); }
    long Value() const override { return value; }
    void SetValue(long v) override { value = v, values.push_back(v); }
    QString Text() const override { return text; }
    void SetText(const QString& t) override { text = t; }
    long max = 0, value = 0;
    QString text;
    std::vector<long> maxes, values;
};

// Adds nothing to SGridFixture; it gives these tests their own suite name while sharing the
// fixture's grid, claim and helpers.
class GridFill : public SGridFixture {};

TEST_F(GridFill, ColumnWidthsAreShareOfTheGridLessAMargin) {
    // Four columns of 25 % in 6300 twips: (6300 - 300) / 100 × 25 = 1500 twips, 100 pixels.
    for (int i = 0; i < 4; ++i)
        grid->AddColumn(QString("C%1").arg(i), 0, 0, 25, "Description");
    grid->Draw();
    // At 15 twips per pixel, 6300 twips is 420 pixels. If this width is wrong, the per-column
    // widths below would fail for an unrelated reason, so it is asserted first.
    ASSERT_EQ(grid->sgGrid()->width(), 420);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grid->sgGrid()->columnWidth(i), 100) << i;
    // A grid that is not orderable keeps its up-down arrows hidden.
    EXPECT_FALSE(grid->udUpDown()->isVisibleTo(grid));
}

TEST_F(GridFill, OrderableGridNarrowsForItsArrowsAndAddsAHiddenOrderColumnLast) {
    // The arrows appear as soon as the grid is made orderable, before any column exists.
    grid->SetOrderable(true);
    EXPECT_TRUE(grid->udUpDown()->isVisibleTo(grid));
    // The inner grid ends where the arrows begin.
    EXPECT_EQ(grid->sgGrid()->x() + grid->sgGrid()->width(), grid->udUpDown()->x());
    grid->AddColumn("Description", 0, 0, 50, "Description");
    grid->Draw();
    // One user column plus the order column, which goes after the user columns and is hidden from
    // view.
    ASSERT_EQ(grid->Model()->columnCount(), 2);
    EXPECT_EQ(grid->Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "OrderID");
    EXPECT_TRUE(grid->sgGrid()->isColumnHidden(1));
}

// Only the exact text "True" becomes a tick: lower-case "true" stays as text. Only the date
// 01/01/1700 becomes a dash; 01/01/17 stays as entered and an empty date stays empty. A
// description with a line break is shown unchanged.
TEST_F(GridFill, CellsShowPropertiesByNameWithFlagsAsTicksAndTheNoDateAsADash) {
    struct Case {
        std::string description, date;
        bool advocacy;
        QString shownDescription, shownDate, shownFlag;
        // Whether the description cell is drawn in the 12-point font used for ticks and crosses.
        bool descriptionIsSymbol;
    };
    const QString tick = QStringLiteral("\u2713"), cross = QStringLiteral("\u2717");
    const Case cases[] = {
        {"Attendance", "05/03/24", true, "Attendance", "05/03/24", tick, false},
        {"True", "01/01/1700", false, tick, "-", cross, true},
        {"true", "01/01/17", false, "true", "01/01/17", cross, false},
        {"Line one\r\nline two", "", false, "Line one\r\nline two", "", cross, false},
    };
    for (const Case& c : cases) {
        const auto item = Add({c.date, c.description});
        item->SetAdvocacy(c.advocacy);
    }
    // Property names in any letter case.
    grid->AddColumn("Date", 2, 1, 20, "DDATE");
    grid->AddColumn("Description", 0, 0, 50, "description");
    // "DDATE", "description" and "Advocacy" reach the same properties as the column names in any
    // other case.
    grid->AddColumn("Adv", 2, 1, 10, "Advocacy");
    grid->SetItemCollection(claim.ScheduleOfTimeItemsCollection());
    grid->Draw();
    ASSERT_EQ(grid->Rows(), 4);
    for (int r = 1; r <= 4; ++r) {
        const Case& c = cases[r - 1];
        EXPECT_EQ(Cell(r, 1), c.shownDate) << r;
        EXPECT_EQ(Cell(r, 2), c.shownDescription) << r;
        EXPECT_EQ(Cell(r, 3), c.shownFlag) << r;
        const QFont flagFont = grid->Model()->index(r - 1, 2).data(Qt::FontRole).value<QFont>();
        // The flag column uses 12 points on every row, whether it shows a tick or a cross.
        EXPECT_EQ(flagFont.pointSize(), 12) << r;
        const QFont textFont = grid->Model()->index(r - 1, 1).data(Qt::FontRole).value<QFont>();
        // The text column gets 12 points only on the row whose description was turned into a tick.
        EXPECT_EQ(textFont.pointSize() == 12, c.descriptionIsSymbol) << r;
        // The item data of each row is the item's 1-based index, so row r carries r.
        EXPECT_EQ(grid->Model()->index(r - 1, 0).data(SGridModel::ItemDataRole).toInt(), r);
    }
    // The two-line description makes its row taller than a one-line row.
    EXPECT_GT(grid->sgGrid()->rowHeight(3), grid->sgGrid()->rowHeight(0));
}

// A group rate of 60.00 an hour and a time of 1:30 gives 1.5 × 60 = 90.00. The cell shows the
// item's amount text as it is and aligns it right.
TEST_F(GridFill, MoneyShowsAsTheItemGivesItInPence) {
    const auto group = claim.AddFeeEarnerGroup();
    group->SetHourlyRate("60.00");
    const auto earner = claim.AddFeeEarner();
    earner->SetGroupUniqueID(group->UniqueID());
    const auto item = Add({"05/03/24", "Call"});
    item->SetFeeEarnerUniqueID(earner->UniqueID());
    item->SetTTime("1:30");
    grid->AddColumn("Claim", 2, 2, 20, "Claim");
    grid->SetItemCollection(claim.ScheduleOfTimeItemsCollection());
    grid->Draw();
    EXPECT_EQ(Cell(1, 1), "90.00");
    EXPECT_EQ(grid->Model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

// Three rows show the shading pattern: row 0 is white, row 1 is 0xFAFAFA and row 2 is white again.
TEST_F(GridFill, FontFlagsColoursHyperlinksAndShading) {
    AddAll({{"01/02/24", "a"}, {"02/02/24", "b"}, {"03/02/24", "c"}});
    // The flags true, true, false with colour 0x0000FF give a bold, italic, non-underlined cell in
    // that colour.
    grid->AddColumn("Plain", 0, 0, 20, "Description", true, true, false, 0x0000FF);
    // The final true makes this a link column. The test expects it underlined and in 0xFF0000
    // although the column asks for 0x0000FF.
    grid->AddColumn("Link", 0, 0, 20, "Description", false, false, false, 0x0000FF, false, 0, true,
                    nullptr, {}, true);
    grid->SetItemCollection(claim.ScheduleOfTimeItemsCollection());
    grid->Draw();
    const auto font = [&](int col) {
        return grid->Model()->index(0, col).data(Qt::FontRole).value<QFont>();
    };
    const auto colour = [&](int row, int col, int role) {
        return grid->Model()->index(row, col).data(role).value<QColor>();
    };
    EXPECT_TRUE(font(0).bold());
    EXPECT_TRUE(font(0).italic());
    EXPECT_FALSE(font(0).underline());
    EXPECT_EQ(colour(0, 0, Qt::ForegroundRole), ColourFromBGR(0x0000FF)); // red
    // A link is blue and underlined whatever its own colour says.
    EXPECT_TRUE(font(1).underline());
    EXPECT_EQ(colour(0, 1, Qt::ForegroundRole), ColourFromBGR(0xFF0000));
    EXPECT_EQ(colour(0, 0, Qt::BackgroundRole), ColourFromBGR(0xFFFFFF));
    EXPECT_EQ(colour(1, 0, Qt::BackgroundRole), ColourFromBGR(0xFAFAFA));
    EXPECT_EQ(colour(2, 0, Qt::BackgroundRole), ColourFromBGR(0xFFFFFF));
}

TEST_F(GridFill, SortTypesOrderTheirColumn) {
    struct Case {
        int sortType;
        std::vector<std::string> values;
        QStringList expected;
    };
    // The codes as these cases show them: 103 sorts text ignoring case, and 102 sorts it with
    // case, which puts "Banana" before "apple". 100 compares numbers, so 9 comes before 10. 101
    // compares dates: 1931, then 31/12/99 read as 1999, then 12 Jan 2024, 1 Feb 2024 and 5 Mar
    // 2024.
    const Case cases[] = {
        {103, {"cherry", "Banana", "apple"}, {"apple", "Banana", "cherry"}},
        {102, {"cherry", "apple", "Banana"}, {"Banana", "apple", "cherry"}},
        {100, {"100", "9", "10", "2.5"}, {"2.5", "9", "10", "100"}},
        // Day first; two-digit years 30-99 in the 1900s, 00-29 in the 2000s.
        {101,
         {"05/03/2024", "1/2/24", "31/12/99", "15/06/1931", "12/01/2024"},
         {"15/06/1931", "31/12/99", "12/01/2024", "1/2/24", "05/03/2024"}},
    };
    for (const Case& c : cases) {
        // Each case builds its own claim and grid, so no rows or sort settings carry over between
        // cases.
        clsQX3Form fresh;
        for (const auto& value : c.values)
            fresh.AddScheduleOfTimeItem()->SetDescription(value);
        oSGrid sorted;
        sorted.AddColumn("Value", 0, 0, 50, "Description", false, false, false, 0, true,
                         c.sortType);
        sorted.SetItemCollection(fresh.ScheduleOfTimeItemsCollection());
        sorted.Draw();
        QStringList shown;
        for (int r = 0; r < sorted.Rows(); ++r)
            shown << sorted.Model()->index(r, 0).data().toString();
        EXPECT_EQ(shown, c.expected) << c.sortType;
    }
}

TEST_F(GridFill, ASecondSortKeyOrdersOnlyTiesOfTheFirst) {
    AddAll({{"02/01/24", "b"}, {"01/01/24", "z"}, {"02/01/24", "a"}, {"01/01/24", "y"}});
    // The date serial column is sorted numerically first. The description column, sorted with code
    // 103, only orders the items that share a date.
    grid->AddColumn("Date", 0, 0, 20, "DDateSerial", false, false, false, 0, true, 100);
    grid->AddColumn("Text", 0, 0, 20, "Description", false, false, false, 0, true, 103);
    grid->SetItemCollection(claim.ScheduleOfTimeItemsCollection());
    grid->Draw();
    // The two 01/01/24 items come first, with y before z; the 02/01/24 items follow, with a before
    // b.
    EXPECT_EQ(Column(2), QStringList({"y", "z", "a", "b"}));
}

TEST_F(GridFill, OrderableFillRenumbersOrdersInDisplayOrderAndChangesTheClaim) {
    struct Case {
        const char* name;
        std::vector<TimeItemSpec> items;
        bool sortByDate;
        QStringList shown;
        std::vector<int> orders; // afterwards, in collection order
    };
    // In "repeats and reversed", orders 5, 2, 2 show b and c first, the tie keeping collection
    // order, then a. Renumbering 1, 2, 3 down the screen leaves a = 3, b = 1, c = 2 in collection
    // order.
    const Case cases[] = {
        {"gap after a deletion",
         {{"", "a", 1}, {"", "b", 3}, {"", "c", 4}},
         false,
         {"a", "b", "c"},
         {1, 2, 3}},
        {"repeats and reversed",
         {{"", "a", 5}, {"", "b", 2}, {"", "c", 2}},
         false,
         {"b", "c", "a"},
         {3, 1, 2}},
        {"one date: by order",
         {{"01/02/24", "a", 3}, {"01/02/24", "b", 1}},
         true,
         {"b", "a"},
         {2, 1}},
        {"dates before orders",
         {{"03/02/24", "a", 1}, {"01/02/24", "b", 2}},
         true,
         {"b", "a"},
         {2, 1}},
    };
    for (const Case& c : cases) {
        clsQX3Form fresh;
        for (const auto& spec : c.items) {
            auto item = fresh.AddScheduleOfTimeItem();
            item->SetdDate(spec.date);
            item->SetDescription(spec.description);
            item->SetOrderID(spec.order);
        }
        // A snapshot of the claim, to prove the renumbering was written back into it.
        const std::string before = fresh.XMLOutput();
        oSGrid ordered;
        ordered.SetOrderable(true);
        ordered.AddColumn("Text", 0, 0, 50, "Description");
        if (c.sortByDate)
            ordered.AddColumn("Serial", 0, 0, 0, "DDateSerial", false, false, false, 0, true, 100,
                              false);
        ordered.SetItemCollection(fresh.ScheduleOfTimeItemsCollection());
        ordered.Draw();
        QStringList shown;
        std::vector<int> orders;
        for (int r = 0; r < ordered.Rows(); ++r)
            shown << ordered.Model()->index(r, 0).data().toString();
        for (const auto& item : *fresh.ScheduleOfTimeItemsCollection())
            orders.push_back(item->OrderID());
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(orders, c.orders) << c.name;
        // Every case changes at least one order number, so the claim's XML must differ.
        EXPECT_NE(fresh.XMLOutput(), before) << c.name;
    }
}

TEST_F(GridFill, MadeOrderableAfterItsColumnsWereDrawnItKeepsItsCellsAndSortsByOrder) {
    AddAll({{"", "a", 3}, {"", "b", 1}, {"", "c", 2}});
    ShowSchedule(false, false);
    // Redraw reuses the two columns already drawn, so the rows sort by order but the order column
    // itself is not there yet.
    grid->SetOrderable(true); // the order column comes only with the next drawing of columns
    grid->Redraw();
    EXPECT_EQ(grid->Model()->columnCount(), 2);
    EXPECT_EQ(Column(2), QStringList({"b", "c", "a"}));
    // Orders 3, 1, 2 are already consecutive once shown by order, so nothing is renumbered.
    EXPECT_EQ(Orders(), std::vector<int>({3, 1, 2}));
    grid->Draw();
    EXPECT_EQ(grid->Model()->columnCount(), 3);
    // The Draw adds the order column, which shows the orders in display order.
    EXPECT_EQ(Column(3), QStringList({"1", "2", "3"}));
}

TEST_F(GridFill, AGridThatIsNotOrderableLeavesTheClaimByteIdentical) {
    // The duplicate orders 7, 7 are left alone. A grid that is not orderable neither renumbers nor
    // writes to the claim.
    AddAll({{"03/02/24", "a", 7}, {"01/02/24", "b", 7}, {"", "c", 2}});
    const std::string before = claim.XMLOutput();
    ShowSchedule(false, true);
    grid->Redraw();
    grid->SelectRow(2);
    grid->MoveSelectedDown(); // no arrows on such a grid: nothing to move
    EXPECT_EQ(claim.XMLOutput(), before);
    // The item with no date sorts first, then 01/02/24, then 03/02/24.
    EXPECT_EQ(Column(2), QStringList({"c", "b", "a"})); // no date sorts first
}

TEST_F(GridFill, RedrawReusesRowsAndKeepsTheSelectedPosition) {
    AddAll({{"", "a"}, {"", "b"}, {"", "c"}, {"", "d"}, {"", "e"}});
    ShowSchedule(false, false);
    grid->SelectRow(2);
    QSignalSpy inserted(grid->Model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(grid->Model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(grid->Model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(grid->Model(), &QAbstractItemModel::modelReset);
    // Deleting index 5 before 4 keeps the second index pointing at item d.
    claim.DeleteScheduleOfTimeItem(5);
    claim.DeleteScheduleOfTimeItem(4);
    grid->Redraw();
    EXPECT_EQ(Column(2), QStringList({"a", "b", "c"}));
    EXPECT_EQ(grid->SelectedRow(), 2);
    // Two rows gone from the end in one step; the kept rows reported once.
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    for (int i = 0; i < 20; ++i)
        claim.AddScheduleOfTimeItem();
    grid->Redraw();
    // 3 kept items plus 20 new ones, added with one insertion signal and a second data change.
    EXPECT_EQ(grid->Rows(), 23);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(GridFill, ReselectingARowThatHasGoneSelectsTheLastOrNone) {
    struct Case {
        int items, selected, deleteFromEnd;
        int expected;
    };
    // Row 0 means nothing is selected. In {5, 5, 3, 2}, five items with row 5 selected lose three
    // from the end, and the selection falls to the new last row, 2.
    const Case cases[] = {
        {3, 0, 0, 1},               // nothing selected: the first row
        {5, 3, 2, 3},               // still there: stays
        {5, 5, 1, 4},               // the selected last item deleted: the new last row
        {5, 5, 3, 2}, {2, 2, 2, 0}, // an empty grid: none
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        clsQX3Form fresh;
        for (int i = 0; i < c.items; ++i)
            fresh.AddScheduleOfTimeItem();
        oSGrid list;
        list.AddColumn("Text", 0, 0, 50, "Description");
        list.SetItemCollection(fresh.ScheduleOfTimeItemsCollection());
        list.Draw();
        list.SelectRow(c.selected);
        for (int i = 0; i < c.deleteFromEnd; ++i)
            fresh.DeleteScheduleOfTimeItem(fresh.ScheduleOfTimeItemsCollection()->Count());
        list.Redraw();
        EXPECT_EQ(list.SelectedRow(), c.expected) << c.items << " " << c.selected;
        // These items are fresh and unsorted, so each row's item data equals its row number.
        EXPECT_EQ(list.SelectedItemData(), c.expected) << c.items << " " << c.selected;
    }
}

TEST_F(GridFill, NoCollectionDrawsNothingAndStillTakesDesignSettings) {
    grid->AddColumn("Text", 0, 0, 50, "Description");
    // Setting the popup menu redraws the grid while it has no collection; the redraw must leave it
    // empty rather than fail.
    grid->SetPopupMenuName("mnuNothing"); // redraws with no collection
    grid->Draw();
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(grid->SelectedItemData(), 0);
    EXPECT_EQ(grid->SelectedItemCollection().Count(), 0);
    grid->ClearAll();
    grid->Draw();
    // ClearAll drops the columns too, so the next Draw has no column to add.
    EXPECT_EQ(grid->Model()->columnCount(), 0);
}

TEST_F(GridFill, LongListsShowProgressFromRow251AndClearIt) {
    struct Case {
        int items;
        std::vector<long> maxes;
        long firstValue, lastValue;
    };
    const Case cases[] = {
        {250, {}, 0, 0},        // no progress at all, only cleared
        {300, {300}, 251, 0},   // every row from 251 reaches a bar of 300
        {1000, {1000}, 600, 0}, // above 600 only the multiples of 600 reach it
    };
    for (const Case& c : cases) {
        clsQX3Form fresh;
        for (int i = 0; i < c.items; ++i)
            fresh.AddScheduleOfTimeItem();
        ProgressRecorder bar;
        SetProgressBar(&bar);
        oSGrid list;
        list.AddColumn("Text", 0, 0, 50, "Description");
        list.SetItemCollection(fresh.ScheduleOfTimeItemsCollection());
        list.Draw();
        // The bar is local to the loop body, so it is detached before it goes out of scope.
        SetProgressBar(nullptr);
        EXPECT_EQ(bar.maxes, c.maxes) << c.items;
        if (c.firstValue != 0) {
            ASSERT_GE(bar.values.size(), 2u) << c.items;
            EXPECT_EQ(bar.values.front(), c.firstValue) << c.items;
        }
        // However many rows, the fill ends by clearing the bar's value and its text.
        EXPECT_EQ(bar.value, 0) << c.items;
        EXPECT_TRUE(bar.text.isEmpty()) << c.items;
        if (c.items == 300) {
            // Values 251 to 300 are 50 updates, plus one for the clearing.
            EXPECT_EQ(bar.values.size(), 51u); // 251 to 300, then the clearing
        }
    }
}

// An item class whose property takes an argument, as a column's parameter gives it.
struct RateItem {
    // A minimal item type: the grid needs Index, OrderID and a property lookup. The two lookups
    // answer differently, so a cell shows which one the grid called.
    std::int32_t Index() const { return index; }
    std::int32_t OrderID() const { return order; }
    void SetOrderID(std::int32_t v) { order = v; }
    std::optional<std::string> PropertyByName(std::string_view) const { return "no argument"; }
    std::optional<std::string> PropertyByName(std::string_view name,
                                              const std::string& argument) const {
        return std::string(name) + "(" + argument + ")";
    }
    std::int32_t index = 1, order = 1;
};

// Answers only the name "Year", in any letter case; any other name gives no value.
struct Parameter : IPropertySource {
    std::optional<std::string> Property(std::string_view name, const std::string*) const override {
        return EqualsIgnoringCase(name, "Year") ? std::optional<std::string>(year) : std::nullopt;
    }
    std::string year = "2023";
};

TEST_F(GridFill, AParameterColumnReadsItsArgumentAtEveryFill) {
    auto items = std::make_shared<ItemCollection<RateItem>>();
    items->Append(std::make_shared<RateItem>());
    auto parameter = std::make_shared<Parameter>();
    // The parameter source, with the name "year", supplies the argument, so the cell reads Rate
    // with that year: "Rate(2023)".
    grid->AddColumn("Rate", 0, 0, 50, "Rate", false, false, false, 0, false, 0, true, parameter,
                    "year");
    // The same property without a parameter goes through the one-argument lookup.
    grid->AddColumn("Plain", 0, 0, 50, "Rate");
    grid->SetItemCollection(std::shared_ptr<const ItemCollection<RateItem>>(items));
    grid->Draw();
    EXPECT_EQ(Cell(1, 1), "Rate(2023)");
    EXPECT_EQ(Cell(1, 2), "no argument");
    // The year changes after the first fill; the Redraw must show the new value, proving the
    // argument is read again at each fill.
    parameter->year = "2024";
    grid->Redraw();
    EXPECT_EQ(Cell(1, 1), "Rate(2024)");
}

} // namespace
