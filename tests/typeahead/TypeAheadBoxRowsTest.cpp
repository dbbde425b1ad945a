/*
 * Tests how TypeAheadBoxRows filters typed text into offered rows, moves its single highlight,
 * accepts or refuses added items, and how Compare splits an item's text around a match. RowsOf
 * builds the rows through AddItem. Offered reads back the texts of ActiveRows in order, and
 * SelectedCount checks that at most one row is highlighted. Each parameterised suite names its
 * cases by their name field, so a failure shows which rule broke.
 */
#include "TypeAheadBoxRows.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QtPrinters.h"

using Nimbletype::TypeAheadBoxRows;

namespace {

// Purge is set before any item is added, so it applies to every add. Each text gets no
// description, item data -1 and the Tahoma face.
TypeAheadBoxRows RowsOf(const QStringList& texts, bool purgeDuplicates = false) {
    TypeAheadBoxRows rows;
    rows.SetPurgeDuplicates(purgeDuplicates);
    for (const QString& text : texts)
        rows.AddItem(text, {}, -1, QStringLiteral("Tahoma"));
    return rows;
}

QStringList Offered(const TypeAheadBoxRows& rows) {
    QStringList offered;
    for (int i : rows.ActiveRows())
        offered << rows.At(i).Item->Text();
    return offered;
}

// Counts over all rows, not only the offered ones, so a highlight left on a row that filtering hid
// still counts.
int SelectedCount(const TypeAheadBoxRows& rows) {
    int count = 0;
    for (int i = 0; i < rows.Count(); ++i)
        count += rows.At(i).Selected ? 1 : 0;
    return count;
}

// Numbered("Sam", 3) gives Sam1, Sam2, Sam3.
QStringList Numbered(const QString& stem, int count) {
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << stem + QString::number(i);
    return texts;
}

struct FilterCase {
    const char* name;
    QStringList items;
    QString typed;
    QStringList offered; // in order; the first is selected
};

class FilterTest : public testing::TestWithParam<FilterCase> {};

// Each case filters once. With matches, the first offered row must be the selected item; with
// none, SelectedIndex must be kNone.
TEST_P(FilterTest, OffersTheFirstTenMatchesIgnoringCaseButNotAnEqualText) {
    const FilterCase& c = GetParam();
    TypeAheadBoxRows rows = RowsOf(c.items);
    rows.Filter(c.typed);
    EXPECT_EQ(Offered(rows), c.offered);
    if (c.offered.isEmpty()) {
        EXPECT_EQ(rows.SelectedIndex(), TypeAheadBoxRows::kNone);
    } else {
        ASSERT_NE(rows.SelectedItem(), nullptr);
        EXPECT_EQ(rows.SelectedItem()->Text(), c.offered.front());
    }
    EXPECT_LE(SelectedCount(rows), 1);
}

// With "OAK" typed, Oak equals the text ignoring case and is left out, while oakum contains it and
// is offered.
const QStringList kTrees{"Oak", "oakum", "Cork"};

// In LaterMatchOfferedOnceTextNarrows, Sam1 to Sam10 lack "samu", so Samuel, the eleventh added,
// is the only match. In TenCountsOnlyMatches, x, y and z are not counted, so a10, the thirteenth
// added, is still among the ten offered.
INSTANTIATE_TEST_SUITE_P(
    Rules, FilterTest,
    testing::Values(
        FilterCase{"EmptyTextOffersNothing", kTrees, "", {}},
        FilterCase{"EqualIgnoringCaseIsLeftOut", kTrees, "OAK", {"oakum"}},
        FilterCase{"AllMatchesInOrderAdded", kTrees, "o", {"Oak", "oakum", "Cork"}},
        FilterCase{"MatchAnywhereInTheText", kTrees, "rk", {"Cork"}},
        FilterCase{"NoMatch", kTrees, "x", {}},
        FilterCase{"OnlyItemEqualsText", kTrees, "cork", {}},
        FilterCase{"AccentedLettersIgnoreCase", {"Élan", "élite"}, "ÉL", {"Élan", "élite"}},
        FilterCase{"AtMostTenTheFirstAdded", Numbered("Sam", 11), "sam", Numbered("Sam", 10)},
        FilterCase{"LaterMatchOfferedOnceTextNarrows",
                   Numbered("Sam", 10) << "Samuel",
                   "samu",
                   {"Samuel"}},
        FilterCase{"TenCountsOnlyMatches",
                   QStringList{"x", "y"} << Numbered("a", 9) << "z"
                                         << "a10",
                   "a", Numbered("a", 10)}),
    [](const testing::TestParamInfo<FilterCase>& param) { return std::string(param.param.name); });

// Keys and pointer, one letter a step: D Down, U Up, a digit the pointer entering that row,
// x then a digit the pointer leaving it. Items Oak, Pine, Cork, oakum with "o" typed: rows 0, 2
// and 3 offered, row 1 not.
struct SelectionCase {
    // selected is an index among all rows, not a position among the offered ones; e.g. one Down
    // from Oak lands on row 2, Cork.
    const char* name;
    std::string steps;
    int selected;
};

class SelectionTest : public testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionTest, MovesTheSingleHighlight) {
    const SelectionCase& c = GetParam();
    TypeAheadBoxRows rows = RowsOf({"Oak", "Pine", "Cork", "oakum"});
    rows.Filter("o");
    // An 'x' step reads the next character as its row and moves i past it, so the step number in a
    // failure message is that digit's position.
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const char step = c.steps[i];
        if (step == 'D')
            rows.SelectNext();
        else if (step == 'U')
            rows.SelectPrevious();
        else if (step == 'x')
            rows.MouseOut(c.steps[++i] - '0');
        else
            rows.MouseOver(step - '0');
        // Stops at the first step that leaves more than one row highlighted, rather than checking
        // only the end.
        ASSERT_LE(SelectedCount(rows), 1) << "after step " << i;
    }
    EXPECT_EQ(rows.SelectedIndex(), c.selected);
}

