/*
 * Drives the counsel list window, the enhancement list window and a disbursement list window built
 * here, using the fixture's fresh claim, scripted message boxes and scripted item dialogs, and
 * checks what each action leaves in the claim and the grid. The disbursement window comes from a
 * ListGridSpec bound to the claim's disbursement accessors, and its refresh records each
 * ListChange in the test's changes vector. ListKind gathers, for each list, how to open its
 * window, add two items, make the first one in use and count the items, so one delete test body
 * covers all three lists. Message box answers are queued before the action that asks, and
 * OnNextDialog is armed before the click that opens the modal dialog.
 */
#include <QAction>
#include <QMenu>

#include <memory>
#include <string>
#include <vector>

#include "EditorsRegistration.h"
#include "ListEditorsFixture.h"
#include "ListWindow.h"
#include "WindowDispatcher.h"
#include "frmCounsel.h"
#include "frmEnhancements.h"
#include "oCustomButton.h"
#include "oSGrid.h"

namespace qx3 {
namespace {

using test::ListEditorsTest;

// A list nothing refers to, on the list window base with a refresh that records the changes.
struct DisbursementsWindow {
    // The dialog type that BindList is given for this list. Its Initialise takes the disbursement
    // and does nothing, and no test here adds or edits a disbursement.
    struct NoDialog : QDialog {
        void Initialise(std::shared_ptr<clsQX3Disbursement>) {}
    };
    // Builds a one-column grid spec named sgOtherDisbursements and binds it to the claim's
    // disbursement collection, item and delete accessors. Its refresh appends to the caller's
    // vector, so that vector must outlive the window.
    static std::unique_ptr<ListWindowBase> Open(std::vector<ListChange>* changes) {
        ListGridSpec grid;
        grid.gridName = QStringLiteral("sgOtherDisbursements");
        grid.menuName = QStringLiteral("mnuOtherDisbursements");
        grid.kind = QStringLiteral("Disbursement");
        grid.columns = {{QStringLiteral("Description"), 0, 0, 100, QStringLiteral("Description")}};
        BindList<NoDialog>(grid, &clsQX3Form::DisbursementsCollection, &clsQX3Form::Disbursement,
                           &clsQX3Form::DeleteDisbursement);
        // The pointer is captured by value, so every refresh the window makes lands in the test's
        // changes vector for as long as the window lives.
        grid.refresh = [changes](clsQX3Form&, ListChange change) { changes->push_back(change); };
        ListWindowSpec spec;
        spec.name = QStringLiteral("frmDisbursementsUnderTest");
        spec.title = QStringLiteral("Disbursements");
        spec.grids.push_back(std::move(grid));
        return std::make_unique<ListWindowBase>(std::move(spec));
    }
};

// One list under test. A null inUseMessage and a null referToFirst mark a list nothing refers to.
// For such a list the InUse scenario is skipped and the recorded refresh changes are checked
// instead.
struct ListKind {
    const char* kind;
    const char* inUseMessage; // nullptr: nothing refers to these items
    std::function<std::unique_ptr<ListWindowBase>()> open;
    std::function<void(clsQX3Form&)> addTwo;
    std::function<void(clsQX3Form&)> referToFirst;
    std::function<int(clsQX3Form&)> count;
};

class ListWindowTest : public ListEditorsTest {
protected:
    // Kinds is rebuilt on each call, so the Disbursement entry's open writes into this test's
    // changes. Counsel 1 is put in use through a disbursement's counsel id, and enhancement 1
    // through the communications letters' enhancement id, and both are row 1 in the grid.
    std::vector<ListKind> Kinds() {
        return {
            {"Counsel", "This Counsel is in use. Please remove all uses of it before deleting",
             [] { return std::make_unique<frmCounsel>(); },
             [](clsQX3Form& c) {
                 c.AddCounsel();
                 c.AddCounsel();
             },
             [](clsQX3Form& c) {
                 c.AddDisbursement()->SetCounselUniqueID(c.Counsel(1)->UniqueID());
             },
             [](clsQX3Form& c) { return c.CounselCollection()->Count(); }},
            {"Enhancement",
             "This Enhancement is in use. Please remove all uses of it before deleting",
             [] { return std::make_unique<frmEnhancements>(); },
             [](clsQX3Form& c) {
                 c.AddEnhancement();
                 c.AddEnhancement();
             },
             [](clsQX3Form& c) {
                 c.Communications()->SetLettersInEnhancementUniqueID(c.Enhancement(1)->UniqueID());
             },
             [](clsQX3Form& c) { return c.EnhancementsCollection()->Count(); }},
            {"Disbursement", nullptr, [this] { return DisbursementsWindow::Open(&changes); },
             [](clsQX3Form& c) {
                 c.AddDisbursement();
                 c.AddDisbursement();
             },
             nullptr, [](clsQX3Form& c) { return c.DisbursementsCollection()->Count(); }},
        };
    }

