// The main window's previews: the schedule of time with its totals, the additional information,
// the cell rules, the shading, and the view kept on refresh.
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QTest>

#include "Fonts.h"
#include "PreviewGrid.h"
#include "ShellTestSupport.h"
#include "Units.h"
#include "frmMain.h"
#include "mdExportPreview.h"

namespace qx3::test {
namespace {

// Row numbers of the schedule of time: two headings, then an empty row before each item row.
int ItemRow(int item) { return 2 + 2 * item; }

// Fixture with one fee-earner group, hourly 1234.50 and travel and waiting 40.00, and one fee
// earner JS in it; at the grid's 1030 pixel width each column share comes out a whole number of
// pixels.
class PreviewTest : public ::testing::Test {
protected:
    PreviewTest() {
        grid.resize(1030, 400);
        const auto group = claim.AddFeeEarnerGroup();
        group->SetHourlyRate("1234.50");
        group->SetTravelAndWaitingRate("40.00");
        const auto fe = claim.AddFeeEarner();
        fe->SetReference("JS");
        fe->SetGroupUniqueID(group->UniqueID());
        m_feeEarner = fe->UniqueID();
        m_group = group;
    }

    // Adds a dated item for JS and renders the claim again before returning it, so the preview
    // sees the item in its place.
    std::shared_ptr<clsQX3ScheduleOfTimeItem> AddItem(const std::string& code,
                                                      const std::string& time,
                                                      const std::string& description = "") {
        const auto item = claim.AddScheduleOfTimeItem();
        item->SetFeeEarnerUniqueID(m_feeEarner);
        item->SetdDate("01/02/26");
        item->SetCode(code);
        item->SetTTime(time);
        item->SetDescription(description);
        claim.RenderScheduleOfTimeItems();
        // The collection is one-based, so Count() is the item just added.
        return claim.ScheduleOfTimeItem(claim.ScheduleOfTimeItemsCollection()->Count());
    }

    QString Cell(int row, int column) const { return grid.CellText(row, column); }

