// The list grid's selection, moving rows, keys, typed text, clicks and the right-click menu.
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

#include "SGridFixture.h"
#include "Units.h"

using namespace qx3;
using namespace qx3::test;

namespace {

// Fills the schedule collection and shows it in the grid. Descriptions reads the shown
// descriptions and StoredOrder reads the collection's in stored order, so what is shown can be
// compared with what is saved.
class GridEvents : public SGridFixture {
protected:
    // Four items a to d, shown in that order.
    void ShowFour(bool orderable = true) {
        // Added in this order, so their item data runs 1 to 4 and matches their row.
        AddAll({{"", "a"}, {"", "b"}, {"", "c"}, {"", "d"}});
        ShowSchedule(orderable, false);
    }
    QStringList Descriptions() const { return Column(2); }
    std::vector<std::string> StoredOrder() const {
        std::vector<std::string> out;
        for (const auto& item : InStoredOrder(*claim.ScheduleOfTimeItemsCollection()))
            out.push_back(item->Description());
        return out;
    }
};

TEST_F(GridEvents, SelectRowAndWhatTheHostReadsBack) {
    ShowFour();
    struct Case {
        int select, selectedRow, itemData;
    };
    // Rows count from 1 and 0 means none. A row past the end (9) is clamped to 4, and -1 clears
    // the selection, leaving item data 0 and an empty collection.
    const Case cases[] = {{2, 2, 2}, {4, 4, 4}, {9, 4, 4}, {0, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        grid->SelectRow(c.select);
        EXPECT_EQ(grid->SelectedRow(), c.selectedRow) << c.select;
        EXPECT_EQ(grid->SelectedItemData(), c.itemData) << c.select;
        EXPECT_EQ(grid->SelectedItemCollection().Count(), c.itemData ? 1 : 0) << c.select;
    }
    EXPECT_EQ(grid->Rows(), 4);
}

TEST_F(GridEvents, MultiSelectGivesTheSelectedItemsInRowOrder) {
    AddAll({{"02/01/24", "late"}, {"01/01/24", "early"}, {"03/01/24", "last"}});
    // As the results show, the rows are sorted by date, so model rows 0 and 2 hold "early" and
    // "last". The selected collection lists them in row order, counted from 1.
    ShowSchedule(false, true);
    grid->SetMultiSelect(true);
    EXPECT_TRUE(grid->MultiSelect());
    auto* selection = grid->sgGrid()->selectionModel();
    // Selects through the view's own selection model, as clicks would, not through SelectRow.
    selection->select(grid->Model()->index(2, 0),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection->select(grid->Model()->index(0, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const auto items = grid->SelectedItemCollectionOf<clsQX3ScheduleOfTimeItem>();
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.Item(1)->Description(), "early");
    EXPECT_EQ(items.Item(2)->Description(), "last");
    const auto generic = grid->SelectedItemCollection();
    ASSERT_EQ(generic.Count(), 2);
    EXPECT_EQ(generic.Item(1)->Property("description", nullptr), "early");
}

TEST_F(GridEvents, ArrowsSwapNeighboursRenumberAndFollowTheRow) {
    struct Case {
        int selected;
        bool down;
        QStringList shown;
        int selectedAfter;
    };
    const Case cases[] = {
        {2, true, {"a", "c", "b", "d"}, 3},  {3, false, {"a", "c", "b", "d"}, 2},
        {4, true, {"a", "b", "c", "d"}, 4},  // the last row cannot go down
        {1, false, {"a", "b", "c", "d"}, 1}, // nor the first up
        {0, true, {"a", "b", "c", "d"}, 0},  // nothing selected
    };
    for (const Case& c : cases) {
        // A fresh form and grid for each case, so no move carries over.
        clsQX3Form fresh;
        for (const char* d : {"a", "b", "c", "d"})
            fresh.AddScheduleOfTimeItem()->SetDescription(d);
        oSGrid list;
        list.SetOrderable(true);
        list.AddColumn("Text", 0, 0, 50, "Description");
        list.SetItemCollection(fresh.ScheduleOfTimeItemsCollection());
        list.Draw();
        list.SelectRow(c.selected);
        // The form's XML before the move, compared below when nothing moved.
        const std::string before = fresh.XMLOutput();
        c.down ? list.MoveSelectedDown() : list.MoveSelectedUp();
        QStringList shown;
        for (int r = 0; r < list.Rows(); ++r)
            shown << list.Model()->index(r, 0).data().toString();
        EXPECT_EQ(shown, c.shown) << c.selected << c.down;
        EXPECT_EQ(list.SelectedRow(), c.selectedAfter) << c.selected << c.down;
        std::vector<int> orders;
        for (int r = 0; r < list.Rows(); ++r)
            orders.push_back(fresh.ScheduleOfTimeItem(list.Model()->Rows()[r].itemData)->OrderID());
        // After any move the order ids, read in shown order, are 1 to 4 again, so a move renumbers
        // the whole list.
        EXPECT_EQ(orders, std::vector<int>({1, 2, 3, 4})) << c.selected << c.down;
        if (shown == QStringList({"a", "b", "c", "d"})) {
            EXPECT_EQ(fresh.XMLOutput(), before) << "a refused move writes no order";
        }
    }
}

TEST_F(GridEvents, TheDownArrowButtonMovesTheSelectedRow) {
    ShowFour();
    grid->SelectRow(1);
    // The buttons are found by object name inside the up-down control. Down moves "a" below "b"
    // both on screen and in the stored order.
    grid->udUpDown()->findChild<QToolButton*>("udDown")->click();
    EXPECT_EQ(Descriptions(), QStringList({"b", "a", "c", "d"}));
    EXPECT_EQ(StoredOrder(), std::vector<std::string>({"b", "a", "c", "d"}));
    // The selection follows item a (item data 1) into row 2.
    EXPECT_EQ(grid->SelectedItemData(), 1);
    grid->udUpDown()->findChild<QToolButton*>("udUp")->click();
    EXPECT_EQ(Descriptions(), QStringList({"a", "b", "c", "d"}));
}

TEST_F(GridEvents, MovingUnderASortByColumnKeepsTheSelectionOnTheMovedItem) {
    // Two items of one date among others: a move across a date is undone by the sort, a move
    // within the date sticks, and the selection stays on the item the user moved either way.
    AddAll({{"01/01/24", "jan"},
            {"02/02/24", "feb one"},
            {"02/02/24", "feb two"},
            {"03/03/24", "mar"}});
    ShowSchedule(true, true);
    grid->SelectRow(2); // "feb one"
    const int moved = grid->SelectedItemData();
    // Moving up passes "jan", whose date is earlier, so the sort puts "feb one" back in row 2.
    // Moving down passes "feb two", whose date is the same, so the swap stays on screen and in
    // storage.
    grid->MoveSelectedUp(); // across a date: the sort puts it back
    EXPECT_EQ(Descriptions(), QStringList({"jan", "feb one", "feb two", "mar"}));
    EXPECT_EQ(grid->SelectedItemData(), moved);
    EXPECT_EQ(grid->SelectedRow(), 2);
    grid->MoveSelectedDown(); // within the date: it moves
    EXPECT_EQ(Descriptions(), QStringList({"jan", "feb two", "feb one", "mar"}));
    EXPECT_EQ(grid->SelectedItemData(), moved);
    EXPECT_EQ(StoredOrder(), std::vector<std::string>({"jan", "feb two", "feb one", "mar"}));
}

TEST_F(GridEvents, EnterOpensTheSelectedRowAfterKeyDownAndDeleteAsks) {
    ShowFour();
    ShowAndWait();
    QStringList events;
    int keyToGive = -1;
    // Logs each key and, when keyToGive is set, writes it back in place of the key; 0 means the
    // host took it.
    QObject::connect(grid, &oSGrid::KeyDown, [&](int& key, int&, bool&) {
        events << QString("KeyDown %1").arg(key);
        if (keyToGive >= 0)
            key = keyToGive;
    });
    QObject::connect(grid, &oSGrid::DoubleClick, [&](int row, int col, int data) {
        events << QString("DoubleClick %1 %2 %3").arg(row).arg(col).arg(data);
    });
    QObject::connect(grid, &oSGrid::DeletePressed, [&] { events << "DeletePressed"; });
    struct Case {
        int selected;
        Qt::Key key;
        int hostKey; // what the host leaves in KeyCode; -1 untouched
        QStringList expected;
    };
    const QString enter = QString("KeyDown %1").arg(Qt::Key_Return);
    const QString del = QString("KeyDown %1").arg(Qt::Key_Delete);
    // Return on a selected row is passed on as a double click on that row, column 1, with its item
    // data; with no row there is nothing to open. Delete raises DeletePressed even with nothing
    // selected.
    const Case cases[] = {
        {3, Qt::Key_Return, -1, {enter, "DoubleClick 3 1 3"}},
        {0, Qt::Key_Return, -1, {enter}}, // no row: nothing to open
        {3, Qt::Key_Return, 0, {enter}},  // the host took the key
        {3, Qt::Key_Delete, -1, {del, "DeletePressed"}},
        {0, Qt::Key_Delete, -1, {del, "DeletePressed"}},
        {3, Qt::Key_Delete, 0, {del}},
    };
    for (const Case& c : cases) {
        grid->SelectRow(c.selected);
        events.clear();
        keyToGive = c.hostKey;
        QTest::keyClick(grid->sgGrid(), c.key);
        EXPECT_EQ(events, c.expected) << c.selected << " " << c.key;
    }
}

TEST_F(GridEvents, AHostThatRefusesTheDefaultKeepsTheGridFromMoving) {
    ShowFour();
    ShowAndWait();
    grid->SelectRow(1);
    bool doDefault = true;
    // The third argument lets the host refuse the default action; false keeps Down from moving the
    // selection.
    QObject::connect(grid, &oSGrid::KeyDown, [&](int&, int&, bool& d) { d = doDefault; });
    doDefault = false;
    QTest::keyClick(grid->sgGrid(), Qt::Key_Down);
    EXPECT_EQ(grid->SelectedRow(), 1);
    doDefault = true;
    QTest::keyClick(grid->sgGrid(), Qt::Key_Down);
    EXPECT_EQ(grid->SelectedRow(), 2);
}

TEST_F(GridEvents, TypedCharactersAreCollectedUntil500msOfQuiet) {
    ShowFour();
    QStringList typed;
    QObject::connect(grid, &oSGrid::TimedKeyPress, [&](const QString& s) { typed << s; });
    // Each key restarts the 500 ms timer. Keys at 0 and 300 ms are still being collected 300 ms
    // after the second, and they arrive together as "12" once 500 ms pass with no key.
    EXPECT_EQ(grid->tmrTimedKeyPressCapture()->interval(), 500);
    QTest::keyClick(grid->sgGrid(), Qt::Key_1);
    QTest::qWait(300);
    QTest::keyClick(grid->sgGrid(), Qt::Key_2);
    QTest::qWait(300);
    EXPECT_TRUE(typed.isEmpty()); // 300 ms after the "2": still collecting
    ASSERT_TRUE(QTest::qWaitFor([&] { return !typed.isEmpty(); }, 1000));
    EXPECT_EQ(typed, QStringList({"12"}));
    // By now the last run has been sent, so "3" starts a run of its own.
    QTest::qWait(400);
    QTest::keyClick(grid->sgGrid(), Qt::Key_3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return typed.size() == 2; }, 1000));
    EXPECT_EQ(typed, QStringList({"12", "3"}));
}

// The grid matches typed characters against nothing: only the host reads them.
TEST_F(GridEvents, TypingLeavesTheSelectionWhereItWas) {
    AddAll({{"01/01/20", "a"}, {"05/01/20", "b"}, {"12/01/20", "c"}, {"20/01/20", "2d"}});
    ShowSchedule(false, false);
    QStringList typed;
    QObject::connect(grid, &oSGrid::TimedKeyPress, [&](const QString& s) { typed << s; });
    // In either current column the typed "20" is only passed on. Neither the selected row nor the
    // current index moves, though row 4's date and its "2d" begin with the typed characters.
    for (const int column : {0, 1}) {
        grid->SelectRow(1);
        grid->sgGrid()->setCurrentIndex(grid->Model()->index(0, column));
        QTest::keyClick(grid->sgGrid(), Qt::Key_2);
        QTest::keyClick(grid->sgGrid(), Qt::Key_0);
        EXPECT_EQ(grid->SelectedRow(), 1) << column;
        EXPECT_EQ(grid->sgGrid()->currentIndex().row(), 0) << column;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !typed.isEmpty(); }, 1000));
        EXPECT_EQ(typed, QStringList({"20"}));
        typed.clear();
    }
}