// In "2x23" the pointer enters row 2, leaves it and enters row 3. In "2U" Up starts from the
// pointer's row 2 and skips row 1, which is not offered, to reach row 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, SelectionTest,
    testing::Values(SelectionCase{"FirstOfferedAfterFilter", "", 0},
                    SelectionCase{"DownSkipsRowsNotOffered", "D", 2},
                    SelectionCase{"DownTwice", "DD", 3},
                    SelectionCase{"DownOnLastChangesNothing", "DDD", 3},
                    SelectionCase{"UpOnFirstChangesNothing", "U", 0},
                    SelectionCase{"UpSkipsRowsNotOffered", "DDUU", 0},
                    SelectionCase{"PointerTakesTheHighlight", "3", 3},
                    SelectionCase{"PointerAcrossTwoRows", "2x23", 3},
                    SelectionCase{"LeavingDeselects", "3x3", TypeAheadBoxRows::kNone},
                    SelectionCase{"DownWithNoneStartsAtTheTop", "3x3D", 0},
                    SelectionCase{"UpWithNoneChangesNothing", "3x3U", TypeAheadBoxRows::kNone},
                    SelectionCase{"KeysContinueFromThePointer", "2U", 0}),
    [](const testing::TestParamInfo<SelectionCase>& param) {
        return std::string(param.param.name);
    });

// After Down selects Cork, "ok" matches none of the four items, so nothing is selected. "k" then
// matches Oak, Cork and oakum, and the selection goes back to row 0 rather than to Cork.
TEST(TypeAheadBoxRowsTest, FilterAgainSelectsTheFirstOfferedRow) {
    TypeAheadBoxRows rows = RowsOf({"Oak", "Pine", "Cork", "oakum"});
    rows.Filter("o");
    rows.SelectNext();
    rows.Filter("ok");
    EXPECT_EQ(rows.SelectedIndex(), TypeAheadBoxRows::kNone);
    rows.Filter("k");
    EXPECT_EQ(rows.SelectedIndex(), 0);
}

// Only a text equal character for character is refused: "oak" differs in case and "Oak " has a
// trailing space. The refused add's item data 2 does not replace the first item's 1.
TEST(TypeAheadBoxRowsTest, PurgeDuplicatesRefusesOnlyAnExactlyEqualText) {
    TypeAheadBoxRows rows;
    rows.SetPurgeDuplicates(true);
    EXPECT_NE(rows.AddItem("Oak", {}, 1, "Tahoma"), nullptr);
    EXPECT_EQ(rows.AddItem("Oak", "another", 2, "Tahoma"), nullptr);
    EXPECT_NE(rows.AddItem("oak", {}, 3, "Tahoma"), nullptr);
    EXPECT_NE(rows.AddItem("Oak ", {}, 4, "Tahoma"), nullptr);
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.At(0).Item->ItemData(), 1);
}