    // Returns the counsel names in collection order, so a test can see which item a delete removed
    // and what order the rest are in.
    static std::vector<std::string> Names(const clsQX3Form& claim) {
        std::vector<std::string> out;
        for (const auto& c : *claim.CounselCollection())
            out.push_back(c->Name());
        return out;
    }
    // Rows here count from 1 and the model from 0, so row 3 is model row 2. The point is the
    // centre of that row's first cell in viewport coordinates, which is where the mouse clicks are
    // sent.
    static QPoint PointOfRow(oSGrid& grid, int row) {
        return grid.sgGrid()->visualRect(grid.Model()->index(row - 1, 0)).center();
    }
    // Both row and column count from 1 and are each reduced by one to make the model index.
    static QString Cell(oSGrid& grid, int row, int col) {
        return grid.Model()->index(row - 1, col - 1).data().toString();
    }

    std::vector<ListChange> changes;
};

// Each kind runs through three scenarios, each on a new claim. InUse expects a Cannot Delete
// notice and no change. AnswerNo expects the question and leaves the claim's XML unchanged.
// AnswerYes expects one item and one grid row to remain.
TEST_F(ListWindowTest, DeleteAsksOrRefusesByKindAndDeletesOnlyOnYes) {
    enum Scenario { InUse, AnswerNo, AnswerYes };
    for (const ListKind& kind : Kinds()) {
        for (Scenario scenario : {InUse, AnswerNo, AnswerYes}) {
            if (scenario == InUse && !kind.referToFirst)
                continue;
            SCOPED_TRACE(std::string(kind.kind) + " scenario " + std::to_string(scenario));
            // Replacing the claim resets the items and ids between iterations. Clearing changes
            // means each scenario's refresh record stands on its own.
            session.Replace(std::make_shared<clsQX3Form>());
            changes.clear();
            kind.addTwo(Claim());
            if (scenario == InUse)
                kind.referToFirst(Claim());
            auto window = kind.open();
            // Row 1 is selected because it holds the first item, the one referToFirst puts in use.
            window->Grid()->SelectRow(1);
            const std::string before = Claim().XMLOutput();
            const std::size_t shownBefore = box.shown.size();
            // Answers are queued before Delete because the box is asked during that call. InUse
            // queues mrOK for its one-button notice.
            if (scenario == InUse)
                box.Answer(mrOK);
            if (scenario == AnswerNo)
                box.Answer(mrNo);
            if (scenario == AnswerYes)
                box.Answer(mrYes);

            window->Delete();

            // Exactly one box must appear for each Delete. Counting from shownBefore keeps the
            // boxes of earlier scenarios out of the count.
            ASSERT_EQ(box.shown.size(), shownBefore + 1);
            const MessageRequest& shown = box.shown.back();
            if (scenario == InUse) {
                EXPECT_EQ(shown.Message, QString::fromLatin1(kind.inUseMessage));
                EXPECT_EQ(shown.Title, "Cannot Delete");
                EXPECT_EQ(shown.Buttons, mbOK);
                EXPECT_EQ(shown.Icon, miNotice);
            } else {
                EXPECT_EQ(shown.Message, QStringLiteral("Are you sure you wish to delete this %1?")
                                             .arg(QString::fromLatin1(kind.kind)));
                EXPECT_EQ(shown.Title, "Delete?");
                EXPECT_EQ(shown.Buttons, mbYesNo);
                EXPECT_EQ(shown.Icon, miQuestion);
            }
            if (scenario == AnswerYes) {
                EXPECT_EQ(kind.count(Claim()), 1);
                EXPECT_EQ(window->Grid()->Rows(), 1);
            } else {
                EXPECT_EQ(kind.count(Claim()), 2);
                // Comparing the whole XML output catches any change to the claim, not only a
                // change in the item count.
                EXPECT_EQ(Claim().XMLOutput(), before);
            }
            // Only the disbursement window records refreshes. It must report a single Deleted
            // change on Yes, and none when the delete was refused or declined.
            if (!kind.referToFirst) {
                const std::vector<ListChange> expected =
                    scenario == AnswerYes ? std::vector<ListChange>{ListChange::Deleted}
                                          : std::vector<ListChange>{};
                EXPECT_EQ(changes, expected);
            }
        }
    }
}

// On a new claim the three counsel get ID1 to ID3. The Delete key on row 1, with Yes queued,
// removes A.
TEST_F(ListWindowTest, DeletingTheFirstOfThreeLeavesIndexAndOrderOneAndTwo) {
    AddCounsel("A");
    AddCounsel("B");
    AddCounsel("C");
    frmCounsel window;
    window.Grid()->SelectRow(1);
    box.Answer(mrYes);
    QTest::keyClick(window.Grid()->sgGrid(), Qt::Key_Delete);

    EXPECT_EQ(Names(Claim()), (std::vector<std::string>{"B", "C"}));
    std::vector<int> indexes, orders;
    for (const auto& c : *Claim().CounselCollection()) {
        indexes.push_back(c->Index());
        orders.push_back(c->OrderID());
    }
    // Index and OrderID are both renumbered from 1 after the removal, so B goes from 2 to 1 and C
    // from 3 to 2.
    EXPECT_EQ(indexes, (std::vector<int>{1, 2}));
    EXPECT_EQ(orders, (std::vector<int>{1, 2}));
    EXPECT_EQ(Cell(*window.Grid(), 1, 1), "B");
    // The others keep their ids, and the deleted one's id is never issued again.
    EXPECT_EQ(Claim().Counsel(1)->UniqueID(), "ID2");
    EXPECT_EQ(Claim().Counsel(2)->UniqueID(), "ID3");
    EXPECT_EQ(Claim().AddCounsel()->UniqueID(), "ID4");
}

// SelectRow(0) leaves no row selected, so SelectedItemData is 0. The test then tries the Delete
// key, the menu action and Edit in turn.
TEST_F(ListWindowTest, ActionsOnTheSelectedRowDoNothingWithoutOne) {
    AddCounsel("A");
    AddCounsel("B");
    const std::string before = Claim().XMLOutput();
    frmCounsel window;
    window.Grid()->SelectRow(0);
    ASSERT_EQ(window.Grid()->SelectedItemData(), 0);

    // No question, no dialog (either would fail the test), nothing changed.
    QTest::keyClick(window.Grid()->sgGrid(), Qt::Key_Delete);
    window.DeleteAction()->trigger();
    // Item data 0 names no item, so Edit must do nothing with it.
    window.Edit(0, 0);
    window.Edit(0, 7); // an item data that is no item
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(Claim().XMLOutput(), before);
}

// A new window on an empty claim has no rows to delete, so the Delete key must not ask anything.
TEST_F(ListWindowTest, AnEmptyListIgnoresDeleteAndStillAdds) {
    frmCounsel window;
    EXPECT_EQ(window.Grid()->Rows(), 0);
    QTest::keyClick(window.Grid()->sgGrid(), Qt::Key_Delete);
    EXPECT_TRUE(box.shown.empty());

    // Armed before the click, this runs once the dialog's modal loop is spinning. It fills the
    // three fields and saves, which closes the dialog and lets click return.
    OnNextDialog([](ItemDialogBase& dialog) {
        EXPECT_EQ(dialog.objectName(), "frmCounselEdit");
        SetField(dialog, "txtName", "Miss Brown");
        SetField(dialog, "txtAccountNumber", "AC1");
        // The VAT tick box is set through SetValue with the text True.
        SetField(dialog, "chkVAT", "True");
        dialog.cmdSave()->click();
    });
    window.AddButton()->click();

    ASSERT_EQ(Claim().CounselCollection()->Count(), 1);
    const auto added = Claim().Counsel(1);
    EXPECT_EQ(added->Name(), "Miss Brown");
    EXPECT_EQ(added->AccountNumber(), "AC1");
    EXPECT_TRUE(added->VAT());
    // The first item on a new claim gets ID1 and order 1.
    EXPECT_EQ(added->UniqueID(), "ID1");
    EXPECT_EQ(added->OrderID(), 1);
    EXPECT_EQ(window.Grid()->Rows(), 1);
    EXPECT_EQ(Cell(*window.Grid(), 1, 1), "Miss Brown");
    EXPECT_EQ(Cell(*window.Grid(), 1, 2), "AC1");
}

// The window is shown and exposed so the viewport's row rectangles exist before the click is aimed
// at one of them.
TEST_F(ListWindowTest, RightClickSelectsTheClickedRowBeforeDelete) {
    AddCounsel("A");
    AddCounsel("B");
    AddCounsel("C");
    frmCounsel window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    oSGrid& grid = *window.Grid();
    grid.SelectRow(1);

    // Row 1 starts selected, and the right click on row 3 must move the selection there before the
    // menu's delete acts on it.
    QTest::mouseClick(grid.sgGrid()->viewport(), Qt::RightButton, {}, PointOfRow(grid, 3));
    EXPECT_EQ(grid.SelectedRow(), 3);
    box.Answer(mrYes);
    window.DeleteAction()->trigger();
    // Hidden after the delete so the context menu is not left open.
    window.PopupMenu()->hide();

    EXPECT_EQ(Names(Claim()), (std::vector<std::string>{"A", "B"}));
}

// Two enhancements are added, so row 2 is Urgency at 20.00, and the test edits that row through a
// double click.
TEST_F(ListWindowTest, DoubleClickEditsTheRowsItemAndTheGridShowsTheChange) {
    AddEnhancement("Complexity", "15.00");
    AddEnhancement("Urgency", "20.00");
    frmEnhancements window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    oSGrid& grid = *window.Grid();
    EXPECT_EQ(Cell(grid, 2, 2), "20.00");

    OnNextDialog([](ItemDialogBase& dialog) {
        EXPECT_EQ(FieldValue(dialog, "txtName"), "Urgency");
        EXPECT_EQ(FieldValue(dialog, "txtRate"), "20.00");
        SetField(dialog, "txtName", "Urgent work");
        dialog.cmdSave()->click();
    });
    // A double click follows the press of a first click, as the user's does.
    QTest::mouseClick(grid.sgGrid()->viewport(), Qt::LeftButton, {}, PointOfRow(grid, 2));
    QTest::mouseDClick(grid.sgGrid()->viewport(), Qt::LeftButton, {}, PointOfRow(grid, 2));

    // Item 2 is renamed both in the claim and in its grid cell, and the count stays 2, which shows
    // the save edited the item rather than adding one.
    EXPECT_EQ(Claim().Enhancement(2)->Name(), "Urgent work");
    EXPECT_EQ(Cell(grid, 2, 1), "Urgent work");
    EXPECT_EQ(Claim().EnhancementsCollection()->Count(), 2);
}

// Both windows are checked without ever being shown, so their column widths must already be worked
// out from the layout.
TEST_F(ListWindowTest, GridsShowTheirColumnsAtTheirSharesBeforeTheWindowIsShown) {
    struct Column {
        const char* caption;
        int header, cells, width;
        const char* property;
    };
    struct Case {
        std::function<std::unique_ptr<ListWindowBase>()> open;
        const char* caption;
        std::vector<Column> columns;
    };
    const Case cases[] = {
        {[] { return std::make_unique<frmCounsel>(); },
         "Tolvex QX3 : Counsel",
         {{"Name", 0, 0, 40, "Name"},
          {"Account Number", 0, 0, 40, "AccountNumber"},
          {"VAT", 2, 1, 20, "VAT"}}},
        {[] { return std::make_unique<frmEnhancements>(); },
         "Tolvex QX3 : Enhancements",
         {{"Name", 0, 0, 80, "Name"}, {"Rate", 2, 1, 20, "Rate"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        auto window = c.open();
        EXPECT_EQ(window->windowTitle(), c.caption);
        oSGrid& grid = *window->Grid();
        EXPECT_TRUE(grid.Orderable());
        ASSERT_EQ(grid.Columns().size(), c.columns.size());
        // Most of the window's width is the grid's.
        const int usable = window->width() * 3 / 4;
        // Each drawn column must be wider than half its share of three quarters of the window. For
        // a 40 percent column in an 800-pixel window, usable is 600 and the bound is 600*40/200 =
        // 120 pixels.
        for (std::size_t i = 0; i < c.columns.size(); ++i) {
            const SGridColumn& drawn = grid.Columns()[i];
            EXPECT_EQ(drawn.sCaption, c.columns[i].caption);
            EXPECT_EQ(drawn.lColumnAlignment, c.columns[i].header);
            EXPECT_EQ(drawn.lCellAlignment, c.columns[i].cells);
            EXPECT_EQ(drawn.lWidthPercentage, c.columns[i].width);
            EXPECT_EQ(drawn.sPropertyName, c.columns[i].property);
            // Drawn against the laid-out grid, not the size a hidden widget starts with.
            EXPECT_GT(grid.sgGrid()->columnWidth(static_cast<int>(i)),
                      usable * c.columns[i].width / 200);
        }
    }
}

// RegisterEditors registers the tab keys with the dispatcher, and Open shows each key's window
// modally. The single-shot armed before Open reads the active modal window's name and clicks its
// close button, which ends the modal call.
TEST_F(ListWindowTest, TheTabsOpenTheirWindowsWhichLeadNowhereAfterClose) {
    WindowDispatcher dispatcher;
    RegisterEditors(dispatcher);
    for (const char* key : {"Counsel", "Enhancements"}) {
        SCOPED_TRACE(key);
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<ListWindowBase*>(QApplication::activeModalWidget());
            if (!window) {
                ADD_FAILURE() << "no list window was shown";
                return;
            }
            shown = window->objectName();
            window->cmdClose()->click();
        });
        dispatcher.Open(QString::fromLatin1(key));
        // The window that was shown must be named frm followed by the key, for example frmCounsel.
        EXPECT_EQ(shown, QStringLiteral("frm") + QString::fromLatin1(key));
    }
}

} // namespace
} // namespace qx3