TEST_F(GridEvents, DoubleClickOnARowOpensItAndOnEmptySpaceNothing) {
    ShowFour();
    ShowAndWait();
    QStringList events;
    QObject::connect(grid, &oSGrid::DoubleClick, [&](int row, int col, int data) {
        events << QString("%1 %2 %3").arg(row).arg(col).arg(data);
    });
    QObject::connect(grid, &oSGrid::Click,
                     [&](int row, int, int) { events << QString("click %1").arg(row); });
    QTest::mouseClick(grid->sgGrid()->viewport(), Qt::LeftButton, {}, PointOfRow(2));
    // The single click raises Click for row 2; the double click raises DoubleClick with row 2,
    // column 1 and its item data.
    QTest::mouseDClick(grid->sgGrid()->viewport(), Qt::LeftButton, {}, PointOfRow(2));
    EXPECT_EQ(events, QStringList({"click 2", "2 1 2"}));
    events.clear();
    grid->SelectRow(0);
    // Three pixels above the viewport's bottom edge, below the fourth row; checked to hit no cell.
    const QPoint below(10, grid->sgGrid()->viewport()->height() - 3);
    ASSERT_FALSE(grid->sgGrid()->indexAt(below).isValid());
    QTest::mouseDClick(grid->sgGrid()->viewport(), Qt::LeftButton, {}, below);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(GridEvents, RightClickSelectsTheRowUnderThePointerBeforeTheHostOrTheMenu) {
    ShowFour();
    // Parented to the host and found by the object name that SetPopupMenuName gives the grid; an
    // empty name means no menu.
    auto* menu = new QMenu(&host);
    menu->setObjectName("mnuSchedule");
    int deleted = -1;
    QAction* remove = menu->addAction("Delete");
    QObject::connect(remove, &QAction::triggered, [&] { deleted = grid->SelectedItemData(); });
    ShowAndWait();
    struct Case {
        QString menuName;
        bool hostShowsMenu;
        bool menuShown;
    };
    const Case cases[] = {
        {"mnuSchedule", true, true},
        {"mnuSchedule", false, false}, // the host kept it shut
        {"", true, false},             // no menu named
    };
    for (const Case& c : cases) {
        grid->SetPopupMenuName(c.menuName);
        grid->SelectRow(1);
        menu->hide();
        QStringList events;
        // Reading the selection inside the handler shows that the row under the pointer is
        // selected before the host decides. The last argument says whether the menu opens. The
        // lambda captures this case, so it is disconnected after each click.
        auto connection =
            QObject::connect(grid, &oSGrid::RightClick, [&](int&, int row, int col, bool& show) {
                events
                    << QString("%1 %2 selected %3").arg(row).arg(col).arg(grid->SelectedItemData());
                show = c.hostShowsMenu;
            });
        QTest::mouseClick(grid->sgGrid()->viewport(), Qt::RightButton, {}, PointOfRow(3));
        QObject::disconnect(connection);
        EXPECT_EQ(events, QStringList({"3 1 selected 3"})) << c.menuName.toStdString();
        EXPECT_EQ(menu->isVisible(), c.menuShown) << c.menuName.toStdString();
        EXPECT_EQ(grid->SelectedRow(), 3);
        if (c.menuShown) {
            // The action reads the selection set by the right click, row 3, not the row 1 chosen
            // before.
            remove->trigger(); // Delete acts on the row the user clicked
            EXPECT_EQ(deleted, 3);
        }
    }
    menu->hide();
    // Over no cell: nothing raised, nothing opened, the selection kept.
    grid->SelectRow(2);
    int rightClicks = 0;
    QObject::connect(grid, &oSGrid::RightClick, [&](int&, int, int, bool&) { ++rightClicks; });
    const QPoint below(10, grid->sgGrid()->viewport()->height() - 3);
    QTest::mouseClick(grid->sgGrid()->viewport(), Qt::RightButton, {}, below);
    EXPECT_EQ(rightClicks, 0);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(grid->SelectedRow(), 2);
}

TEST_F(GridEvents, SelectionChangesAreReportedOnceWithTheRowsItem) {
    AddAll({{"02/01/24", "b"}, {"01/01/24", "a"}});
    QList<QPair<int, int>> reports;
    // Connected before ShowSchedule, so the selection made on showing is reported too.
    QObject::connect(grid, &oSGrid::SelectionChange, [&](int row, int data) {
        reports.append({row, data});
    });
    ShowSchedule(false, true);
    grid->SelectRow(2);
    // The date sort puts "a" (item data 2) in row 1 and "b" (item data 1) in row 2. Redrawing with
    // row 2 still selected reports nothing.
    grid->Redraw(); // same row: no report
    EXPECT_EQ(reports, (QList<QPair<int, int>>{{1, 2}, {2, 1}}));
}

TEST_F(GridEvents, TheBorderTurnsPurpleWhileTheGridHasTheFocus) {
    ShowFour();
    EXPECT_EQ(grid->BorderColour(), ColourFromBGR(kBorderColour));
    QFocusEvent in(QEvent::FocusIn);
    // The events go straight to the view, so the border follows them without the window being
    // active.
    QApplication::sendEvent(grid->sgGrid(), &in);
    EXPECT_EQ(grid->BorderColour(), ColourFromBGR(kAccentColour));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(grid->sgGrid(), &out);
    EXPECT_EQ(grid->BorderColour(), ColourFromBGR(kBorderColour));
}

// A window closed from its grid destroys the grid while the grid's view holds the focus; the
// view loses the focus after the grid's own part is gone, and must not report to it then.
TEST_F(GridEvents, AGridDestroyedWhileItHoldsTheFocusIsNotCalledBack) {
    ShowFour();
    ShowAndWait();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    grid->setFocus();
    ASSERT_TRUE(grid->sgGrid()->hasFocus());
    // Afterwards there is no focus widget at all.
    delete grid;
    // Cleared so nothing after this uses the deleted grid.
    grid = nullptr;
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

} // namespace
