/*
 * Tests the counsel and enhancement pickers, each of which pairs a tick box with a list of the
 * claim's items, using the fixture's fresh claim and scripted item dialogs. The list is filled in
 * OrderID order, with each entry carrying the item's index as its item data. A unique id is read
 * back only while the box is ticked and the picker holds either an entry or a link to an item the
 * claim lacks. Several cases run both pickers through PickerBase's shared SetIncluded,
 * SelectUniqueID and SelectedUniqueID. Other tests cover the ComboboxSelectByItemData helper, the
 * tick box's layout, running without a session, and adding or editing counsel from the picker.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ComboboxSelectByItemData.h"
#include "ListEditorsFixture.h"
#include "Units.h"
#include "oCheckBox.h"
#include "oCounselBox.h"
#include "oCustomButton.h"
#include "oEnhancementsBox.h"

namespace qx3 {
namespace {

using test::ListEditorsTest;

// Returns the entry texts in list order.
QStringList Captions(const QComboBox& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.itemText(i);
    return out;
}

// Returns each entry's item data as an int, in list order.
std::vector<int> ItemDatas(const QComboBox& list) {
    std::vector<int> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.itemData(i).toInt());
    return out;
}

class PickerTest : public ListEditorsTest {};

// With no enhancements, the tick box and the list both start disabled and the id reads empty.
TEST_F(PickerTest, WithoutEnhancementsTheTickIsDisabledAndTheIdEmpty) {
    oEnhancementsBox picker;
    EXPECT_FALSE(picker.TickBox()->Enabled());
    EXPECT_EQ(picker.List()->count(), 0);
    EXPECT_FALSE(picker.List()->isEnabled());
    EXPECT_EQ(picker.EnhancementUniqueID(), "");
    // Only a host can tick it now; there is still no entry to read.
    picker.SetIncludeInEnhancements(true);
    EXPECT_EQ(picker.EnhancementUniqueID(), "");
}

TEST_F(PickerTest, EntriesStandInOrderIdOrderWithTheIndexAsItemData) {
    struct Case {
        const char* what;
        std::vector<int> orders; // of A, B, C
        QStringList captions;
        std::vector<int> datas;
    };
    // In reordered, the orders 2, 3, 1 for A, B, C put C first, yet its item data stays 3. With
    // the repeats 5, 5, 2, C comes first on 2, and A and B, tied on 5, keep the order they were
    // added in.
    const Case cases[] = {
        {"as added", {1, 2, 3}, {"A", "B", "C"}, {1, 2, 3}},
        {"reordered", {2, 3, 1}, {"C", "A", "B"}, {3, 1, 2}},
        {"gaps and repeats of a hand-edited file", {5, 5, 2}, {"C", "A", "B"}, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.Replace(std::make_shared<clsQX3Form>());
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i)
            AddEnhancement(names[i])->SetOrderID(c.orders[static_cast<std::size_t>(i)]);
        oEnhancementsBox picker;
        EXPECT_EQ(Captions(*picker.List()), c.captions);
        EXPECT_EQ(ItemDatas(*picker.List()), c.datas);
        // No entry is selected until the box is ticked.
        EXPECT_EQ(picker.List()->currentIndex(), -1);
        EXPECT_TRUE(picker.TickBox()->Enabled());
    }
}

// B is given OrderID 1, so it heads the list, and ticking selects B even though A was added first.
TEST_F(PickerTest, TickingSelectsTheFirstAndUntickingReadsEmpty) {
    const auto a = AddEnhancement("A");
    const auto b = AddEnhancement("B");
    b->SetOrderID(1);
    a->SetOrderID(2);
    oEnhancementsBox picker;

    picker.TickBox()->TickBox()->click();
    EXPECT_TRUE(picker.IncludeInEnhancements());
    EXPECT_TRUE(picker.List()->isEnabled());
    EXPECT_EQ(picker.List()->currentText(), "B");
    EXPECT_EQ(picker.EnhancementUniqueID(), b->UniqueID());

    // Unticking disables the list but keeps B selected, and only the id that is read goes empty.
    picker.TickBox()->TickBox()->click();
    EXPECT_FALSE(picker.List()->isEnabled());
    EXPECT_EQ(picker.List()->currentText(), "B");
    EXPECT_EQ(picker.EnhancementUniqueID(), "");

    // Ticking from code brings B's id back because the selection was kept while unticked.
    picker.SetIncludeInEnhancements(true);
    EXPECT_EQ(picker.EnhancementUniqueID(), b->UniqueID());

    // A ticked picker whose list has no selected entry reads empty, not the first item.
    picker.List()->setCurrentIndex(-1);
    EXPECT_EQ(picker.EnhancementUniqueID(), "");
}

// The schedule item stores the flag and B's id. Loading them into the picker in that order ticks
// the box and then selects B.
TEST_F(PickerTest, AStoredFlagAndIdLoadAndReadBackUnchanged) {
    AddEnhancement("A");
    const auto b = AddEnhancement("B");
    auto item = Claim().AddScheduleOfTimeItem();
    item->SetIncludeInEnhancements(true);
    item->SetEnhancementUniqueID(b->UniqueID());

    oEnhancementsBox picker;
    picker.SetIncludeInEnhancements(item->IncludeInEnhancements());
    picker.SetEnhancementUniqueID(item->EnhancementUniqueID());
    EXPECT_TRUE(picker.TickBox()->Checked());
    EXPECT_EQ(picker.List()->currentText(), "B");
    EXPECT_EQ(picker.EnhancementUniqueID(), b->UniqueID());

    // The services log shows that loading the id went through ComboboxSelectByItemData, whose
    // begin and end entries are both recorded.
    const auto& log = services.log;
    EXPECT_NE(std::find(log.begin(), log.end(), "Begin Combobox Select By Item Data"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "End Combobox Select By Item Data"), log.end());

    // An empty id leaves the selection as it is.
    picker.SetEnhancementUniqueID("");
    EXPECT_EQ(picker.List()->currentText(), "B");
}

// A file changed elsewhere can link to an item the claim does not have: the picker shows no entry
// in place of the ticked box's first one, and reads the link back as it came until the user picks
// an entry or unticks.
TEST_F(PickerTest, ALinkToNothingShowsNoEntryAndReadsBackUntilAnEntryIsPicked) {
    const std::string black = AddCounsel("Mr Black")->UniqueID();
    const std::string white = AddCounsel("Ms White")->UniqueID();
    const std::string a = AddEnhancement("A")->UniqueID();
    const std::string b = AddEnhancement("B")->UniqueID();
    oCounselBox counsel;
    oEnhancementsBox enhancements;
    const std::tuple<PickerBase*, std::string, std::string> pickers[] = {{&counsel, black, white},
                                                                         {&enhancements, a, b}};
    // Both pickers run the same steps through PickerBase, with first and second holding the ids of
    // list entries 0 and 1.
    for (const auto& [picker, first, second] : pickers) {
        SCOPED_TRACE(picker->objectName().toStdString());
        picker->SetIncluded(true);
        // The test uses ID99 as a link that matches no item, so the list shows no entry while the
        // link is still read back.
        picker->SelectUniqueID("ID99");
        EXPECT_TRUE(picker->Included());
        EXPECT_EQ(picker->List()->currentIndex(), -1);
        EXPECT_EQ(picker->SelectedUniqueID(), "ID99");

        // Unticking drops the held link, so ticking again selects the first entry and reads its
        // id.
        picker->SetIncluded(false);
        EXPECT_EQ(picker->SelectedUniqueID(), "");
        picker->SetIncluded(true);
        EXPECT_EQ(picker->List()->currentIndex(), 0);
        EXPECT_EQ(picker->SelectedUniqueID(), first);

        // Picking an entry after a link to nothing replaces the link with that entry's id.
        picker->SelectUniqueID("ID99");
        picker->List()->setCurrentIndex(1);
        EXPECT_EQ(picker->SelectedUniqueID(), second);
    }
    // The counsel picker's edit button is enabled only while an entry is selected, not while a
    // link to nothing is held.
    counsel.SelectUniqueID("ID99");
    EXPECT_FALSE(counsel.cmdEdit()->isEnabled());
    counsel.List()->setCurrentIndex(0);
    EXPECT_TRUE(counsel.cmdEdit()->isEnabled());
}

// Two entries carry 7, and the first of them, index 1, is chosen. Nothing carries 9, so that call
// leaves index 1 selected.
TEST_F(PickerTest, ComboboxSelectByItemDataTakesTheFirstMatchOrLeavesTheSelection) {
    QComboBox combo;
    combo.addItem("x", 4);
    combo.addItem("y", 7);
    combo.addItem("z", 7);
    combo.setCurrentIndex(0);
    ComboboxSelectByItemData(combo, 7);
    EXPECT_EQ(combo.currentIndex(), 1);
    ComboboxSelectByItemData(combo, 9);
    EXPECT_EQ(combo.currentIndex(), 1);
}

// The tick box stands level with its label and its list, as far from each: the control is only
// one pixel larger than the tick box, whatever room the picker gives it.
TEST_F(PickerTest, TheTickBoxLinesUpWithItsLabelAndList) {
    AddCounsel("A");
    AddEnhancement("Urgency");
    oCounselBox counsel;
    oEnhancementsBox enhancements;
    const std::pair<PickerBase*, const char*> pickers[] = {
        {&counsel, "lblCounsel"}, {&enhancements, "lblIncludeInEnhancements"}};
    for (const auto& [picker, labelName] : pickers) {
        SCOPED_TRACE(labelName);
        picker->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
        // Posted layout events are delivered so that the geometries read next are final.
        QCoreApplication::sendPostedEvents();
        const QRect label = picker->findChild<QLabel*>(QString::fromLatin1(labelName))->geometry();
        // The frame one pixel round the tick box, where the user sees it.
        const QCheckBox* square = picker->TickBox()->TickBox();
        // The square's top-left corner is mapped into picker coordinates, like the label and list
        // geometries, and then grown by one pixel on each side.
        const QRect tick =
            QRect(square->mapTo(picker, QPoint(0, 0)), square->size()).adjusted(-1, -1, 1, 1);
        const QRect list = picker->List()->geometry();
        EXPECT_EQ(picker->TickBox()->geometry(), tick);
        // Twice the centre, so that half a pixel counts.
        const auto middle = [](const QRect& r) { return 2 * r.top() + r.height(); };
        EXPECT_LE(std::abs(middle(tick) - middle(list)), 1);
        EXPECT_LE(std::abs(middle(tick) - middle(label)), 1);
        // The gap from the label to the tick box must equal the gap from the tick box to the list.
        EXPECT_EQ(tick.left() - label.right(), list.left() - tick.right());
        picker->hide();
    }
}

// The session is removed after a counsel was added, so the pickers built next have nothing to
// list. Ticking and linking to ID1 then select nothing, and every id reads empty.
TEST_F(PickerTest, WithoutAClaimThePickersAreEmptyAndReadEmpty) {
    AddCounsel("A");
    SetProgramSession(nullptr);
    oCounselBox counsel;
    oEnhancementsBox enhancements;
    counsel.SetCounsel(true);
    counsel.SetCounselUniqueID("ID1");
    EXPECT_EQ(counsel.List()->count(), 0);
    EXPECT_EQ(counsel.CounselUniqueID(), "");
    EXPECT_EQ(enhancements.EnhancementUniqueID(), "");
    counsel.EditSelected(); // nothing to edit, no dialog
    SetProgramSession(&session);
}

// On an empty claim the tick box and the edit button start disabled, so clicking edit opens no
// dialog.
TEST_F(PickerTest, CounselAddedOnTheSpotJoinsTheListAndTheSelectionStays) {
    oCounselBox picker;
    EXPECT_FALSE(picker.TickBox()->Enabled());
    EXPECT_FALSE(picker.cmdEdit()->isEnabled());
    picker.cmdEdit()->click(); // disabled: no dialog

    OnNextDialog([](ItemDialogBase& dialog) {
        EXPECT_EQ(dialog.objectName(), "frmCounselEdit");
        EXPECT_EQ(FieldValue(dialog, "txtName"), "");
        SetField(dialog, "txtName", "Mr Black");
        dialog.cmdSave()->click();
    });
    // A new counsel joins the list but is not selected, and edit stays disabled until ticking
    // selects the first entry.
    picker.cmdNew()->click();
    EXPECT_TRUE(picker.TickBox()->Enabled());
    EXPECT_EQ(Captions(*picker.List()), QStringList({"Mr Black"}));
    EXPECT_EQ(picker.List()->currentIndex(), -1);
    EXPECT_FALSE(picker.cmdEdit()->isEnabled());

    picker.SetCounsel(true);
    EXPECT_EQ(picker.List()->currentText(), "Mr Black");
    EXPECT_TRUE(picker.cmdEdit()->isEnabled());

    OnNextDialog([](ItemDialogBase& dialog) {
        SetField(dialog, "txtName", "Ms White");
        dialog.cmdSave()->click();
    });
    // A second counsel added while Mr Black is selected is appended without moving the selection,
    // so the id read stays ID1.
    picker.cmdNew()->click();
    EXPECT_EQ(Captions(*picker.List()), QStringList({"Mr Black", "Ms White"}));
    EXPECT_EQ(picker.List()->currentText(), "Mr Black");
    EXPECT_EQ(picker.CounselUniqueID(), "ID1");
}

TEST_F(PickerTest, EditingTheSelectedCounselShowsItsNewNameStillSelected) {
    AddCounsel("Mr Black", "AC1");
    AddCounsel("Ms White", "AC2");
    oCounselBox picker;
    picker.SetCounsel(true);
    picker.SetCounselUniqueID("ID2");
    ASSERT_EQ(picker.List()->currentText(), "Ms White");

    OnNextDialog([](ItemDialogBase& dialog) {
        EXPECT_EQ(FieldValue(dialog, "txtName"), "Ms White");
        EXPECT_EQ(FieldValue(dialog, "txtAccountNumber"), "AC2");
        SetField(dialog, "txtName", "Ms Grey");
        dialog.cmdSave()->click();
    });
    // Edit opens the dialog on the selected ID2 counsel. After the save, the entry's caption
    // changes in place and ID2 stays selected.
    picker.cmdEdit()->click();
    EXPECT_EQ(Captions(*picker.List()), QStringList({"Mr Black", "Ms Grey"}));
    EXPECT_EQ(picker.List()->currentText(), "Ms Grey");
    EXPECT_EQ(picker.CounselUniqueID(), "ID2");

    // Unticking empties the id that is read but leaves Ms Grey shown in the list.
    picker.SetCounsel(false);
    EXPECT_EQ(picker.CounselUniqueID(), "");
    EXPECT_EQ(picker.List()->currentText(), "Ms Grey");
}

TEST_F(PickerTest, PickingACounselReportsIt) {
    AddCounsel("Mr Black");
    AddCounsel("Ms White");
    oCounselBox picker;
    picker.SetCounsel(true);
    std::vector<std::string> picked;
    QObject::connect(&picker, &oCounselBox::CounselSelected,
                     [&](std::shared_ptr<clsQX3Counsel> c) { picked.push_back(c->Name()); });
    // setCurrentIndex does not emit activated, so the test emits it as a user's pick would.
    // CounselSelected then reports the counsel at that entry.
    picker.List()->setCurrentIndex(1);
    emit picker.List()->activated(1);
    EXPECT_EQ(picked, std::vector<std::string>{"Ms White"});
}

} // namespace
} // namespace qx3