// Both Solicitor rows are kept and offered without purge; with purge the second is dropped,
// leaving two rows.
TEST(TypeAheadBoxRowsTest, WithoutPurgeEqualTextsAreAllKeptAndOffered) {
    TypeAheadBoxRows rows = RowsOf({"Partner", "Solicitor", "Solicitor"});
    rows.Filter("sol");
    EXPECT_EQ(Offered(rows), (QStringList{"Solicitor", "Solicitor"}));

    TypeAheadBoxRows purged = RowsOf({"Partner", "Solicitor", "Solicitor"}, true);
    EXPECT_EQ(purged.Count(), 2);
}

// The face is kept per row rather than per item. A new row is not Active until a Filter offers it.
TEST(TypeAheadBoxRowsTest, AddItemKeepsWhatItWasGiven) {
    TypeAheadBoxRows rows;
    const Nimbletype::ItemPtr item = rows.AddItem("Oak", "A tree", 7, "Verdana");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Text(), "Oak");
    EXPECT_EQ(item->Description(), "A tree");
    EXPECT_EQ(item->ItemData(), 7);
    EXPECT_EQ(rows.At(0).FontName, "Verdana");
    EXPECT_FALSE(rows.At(0).Active);
}

// Fills exactly kMaxRows rows, so the next add fails with Overflow while the count stays at the
// limit.
TEST(TypeAheadBoxRowsTest, OverflowBeyondTheLastRowAddsNothing) {
    TypeAheadBoxRows rows;
    for (int i = 0; i < TypeAheadBoxRows::kMaxRows; ++i)
        rows.AddItem(QString::number(i), {}, i, "Tahoma");
    EXPECT_EQ(rows.LastAddItemError(), Nimbletype::AddItemError::None);
    EXPECT_EQ(rows.AddItem("one more", {}, -1, "Tahoma"), nullptr);
    EXPECT_EQ(rows.LastAddItemError(), Nimbletype::AddItemError::Overflow);
    EXPECT_EQ(rows.Count(), TypeAheadBoxRows::kMaxRows);

    // A duplicate is refused quietly before the limit is looked at.
    rows.SetPurgeDuplicates(true);
    // "0" was added first, so it is a duplicate; it is refused with error None rather than
    // Overflow.
    EXPECT_EQ(rows.AddItem("0", {}, -1, "Tahoma"), nullptr);
    EXPECT_EQ(rows.LastAddItemError(), Nimbletype::AddItemError::None);

    // Clear frees the rows, so adding works again and resets the error to None.
    rows.Clear();
    EXPECT_NE(rows.AddItem("after clear", {}, -1, "Tahoma"), nullptr);
    EXPECT_EQ(rows.LastAddItemError(), Nimbletype::AddItemError::None);
}

// The ItemPtr that AddItem returned keeps the item alive after Clear has removed its row.
TEST(TypeAheadBoxRowsTest, ItemsOutliveClear) {
    TypeAheadBoxRows rows;
    const Nimbletype::ItemPtr item = rows.AddItem("Oak", {}, -1, "Tahoma");
    rows.Clear();
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_EQ(item->Text(), "Oak");
}

struct CompareCase {
    const char* name;
    QString itemText;
    QString typed;
    Nimbletype::MatchParts parts;
};

class CompareTest : public testing::TestWithParam<CompareCase> {};

// Text1 is the part before the match, Text2 the match as the item writes it, and Text3 the rest,
// so the typed case never shows.
TEST_P(CompareTest, SplitsAroundTheFirstMatchInTheItemsOwnLetters) {
    const CompareCase& c = GetParam();
    const Nimbletype::MatchParts parts = Nimbletype::Compare(c.itemText, c.typed);
    EXPECT_EQ(parts.Text1, c.parts.Text1);
    EXPECT_EQ(parts.Text2, c.parts.Text2);
    EXPECT_EQ(parts.Text3, c.parts.Text3);
}

// In FirstOfTwo only the first "Oak" is split out; the second stays inside Text3.
INSTANTIATE_TEST_SUITE_P(
    Rules, CompareTest,
    testing::Values(CompareCase{"MatchAtTheStart", "Oakum", "oak", {"", "Oak", "um"}},
                    CompareCase{"MatchAtTheEnd", "Cork", "rk", {"Co", "rk", ""}},
                    CompareCase{"CapitalsStayCapitals", "PARTNER", "art", {"P", "ART", "NER"}},
                    CompareCase{"FirstOfTwo", "Big Oak Oak", "oak", {"Big ", "Oak", " Oak"}},
                    CompareCase{"AccentedLetters", "Élan", "él", {"", "Él", "an"}}),
    [](const testing::TestParamInfo<CompareCase>& param) { return std::string(param.param.name); });

} // namespace
