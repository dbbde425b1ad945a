/*
 * Tests the fee earner picker: the shortcut label shown on each entry, and the claim's fee earners
 * listed by order ID. It also covers selection by function key and modifiers, and the list
 * position remembered on the claim. The last test covers a missing claim, an empty list and a
 * selection of no fee earner. Each picker reads the claim when it is built, so every test sets the
 * claim up first.
 */
#include <QComboBox>

#include "ScheduleFixture.h"
#include "oFeeEarnerCombo.h"

namespace qx3 {
namespace {

using test::ScheduleTest;

// Entries run in eight blocks of twelve on F1 to F12. The blocks' modifiers are none, Shift,
// Control, Alt, Shift-Control, Control-Alt, Shift-Alt and Shift-Control-Alt. Entry 62 is (62-1)/12
// = block 5 (the sixth), key (62-1)%12+1 = 2, so Control-Alt F2. Past entry 96 there is no label.
TEST(FeeEarnerShortcutLabelTest, EightBlocksOfTwelveThenNoLabel) {
    struct Case {
        int entry;
        const char* label;
    };
    for (const Case c :
         {Case{1, "F1 - "}, Case{12, "F12 - "}, Case{13, "Shift F1 - "}, Case{14, "Shift F2 - "},
          Case{25, "Control F1 - "}, Case{37, "Alt F1 - "}, Case{49, "Shift-Control F1 - "},
          Case{62, "Control-Alt F2 - "}, Case{73, "Shift-Alt F1 - "},
          Case{96, "Shift-Control-Alt F12 - "}, Case{97, ""}}) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(FeeEarnerShortcutLabel(c.entry), QString::fromLatin1(c.label));
    }
}

class FeeEarnerComboTest : public ScheduleTest {
protected:
    void AddFeeEarners(int n) {
        for (int i = 1; i <= n; ++i)
            AddFeeEarner("FE" + std::to_string(i));
    }
};

TEST_F(FeeEarnerComboTest, ListsTheFeeEarnersInTheirOrderWithTheirShortcuts) {
    AddFeeEarners(3);
    // Stored as 1, 2, 3; ordered 3, 1, 2.
    Claim().FeeEarner(1)->SetOrderID(2);
    Claim().FeeEarner(2)->SetOrderID(3);
    Claim().FeeEarner(3)->SetOrderID(1);
    oFeeEarnerCombo picker;
    QComboBox* list = picker.List();
    ASSERT_EQ(list->count(), 3);
    // The entries follow the order IDs, not the stored numbers, and each is numbered from F1 in
    // that order.
    EXPECT_EQ(list->itemText(0), "F1 - FE3");
    EXPECT_EQ(list->itemText(1), "F2 - FE1");
    EXPECT_EQ(list->itemText(2), "F3 - FE2");
    // The first entry shows FE3 and carries 3, the fee earner's stored number.
    EXPECT_EQ(list->itemData(0).toInt(), 3);
    EXPECT_EQ(picker.SelectedFeeEarner(), Claim().FeeEarner(3));
    picker.SetSelectedFeeEarner(Claim().FeeEarner(2));
    EXPECT_EQ(picker.SelectedFeeEarnerUniqueID(), Claim().FeeEarner(2)->UniqueID());
    // Selecting a fee earner remembers its list position on the claim: FE2 is the third entry, so
    // 2.
    EXPECT_EQ(Claim().DefaultFeeEarnerListIndex(), 2);
}

TEST_F(FeeEarnerComboTest, FunctionKeysSelectByBlockAndAreAlwaysSwallowed) {
    struct Case {
        int entries;
        int key;
        Qt::KeyboardModifiers modifiers;
        int selected; // -1: the selection stays as it was (the first entry)
        bool swallowed;
    };
    // With 14 entries, Shift F2 is entry 14, at index 13. With 61 entries, Control-Alt F2 would be
    // entry 62, past the end, so the selection stays. With 80 entries, Shift-Alt F1 is entry 73,
    // at index 72. Function keys are swallowed even when they select nothing; other keys are not.
    const Case cases[] = {
        {3, Qt::Key_F2, Qt::NoModifier, 1, true},
        {3, Qt::Key_F1, Qt::ShiftModifier, -1, true}, // fewer than 14 entries
        {14, Qt::Key_F2, Qt::ShiftModifier, 13, true},
        {62, Qt::Key_F2, Qt::ControlModifier | Qt::AltModifier, 61, true},
        {61, Qt::Key_F2, Qt::ControlModifier | Qt::AltModifier, -1, true},
        {96, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 95, true},
        {80, Qt::Key_F1, Qt::ShiftModifier | Qt::AltModifier, 72, true},
        {3, Qt::Key_A, Qt::NoModifier, -1, false},
        {3, Qt::Key_Down, Qt::NoModifier, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries, key " + std::to_string(c.key));
        // A new claim and a reset group for each case, so AddFeeEarners makes a fresh group and
        // exactly the case's number of fee earners.
        session.Replace(std::make_shared<clsQX3Form>());
        group.reset();
        AddFeeEarners(c.entries);
        oFeeEarnerCombo picker;
        int keyCode = c.key;
        // The key code is passed by reference, and the picker sets it to 0 when it takes the key.
        picker.SelectByKeyCode(keyCode, c.modifiers);
        EXPECT_EQ(picker.List()->currentIndex(), c.selected < 0 ? 0 : c.selected);
        EXPECT_EQ(keyCode == 0, c.swallowed);
    }
}

TEST_F(FeeEarnerComboTest, AFunctionKeyPressedInTheListSelects) {
    AddFeeEarners(3);
    oFeeEarnerCombo picker;
    picker.show();
    // The same selection made by a real key press on the shown list: F3 picks the third entry.
    QTest::keyClick(picker.List(), Qt::Key_F3);
    EXPECT_EQ(picker.List()->currentIndex(), 2);
}

TEST_F(FeeEarnerComboTest, TheRememberedPositionIsUsedWhenTheListHasIt) {
    AddFeeEarners(3);
    // A remembered position inside the list is selected when the picker is built.
    Claim().SetDefaultFeeEarnerListIndex(2);
    {
        oFeeEarnerCombo picker;
        EXPECT_EQ(picker.List()->currentIndex(), 2);
    }
    // Past the end: the first entry, and 0 is remembered.
    Claim().SetDefaultFeeEarnerListIndex(5);
    oFeeEarnerCombo picker;
    EXPECT_EQ(picker.List()->currentIndex(), 0);
    // A position past the end is corrected on the claim as well as in the list.
    EXPECT_EQ(Claim().DefaultFeeEarnerListIndex(), 0);
}

TEST_F(FeeEarnerComboTest, NoClaimOrNoFeeEarnersOrAFeeEarnerThatIsGoneStopsNothing) {
    {
        oFeeEarnerCombo picker;
        EXPECT_EQ(picker.List()->count(), 0);
        EXPECT_EQ(picker.SelectedFeeEarner(), nullptr);
        EXPECT_EQ(picker.SelectedFeeEarnerUniqueID(), "");
        // Even with nothing listed, a function key is swallowed.
        int keyCode = Qt::Key_F1;
        picker.SelectByKeyCode(keyCode, Qt::NoModifier);
        EXPECT_EQ(keyCode, 0);
    }
    AddFeeEarners(2);
    oFeeEarnerCombo picker;
    // Selecting no fee earner leaves the first entry selected.
    picker.SetSelectedFeeEarner(nullptr);
    EXPECT_EQ(picker.List()->currentIndex(), 0);
    // With no program session there is no claim, so the picker lists nothing; the session is set
    // back afterwards.
    SetProgramSession(nullptr);
    oFeeEarnerCombo withoutClaim;
    EXPECT_EQ(withoutClaim.List()->count(), 0);
    SetProgramSession(&session);
}

} // namespace
} // namespace qx3
