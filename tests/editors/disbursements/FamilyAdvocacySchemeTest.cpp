/*
 * Exercises the Family Advocacy Scheme window and its item dialog on a claim of type Claim1A. The
 * grid keeps its rows in date order, with items of one date kept in stored order, and each item's
 * order id matches its row. Moves within a date stick, while moves across dates are undone by the
 * sort, and an edited date re-sorts the row. The bolt-on and travel collections are rebuilt after
 * the grid renumbers the order ids. Other tests check the dialog's two-column layout, half-to-even
 * rounding of counts, refusal of bad input, and where Close, Previous and Next lead.
 */
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "../lists/ListEditorsFixture.h"
#include "frmFamilyAdvocacyScheme.h"
#include "oCustomButton.h"
#include "oLeftRightButton.h"
#include "oSGrid.h"

namespace qx3 {
namespace {

using test::ListEditorsTest;

class FamilyAdvocacySchemeTest : public ListEditorsTest {
protected:
    // Set in the constructor so every window opened by the tests sees the Claim1A form type.
    FamilyAdvocacySchemeTest() { Claim().SetFormType("Claim1A"); }

    // Adds an item through the window's Add and its dialog.
    void AddThroughDialog(frmFamilyAdvocacyScheme& window,
                          std::vector<std::pair<const char*, QString>> fields) {
        OnNextDialog([fields](ItemDialogBase& dialog) {
            EXPECT_EQ(dialog.objectName(), "frmFASItemEdit");
            for (const auto& [name, value] : fields)
                SetField(dialog, name, value);
            dialog.cmdSave()->click();
        });
        window.AddButton()->click();
    }
    // Takes 1-based rows and columns and converts them to the model's 0-based index.
    static QString Cell(oSGrid& grid, int row, int col) {
        return grid.Model()->index(row - 1, col - 1).data().toString();
    }
    static std::vector<std::string>
    Dates(const std::shared_ptr<const ItemCollection<clsQX3FASItem>>& items) {
        std::vector<std::string> out;
        for (const auto& i : *items)
            out.push_back(i->dDate());
        return out;
    }
};

TEST_F(FamilyAdvocacySchemeTest, RowsStandInDateOrderAndTheOrderIdsFollowThem) {
    frmFamilyAdvocacyScheme window;
    oSGrid& grid = *window.Grid();
    // These are added in claim order First, Second, Third. Sorting by date puts Second (01/02/11)
    // first, then First and Third, which share 10/03/11, in the order they were added.
    AddThroughDialog(window, {{"txtDate", "10/03/11"}, {"txtLevelOfCourt", "First"}});
    AddThroughDialog(window, {{"txtDate", "01/02/11"}, {"txtLevelOfCourt", "Second"}});
    AddThroughDialog(window, {{"txtDate", "10/03/11"}, {"txtLevelOfCourt", "Third"}});

    ASSERT_EQ(grid.Rows(), 3);
    // Date order; the two of one date in the order they were stored.
    EXPECT_EQ(Cell(grid, 1, 1), "01/02/11");
    EXPECT_EQ(Cell(grid, 1, 3), "Second");
    EXPECT_EQ(Cell(grid, 2, 3), "First");
    EXPECT_EQ(Cell(grid, 3, 3), "Third");
    // Claim order is the order of adding; the order ids are the rows.
    EXPECT_EQ(Claim().FASItem(1)->OrderID(), 2);
    EXPECT_EQ(Claim().FASItem(2)->OrderID(), 1);
    EXPECT_EQ(Claim().FASItem(3)->OrderID(), 3);

    // A move within one date changes their order; a move across dates is undone by the date.
    grid.SelectRow(3);
    window.Grid()->MoveSelectedUp();
    EXPECT_EQ(Cell(grid, 2, 3), "Third");
    EXPECT_EQ(Claim().FASItem(3)->OrderID(), 2);
    // Third, now on row 2, moves up past Second across dates, but the date sort puts it back, so
    // Second stays on row 1.
    grid.SelectRow(2);
    window.Grid()->MoveSelectedUp();
    EXPECT_EQ(Cell(grid, 1, 3), "Second");

    // Edit a date: the row takes its new place.
    OnNextDialog([](ItemDialogBase& dialog) {
        SetField(dialog, "txtDate", "01/01/11");
        dialog.cmdSave()->click();
    });
    // The new date of 01/01/11 is the earliest, so Third goes to row 1 and its order id becomes 1.
    window.Edit(0, Claim().FASItem(3)->Index());
    EXPECT_EQ(Cell(grid, 1, 3), "Third");
    EXPECT_EQ(Claim().FASItem(3)->OrderID(), 1);
}

// The item dialog stands its fields in two columns, labels right-aligned before their boxes; the
// bolt-on description and the travel reason run across both, and every field stays inside the
// frame.
TEST_F(FamilyAdvocacySchemeTest, TheItemDialogStandsItsFieldsInTwoColumns) {
    frmFASItemEdit dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Returns a field's rectangle in dialog coordinates, so fields under different parents can be
    // compared.
    const auto at = [&dialog](const char* name) {
        const QWidget* w = dialog.Field(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size());
    };
    const std::pair<const char*, const char*> rows[] = {
        {"txtDate", "txtLevelOfCourt"},
        {"txtFDR", "txtActualTimeSpent"},
        {"txtHearingUnits", "txtRateForUnits"},
        {"txtCourtBundlePayment", "txtSettlementFee"},
        {"txtExceptionalTravel", "txtExceptionalTravelDistance"},
    };
    // In each row the two fields share a top edge. The left one lines up with txtBoltOnClaimed,
    // the right one with txtVATForFAS, and the left ends before the right begins.
    for (const auto& [left, right] : rows) {
        SCOPED_TRACE(left);
        EXPECT_EQ(at(left).top(), at(right).top());
        EXPECT_EQ(at(left).left(), at("txtBoltOnClaimed").left());
        EXPECT_EQ(at(right).left(), at("txtVATForFAS").left());
        EXPECT_LT(at(left).right(), at(right).left());
    }
    EXPECT_GT(at("txtVATForFAS").top(), at("txtExceptionalTravelReason").bottom());
    for (const char* wide : {"txtBoltOnDescription", "txtExceptionalTravelReason"}) {
        EXPECT_EQ(at(wide).left(), at("txtDate").left()) << wide;
        EXPECT_EQ(at(wide).right(), at("txtLevelOfCourt").right()) << wide;
    }
    const QWidget* frame = dialog.findChild<QWidget*>(QStringLiteral("fraFields"));
    // Only labels with a buddy are checked: each must be right-aligned, wide enough for its whole
    // text, and inside the frame along with its buddy.
    for (const QLabel* label : frame->findChildren<QLabel*>()) {
        if (!label->buddy())
            continue;
        EXPECT_TRUE(label->alignment() & Qt::AlignRight) << label->text().toStdString();
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
        EXPECT_TRUE(frame->rect().contains(label->geometry())) << label->text().toStdString();
        EXPECT_TRUE(frame->rect().contains(label->buddy()->geometry()))
            << label->text().toStdString();
    }
}

TEST_F(FamilyAdvocacySchemeTest, ANewItemWithOnlyADateShowsZeroes) {
    frmFamilyAdvocacyScheme window;
    AddThroughDialog(window, {{"txtDate", "05/04/11"}});
    oSGrid& grid = *window.Grid();
    ASSERT_EQ(grid.Rows(), 1);
    // A new item with only a date shows 0 in columns 5 and 6 and 0.00 in columns 7 and 11.
    EXPECT_EQ(Cell(grid, 1, 5), "0");
    EXPECT_EQ(Cell(grid, 1, 6), "0");
    EXPECT_EQ(Cell(grid, 1, 7), "0.00");
    EXPECT_EQ(Cell(grid, 1, 11), "0.00");
}

TEST_F(FamilyAdvocacySchemeTest, CountsAreStoredWholeHalvesToEven) {
    struct Case {
        const char* typed;
        int stored;
    };
    // Rounding half to even: 2.5 becomes 2 and 3.5 becomes 4, while 2.4 becomes 2 and 90 stays 90.
    // The same text goes into both count boxes.
    for (const Case& c : {Case{"90", 90}, Case{"2.5", 2}, Case{"3.5", 4}, Case{"2.4", 2}}) {
        SCOPED_TRACE(c.typed);
        // A fresh claim each case keeps the count at 1 and makes FASItem(1) this case's item.
        session.Replace(std::make_shared<clsQX3Form>());
        frmFASItemEdit dialog;
        dialog.show();
        SetField(dialog, "txtHearingUnits", QString::fromLatin1(c.typed));
        SetField(dialog, "txtActualTimeSpent", QString::fromLatin1(c.typed));
        dialog.cmdSave()->click();
        ASSERT_EQ(Claim().FASItemsCollection()->Count(), 1);
        EXPECT_EQ(Claim().FASItem(1)->HearingUnits(), c.stored);
        EXPECT_EQ(Claim().FASItem(1)->ActualTimeSpent(), c.stored);
    }
}

// Save never stores a value the user did not enter: a count, amount or date that is not one is
// refused, as is an empty date.
TEST_F(FamilyAdvocacySchemeTest, SaveRefusesWhatIsNotACountAmountOrDate) {
    // No message answer is queued for these boxes; the test checks only that the dialog stays open
    // and nothing is added.
    for (const char* bad :
         {"txtHearingUnits", "txtActualTimeSpent", "txtRateForUnits", "txtVATForFAS", "txtDate"}) {
        SCOPED_TRACE(bad);
        frmFASItemEdit dialog;
        dialog.show();
        SetField(dialog, bad, QStringLiteral("two"));
        dialog.cmdSave()->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Claim().FASItemsCollection()->Count(), 0);
    }
    frmFASItemEdit dialog;
    dialog.show();
    SetField(dialog, "txtDate", QString());
    // An empty date is refused through the required-fields message, which needs an OK queued.
    box.Answer(mrOK);
    dialog.cmdSave()->click();
    EXPECT_EQ(box.shown.back().Title, "Required Fields");
    EXPECT_EQ(Claim().FASItemsCollection()->Count(), 0);
}

TEST_F(FamilyAdvocacySchemeTest, BoltOnAndTravelCollectionsFollowEveryChange) {
    frmFamilyAdvocacyScheme window;
    AddThroughDialog(window, {{"txtDate", "10/03/11"}, {"txtBoltOnDescription", "Expert"}});
    AddThroughDialog(window, {{"txtDate", "01/02/11"}, {"txtExceptionalTravelReason", "Remote"}});
    // In date order, as the grid shows them.
    EXPECT_EQ(Dates(Claim().FASBoltOnPaymentsCollection()), (std::vector<std::string>{"10/03/11"}));
    EXPECT_EQ(Dates(Claim().FASTravelBoltOnsCollection()), (std::vector<std::string>{"01/02/11"}));

    // Edit: the bolt-on moves to the other item.
    OnNextDialog([](ItemDialogBase& dialog) {
        SetField(dialog, "txtBoltOnDescription", QString());
        dialog.cmdSave()->click();
    });
    // The second argument to Edit is the item's claim index. Item 1 is the 10/03/11 item, the only
    // bolt-on, so clearing its description empties the collection.
    window.Edit(0, 1);
    EXPECT_TRUE(Dates(Claim().FASBoltOnPaymentsCollection()).empty());
    OnNextDialog([](ItemDialogBase& dialog) {
        SetField(dialog, "txtBoltOnDescription", QStringLiteral("Urgent"));
        dialog.cmdSave()->click();
    });
    // Item 2 is the 01/02/11 item; giving it a bolt-on description puts it in the collection.
    window.Edit(0, 2);
    EXPECT_EQ(Dates(Claim().FASBoltOnPaymentsCollection()), (std::vector<std::string>{"01/02/11"}));

    // Delete both: empty.
    for (int i = 0; i < 2; ++i) {
        // Row 1 is selected each time, since the delete shifts the remaining row up. Yes is queued
        // again for each confirmation.
        window.Grid()->SelectRow(1);
        box.Answer(mrYes);
        window.Delete();
    }
    EXPECT_EQ(box.shown.back().Message,
              "Are you sure you wish to delete this Family Advocacy Scheme Item?");
    EXPECT_EQ(Claim().FASBoltOnPaymentsCollection()->Count(), 0);
    EXPECT_EQ(Claim().FASTravelBoltOnsCollection()->Count(), 0);
}

// An edit that moves an item to another date leaves the bolt-ons in the grid's new order: the
// collections are made after the grid has renumbered the order ids, not before.
TEST_F(FamilyAdvocacySchemeTest, AnEditThatChangesTheDateReordersTheBoltOns) {
    frmFamilyAdvocacyScheme window;
    AddThroughDialog(window, {{"txtDate", "01/02/11"}, {"txtBoltOnDescription", "First"}});
    AddThroughDialog(window, {{"txtDate", "10/03/11"}, {"txtBoltOnDescription", "Second"}});
    OnNextDialog([](ItemDialogBase& dialog) {
        SetField(dialog, "txtDate", "05/01/11");
        dialog.cmdSave()->click();
    });
    // Item 2, "Second", moves from 10/03/11 to 05/01/11 and so comes before "First". The bolt-on
    // order below shows the collections were made after that renumbering.
    window.Edit(0, 2);
    std::vector<std::string> descriptions;
    for (const auto& item : *Claim().FASBoltOnPaymentsCollection())
        descriptions.push_back(item->BoltOnDescription());
    EXPECT_EQ(descriptions, (std::vector<std::string>{"Second", "First"}));
}

TEST_F(FamilyAdvocacySchemeTest, CloseRebuildsAndPreviousNextLeadAlongTheChain) {
    auto item = Claim().AddFASItem();
    item->SetdDate("01/02/11");
    Claim().CreateFASCollections();
    // The distance is set after CreateFASCollections, so the travel count checked after Close
    // depends on the collections being made again.
    item->SetExceptionalTravelDistance("40 miles");
    {
        frmFamilyAdvocacyScheme window;
        window.show();
        window.cmdClose()->click();
        EXPECT_TRUE(window.NextKey().isEmpty());
        EXPECT_EQ(Claim().FASTravelBoltOnsCollection()->Count(), 1);
    }
    // Both form types lead the same way: back to Disbursements and on to Details of Work.
    for (const char* formType : {"Claim1A", "Claim1"}) {
        Claim().SetFormType(formType);
        frmFamilyAdvocacyScheme previous;
        previous.show();
        emit previous.FormSwitcher()->LeftClick();
        EXPECT_EQ(previous.NextKey(), "Disbursements");
        frmFamilyAdvocacyScheme next;
        next.show();
        emit next.FormSwitcher()->RightClick();
        EXPECT_EQ(next.NextKey(), "Details of Work");
    }
}

} // namespace
} // namespace qx3