    RecordingServices services;
    clsQX3Form claim;
    PreviewGrid grid;
    std::string m_feeEarner;
    std::shared_ptr<clsQX3FeeEarnerGroup> m_group;
};

TEST(PreviewCellText, MoneyZeroTimeAndTheEmptyDate) {
    struct Case {
        const char* text;
        bool isMoney;
        const char* shown;
    };
    // Zero money shows empty and other money gets thousands separators and two decimals; a zero
    // time shows empty; 31/12/29 shows as a dash while a four-digit year stays; non-money text is
    // left as it is.
    const Case cases[] = {
        {"1234.5", true, "1,234.50"}, {"0.00", true, ""},         {"0", true, ""},
        {"-3.1", true, "-3.10"},      {"00:00", false, ""},       {"01:30", false, "01:30"},
        {"31/12/29", false, "-"},     {"31/12/2029", false, "31/12/2029"},
        {"0.00", false, "0.00"},      {"", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewCellText(c.text, c.isMoney), c.shown) << c.text;
}

TEST_F(PreviewTest, ColumnsShareTheWidthAs103PartsAndAreKeyedByTheirPosition) {
    DrawScheduleOfTimePreview(grid, claim);
    ASSERT_EQ(grid.Columns(), 13);
    // The shares add to 100 of 103 parts, so at 1030 pixels each part is 10 pixels and the columns
    // total 1000.
    const int percents[] = {4, 9, 10, 6, 7, 7, 7, 7, 7, 10, 10, 6, 10};
    int total = 0;
    for (int c = 1; c <= 13; ++c) {
        EXPECT_EQ(grid.ColumnWidth(c), PreviewColumnWidth(1030, percents[c - 1])) << c;
        EXPECT_EQ(grid.ColumnKey(c), QStringLiteral("Column %1").arg(c - 1));
        total += grid.ColumnWidth(c);
    }
    EXPECT_EQ(total, 1000);
    // 1030 × 7 / 103 is exactly 70.
    EXPECT_EQ(PreviewColumnWidth(1030, 7), 70);
    EXPECT_EQ(PreviewColumnWidth(1000, 7), 68); // 67.96 rounds
}

TEST_F(PreviewTest, AClaimWithoutItemsShowsHeadingsAndEmptyTotals) {
    DrawScheduleOfTimePreview(grid, claim);
    // Two heading rows and four total rows with no item rows between.
    ASSERT_EQ(grid.Rows(), 6);
    // The heading is split over columns 5 and 6, right- and left-aligned so the halves meet at the
    // border.
    EXPECT_EQ(Cell(1, 5), "Prepa");
    EXPECT_EQ(Cell(1, 6), "ration");
    EXPECT_EQ(grid.CellAlignment(1, 5) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(grid.CellAlignment(1, 6) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    const QStringList headings{"",     "FE",   "Date", "Code",    "Att / Conf", "Docs", "Hrng",
                               "Trvl", "Wtng", "Rate", "Bsc Clm", "Enh",        "Clm"};
    for (int c = 1; c <= 13; ++c) {
        EXPECT_EQ(Cell(2, c), headings[c - 1]);
        EXPECT_TRUE(grid.CellBold(2, c));
        EXPECT_TRUE(grid.CellWordWrap(2, c));
    }
    // Totals of nothing show empty, not zero.
    for (int r = 3; r <= 6; ++r)
        for (int c = 1; c <= 13; ++c)
            EXPECT_EQ(Cell(r, c), "") << r << "," << c;
}

TEST_F(PreviewTest, AnItemRowFillsOneTimeColumnAndItsMoney) {
    AddItem("HDI", "01:00");  // hearing
    AddItem("ACL", "00:00");  // attendance, no time
    const auto travel = AddItem("ACL", "00:30");
    travel->SetTravel(true);
    // Enhancement is set on the group, so it applies to each item of JS.
    m_group->SetEnhance(true);
    m_group->SetEnhancementRate("12.5");
    DrawScheduleOfTimePreview(grid, claim);
    // Two headings, a blank and an item row for each of the three items, and four total rows.
    ASSERT_EQ(grid.Rows(), 2 + 3 * 2 + 4);

    const int hearing = ItemRow(1);
    EXPECT_EQ(Cell(hearing - 1, 1), "");
    EXPECT_EQ(Cell(hearing, 1), "1");
    EXPECT_EQ(grid.CellAlignment(hearing, 1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(Cell(hearing, 2), "JS");
    EXPECT_EQ(Cell(hearing, 3), "01/02/26");
    EXPECT_EQ(Cell(hearing, 4), "HDI");
    const QStringList hearingTimes{"", "", "01:00", "", ""};
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(Cell(hearing, 5 + t), hearingTimes[t]) << t;
    EXPECT_EQ(Cell(hearing, 10), "1,234.50");
    // One hour at 1234.50 gives a basic claim equal to the rate.
    EXPECT_EQ(Cell(hearing, 11), "1,234.50");
    EXPECT_EQ(Cell(hearing, 12), "12.5");
    EXPECT_EQ(Cell(hearing, 13), "1,388.81"); // 1234.50 + 154.3125, half away at pence
    EXPECT_FALSE(grid.CellBold(hearing, 13));

    const int empty = ItemRow(2);
    // An item with no time shows neither time nor money.
    for (int c = 5; c <= 9; ++c)
        EXPECT_EQ(Cell(empty, c), "");
    EXPECT_EQ(Cell(empty, 11), "");
    EXPECT_EQ(Cell(empty, 13), "");

    // Marked as travel, its time goes to the travel column and its rate is the group's travel and
    // waiting rate.
    EXPECT_EQ(Cell(ItemRow(3), 8), "00:30");
    EXPECT_EQ(Cell(ItemRow(3), 10), "40.00");

    m_group->SetEnhance(false);
    DrawScheduleOfTimePreview(grid, claim);
    EXPECT_EQ(Cell(hearing, 12), "") << "no enhancement shows empty";

    // The totals: time, then money with the grand total under "Clm".
    const int timeTotals = grid.Rows() - 2;
    // Time totals sit two rows above the last; the last row holds the money totals.
    EXPECT_EQ(Cell(timeTotals, 7), "01:00");
    EXPECT_EQ(Cell(timeTotals, 8), "00:30");
    EXPECT_EQ(Cell(timeTotals, 5), "");
    EXPECT_EQ(Cell(grid.Rows(), 7), "1,234.50");
    EXPECT_EQ(Cell(grid.Rows(), 8), "20.00");
    // Drawn with enhancement off: 1234.50 for the hearing plus 20.00 for half an hour at 40.00.
    EXPECT_EQ(Cell(grid.Rows(), 13), "1,254.50");
}

TEST_F(PreviewTest, TheEmptyDateShowsADash) {
    const auto item = AddItem("ACL", "00:06");
    item->SetdDate("31/12/29");
    DrawScheduleOfTimePreview(grid, claim);
    EXPECT_EQ(Cell(ItemRow(1), 3), "-");
}

TEST_F(PreviewTest, OddColumnsAreShadedInEveryRowAndRowsFitTheirText) {
    AddItem("ACL", "00:06", "A description long enough to need several lines in a narrow column "
                            "of the preview, and then some more words to be sure of it.");
    // A narrow grid forces the long description to wrap.
    grid.resize(300, 400);
    DrawAdditionalInformationPreview(grid, claim);
    const QColor shade = ColourFromBGR(kPreviewShadeColour);
    for (int r = 1; r <= grid.Rows(); ++r) {
        EXPECT_EQ(grid.CellBackColour(r, 1), shade) << r;
        EXPECT_EQ(grid.CellBackColour(r, 2), QColor(Qt::white)) << r;
    }
    EXPECT_GT(grid.RowHeight(2), 2 * grid.RowHeight(1)) << "the wrapped row grows";
    EXPECT_TRUE(grid.Redraw());

    DrawScheduleOfTimePreview(grid, claim);
    for (int c = 1; c <= 13; ++c)
        EXPECT_EQ(grid.CellBackColour(3, c), c % 2 ? shade : QColor(Qt::white)) << c;
}

TEST_F(PreviewTest, AdditionalInformationListsDescribedItemsByTheirOrderNumber) {
    AddItem("ACL", "00:06", "First");
    // Undescribed, so not listed; the third item keeps its own number 3.
    AddItem("ACL", "00:06");
    AddItem("ACL", "00:06", "Third");
    DrawAdditionalInformationPreview(grid, claim);
    ASSERT_EQ(grid.Columns(), 2);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(Cell(2, 1), "1");
    EXPECT_EQ(Cell(2, 2), "First");
    EXPECT_EQ(Cell(4, 1), "3");
    EXPECT_EQ(Cell(4, 2), "Third");
    EXPECT_EQ(grid.CellAlignment(4, 1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(grid.CellAlignment(4, 2) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(PreviewTest, OnlyTheBilledItemsAreDrawnAndNumbered) {
    // With non-advocacy excluded on this form type, only the advocacy item is billed, so it alone
    // is drawn and numbered 1.
    claim.SetFormType("Claim1A");
    claim.SetExcludeNonAdvocacy(true);
    AddItem("ACL", "00:06", "Not billed");
    const auto advocacy = AddItem("HDI", "01:00", "Billed");
    advocacy->SetAdvocacy(true);
    // Rendered again because the advocacy flag was set after AddItem's render.
    claim.RenderScheduleOfTimeItems();
    DrawScheduleOfTimePreview(grid, claim);
    ASSERT_EQ(grid.Rows(), 2 + 2 + 4);
    EXPECT_EQ(Cell(ItemRow(1), 1), "1");
    EXPECT_EQ(Cell(ItemRow(1), 4), "HDI");
    DrawAdditionalInformationPreview(grid, claim);
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(Cell(2, 2), "Billed");
}

// The main window's preview: refreshed when it becomes active, keeping the rows in view.
class MainPreviewTest : public ::testing::Test {
protected:
    // Loads an empty claim and adds 300 items for one fee earner, so the preview is far taller
    // than the window and can scroll.
    void SetUp() override {
        window.resize(1200, 700);
        window.Load("");
        auto& claim = window.Session().CurrentClaim();
        const auto fe = claim.AddFeeEarner();
        fe->SetReference("AB");
        for (int i = 0; i < 300; ++i) {
            const auto item = claim.AddScheduleOfTimeItem();
            item->SetFeeEarnerUniqueID(fe->UniqueID());
            item->SetTTime("00:06");
            item->SetDescription("Item " + std::to_string(i + 1));
        }
        claim.RenderScheduleOfTimeItems();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override {
        // Queues No for any message box raised while the window closes.
        box.Answer(mrNo);
        window.close();
    }

    RecordingServices services;
    FakeMessageBox box;
    FakeFileDialogs dialogs;
    FakeShellEnvironment environment;
    // Declared after the fakes, so they exist when the window is built from environment.
    frmMain window{environment};
};

TEST_F(MainPreviewTest, ARefreshKeepsTheRowsThatWereInView) {
    PreviewGrid* grid = window.Preview();
    window.Form_Activate();
    // Two headings, 300 blank-and-item pairs and four totals.
    ASSERT_EQ(grid->Rows(), 2 + 300 * 2 + 4);
    // ItemRow(150) is row 302.
    grid->SetTopRow(ItemRow(150));
    const int top = grid->TopRow();
    ASSERT_EQ(top, ItemRow(150));
    // Activating again redraws but keeps the same top row.
    window.Form_Activate();
    EXPECT_EQ(grid->TopRow(), top);
    EXPECT_EQ(grid->CellText(ItemRow(150), 1), "150");

    // With the automatic refresh off the preview stays as it was.
    environment.autoRefreshPreview = false;
    // Deletes item 1; with refresh off, activation leaves the 300-item drawing in place.
    window.Session().CurrentClaim().DeleteScheduleOfTimeItem(1);
    window.Form_Activate();
    EXPECT_EQ(grid->Rows(), 2 + 300 * 2 + 4);
    // A Preview command draws at once, whatever the setting.
    window.findChild<QAction*>("mnuPreviewScheduleOfTime")->trigger();
    // The menu command redraws with the 299 remaining items.
    EXPECT_EQ(grid->Rows(), 2 + 299 * 2 + 4);
}

// The grids' face and size, whatever the window's own font: bold headings, plain figures.
TEST_F(MainPreviewTest, ThePreviewIsDrawnInTheGridsFace) {
    const PreviewGrid* grid = window.Preview();
    // Compared through QFontInfo so both sides use the family the system actually resolves.
    const QFontInfo tahoma(TahomaFont(8.25));
    for (const auto& [row, bold] : {std::pair{2, true}, std::pair{ItemRow(1), false}}) {
        const QFont font = grid->CellFont(row, 2);
        EXPECT_EQ(QFontInfo(font).family().toStdString(), tahoma.family().toStdString()) << row;
        EXPECT_EQ(font.pointSizeF(), 8.25) << row;
        EXPECT_EQ(font.bold(), bold) << row;
    }
}

TEST_F(MainPreviewTest, TheRightButtonOverThePreviewOffersThePreviewMenu) {
    PreviewGrid* grid = window.Preview();
    // A left click over the grid does not open the menu.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton);
    EXPECT_FALSE(window.PreviewMenu()->isVisible());
    // The menu opens on release of the right button.
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(window.PreviewMenu()->isVisible());
    const QStringList entries{window.PreviewMenu()->actions()[0]->text(),
                              window.PreviewMenu()->actions()[1]->text()};
    EXPECT_EQ(entries, (QStringList{"Schedule of Time", "Additional Information"}));
    window.PreviewMenu()->actions()[1]->trigger();
    window.PreviewMenu()->hide();
    // Mode 1 is Additional Information, drawn with its two columns.
    EXPECT_EQ(window.PreviewMode(), 1);
    EXPECT_EQ(grid->Columns(), 2);
}

} // namespace
} // namespace qx3::test

namespace qx3::test {
namespace {

TEST(MainPreviewWidth, ColumnsAreMeasuredFromTheDesignedWidthBeforeTheWindowIsShown) {
    RecordingServices services;
    FakeShellEnvironment environment;
    frmMain window(environment);
    window.Load("");
    const PreviewGrid* grid = window.Preview();
    ASSERT_EQ(grid->Columns(), 13);
    // Before the window is shown the grid has its designed width of 12600 twips, and the columns
    // are measured from it.
    EXPECT_EQ(grid->width(), TwipsToPixels(12600));
    EXPECT_EQ(grid->ColumnWidth(13), PreviewColumnWidth(grid->width(), 10));
}

// Large times and sums keep the designed column shares and still show whole, in the smallest
// and the maximised window alike.
TEST(MainPreviewWidth, LargeFiguresShowWholeInTheirColumns) {
    RecordingServices services;
    FakeShellEnvironment environment;
    frmMain window(environment);
    window.Load("");
    auto& claim = window.Session().CurrentClaim();
    const auto group = claim.AddFeeEarnerGroup();
    group->SetHourlyRate("55.00");
    group->SetEnhance(true);
    group->SetEnhancementRate("12.5");
    const auto fe = claim.AddFeeEarner();
    fe->SetReference("JS");
    fe->SetGroupUniqueID(group->UniqueID());
    for (const char* code : {"HDI", "DOT"}) {
        const auto item = claim.AddScheduleOfTimeItem();
        item->SetFeeEarnerUniqueID(fe->UniqueID());
        item->SetdDate("01/02/26");
        item->SetCode(code);
        // Each item is 10006 hours 50 minutes: at 55.00 that is 550,375.83, then 619,172.81 with
        // the 12.5 percent enhancement, and the two make 1,238,345.62.
        item->SetTTime("10006:50");
    }
    claim.RenderScheduleOfTimeItems();

    PreviewGrid* grid = window.Preview();
    // Redraws through the menu command and checks that each cell below the headings fits its
    // column.
    const auto drawAndMeasure = [&] {
        window.findChild<QAction*>("mnuPreviewScheduleOfTime")->trigger();
        ASSERT_EQ(grid->Rows(), 2 + 2 * 2 + 4);
        EXPECT_EQ(grid->CellText(ItemRow(1), 7), "10006:50");
        EXPECT_EQ(grid->CellText(ItemRow(1), 11), "550,375.83");
        EXPECT_EQ(grid->CellText(grid->Rows(), 13), "1,238,345.62");
        for (int r = 3; r <= grid->Rows(); ++r) {
            for (int c = 1; c <= grid->Columns(); ++c) {
                const QString text = grid->CellText(r, c);
                // The text must fit between the cell padding on both sides.
                const int room = grid->ColumnWidth(c) - 2 * PreviewGrid::kCellPadding;
                EXPECT_LE(QFontMetrics(grid->CellFont(r, c)).horizontalAdvance(text), room)
                    << text.toStdString() << " in column " << c;
            }
        }
    };
    // The smallest window first, then the maximised one.
    window.resize(window.minimumSizeHint());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    drawAndMeasure();
    window.showMaximized();
    // Lets the maximise and its resize take effect before redrawing.
    QApplication::processEvents();
    drawAndMeasure();
    // Even maximised, column 11 keeps its share of the designed width.
    EXPECT_EQ(grid->ColumnWidth(11), PreviewColumnWidth(TwipsToPixels(12600), 10));
    window.hide();
}

} // namespace
} // namespace qx3::test
