/*
 * Drives frmCommunications and its counts dialog frmCorrespondences through keys, mouse clicks and
 * direct calls. SetUp gives the claim three fee earners, AB, CD and EF. The sound preference is
 * routed to the fixture's soundOn flag and the fake player records each sound path played, so
 * tests can check counts, selection and sounds together. OnRow turns a grid row into its fee
 * earner, which lets tests check the claim rather than the cells. Most tests make a fresh window
 * in each round, so the window reads the claim's state as it was set just before.
 */
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <utility>
#include <vector>

#include "../scheduleoftime/ScheduleFixture.h"
#include "ProgramFolders.h"
#include "Sound.h"
#include "Units.h"
#include "ValidatedTextBox.h"
#include "frmCommunications.h"
#include "frmCorrespondences.h"
#include "oCheckBox.h"
#include "oCustomButton.h"
#include "oEnhancementsBox.h"
#include "oLeftRightButton.h"
#include "oSGrid.h"

namespace qx3 {
namespace {

using test::ScheduleTest;
using test::ShowActive;

class CommunicationsTest : public ScheduleTest {
protected:
    void SetUp() override {
        // The lambda reads soundOn at play time, so a test can turn sound off after SetUp and
        // before making its window.
        SetSoundPreference([this] { return soundOn; });
        for (const char* reference : {"AB", "CD", "EF"})
            AddFeeEarner(reference);
    }
    // Clears the preference so no lambda pointing at this fixture is left behind once the fixture
    // is destroyed.
    void TearDown() override { SetSoundPreference({}); }

    static QString Sound(const char* name) { return SoundsFolder() + "/" + name; }
    // The fee earner shown on a row.
    std::shared_ptr<clsQX3FeeEarner> OnRow(frmCommunications& window, int row) {
        // Rows() is indexed from 0 and grid rows from 1: row 2 reads Rows()[1], whose itemData
        // names the fee earner.
        return Claim().FeeEarner(window.sgCommunications()->Model()->Rows()[row - 1].itemData);
    }

    test::FakeSoundPlayer player;
    bool soundOn = true;
};

TEST_F(CommunicationsTest, TheCountKeys) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::int32_t start;
        std::int32_t calls, lettersIn, lettersOut; // after the key
        const char* sound;                         // nullptr: none
    };
    const Case cases[] = {
        {Qt::Key_C, Qt::NoModifier, 2, 3, 2, 2, "Blip.wav"},
        {Qt::Key_C, Qt::ShiftModifier, 2, 1, 2, 2, "Blip Low.wav"},
        {Qt::Key_C, Qt::ShiftModifier, 0, 0, 0, 0, "Blip Low.wav"},
        {Qt::Key_C, Qt::ControlModifier, 2, 3, 2, 2, "Blip.wav"},
        {Qt::Key_C, Qt::AltModifier, 2, 3, 2, 2, "Blip.wav"},
        {Qt::Key_C, Qt::ShiftModifier | Qt::ControlModifier, 2, 3, 2, 2, "Blip.wav"},
        {Qt::Key_I, Qt::NoModifier, 2, 2, 3, 2, "Blip.wav"},
        {Qt::Key_I, Qt::ShiftModifier, 2, 2, 1, 2, "Blip Low.wav"},
        {Qt::Key_O, Qt::NoModifier, 2, 2, 2, 3, "Blip.wav"},
        {Qt::Key_O, Qt::ShiftModifier, 0, 0, 0, 0, "Blip Low.wav"},
        {Qt::Key_X, Qt::NoModifier, 2, 2, 2, 2, nullptr},
        {Qt::Key_L, Qt::ShiftModifier, 2, 2, 2, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        for (int i = 1; i <= 3; ++i) {
            // Every fee earner is reset in each round because the claim outlives the window made
            // in each round.
            Claim().FeeEarner(i)->SetCalls(c.start);
            Claim().FeeEarner(i)->SetLettersIn(c.start);
            Claim().FeeEarner(i)->SetLettersOut(c.start);
        }
        player.played.clear();
        frmCommunications window;
        window.sgCommunications()->SelectRow(2);
        QTest::keyClick(window.sgCommunications()->sgGrid(), c.key, c.modifiers);
        const auto fe = OnRow(window, 2);
        EXPECT_EQ(fe->Calls(), c.calls);
        EXPECT_EQ(fe->LettersIn(), c.lettersIn);
        EXPECT_EQ(fe->LettersOut(), c.lettersOut);
        // Row 1 keeps its start value, so the key acted on the selected row only.
        EXPECT_EQ(OnRow(window, 1)->Calls(), c.start) << "another row changed";
        EXPECT_EQ(player.played, c.sound ? QStringList{Sound(c.sound)} : QStringList{});
        // The sounds are made at build time beside the program.
        if (c.sound) {
            EXPECT_TRUE(QFile::exists(Sound(c.sound))) << c.sound;
        }
        // The grid shows the new count.
        const auto* model = window.sgCommunications()->sgGrid()->model();
        // The model's index(1, 2) counts from 0, so it is grid row 2, column 3, the Calls column.
        EXPECT_EQ(model->data(model->index(1, 2)).toString(), QString::number(c.calls));
    }
}

TEST_F(CommunicationsTest, RepeatedCountKeysStayOnTheSelectedRow) {
    frmCommunications window;
    window.sgCommunications()->SelectRow(1);
    QTableView* view = window.sgCommunications()->sgGrid();
    // "C" and "E" also begin the references of rows 2 and 3.
    for (Qt::Key key : {Qt::Key_C, Qt::Key_C, Qt::Key_I, Qt::Key_O, Qt::Key_C})
        QTest::keyClick(view, key);
    EXPECT_EQ(window.sgCommunications()->SelectedRow(), 1);
    EXPECT_EQ(OnRow(window, 1)->Calls(), 3);
    EXPECT_EQ(OnRow(window, 1)->LettersIn(), 1);
    EXPECT_EQ(OnRow(window, 1)->LettersOut(), 1);
    EXPECT_EQ(OnRow(window, 2)->Calls(), 0);
}

TEST_F(CommunicationsTest, WithSoundOffTheCountsStillChangeSilently) {
    // Set before the window is made; the count still rises from 0 to 1.
    soundOn = false;
    frmCommunications window;
    window.sgCommunications()->SelectRow(1);
    QTest::keyClick(window.sgCommunications()->sgGrid(), Qt::Key_C);
    EXPECT_EQ(OnRow(window, 1)->Calls(), 1);
    EXPECT_TRUE(player.played.isEmpty());
}

TEST_F(CommunicationsTest, WithNoFeeEarnersKeysClicksAndDoubleClicksDoNothing) {
    session.Replace(std::make_shared<clsQX3Form>());
    frmCommunications window;
    QTest::keyClick(window.sgCommunications()->sgGrid(), Qt::Key_C);
    // CountRightClick takes the row first and the column second, while OpenCounts takes the column
    // first. Both are called on an empty grid and must play nothing.
    window.CountRightClick(1, 3, Qt::NoModifier);
    window.OpenCounts(3, 0);
    EXPECT_TRUE(player.played.isEmpty());
}

TEST_F(CommunicationsTest, ARightClickCountsOnTheRowClickedWithTheClicksShiftAndOpensNoMenu) {
    Claim().FeeEarner(3)->SetLettersOut(4);
    frmCommunications window;
    window.resize(window.size());
    // Shown so the view has laid-out cells for visualRect and the mouse click.
    window.show();
    QTableView* view = window.sgCommunications()->sgGrid();
    window.sgCommunications()->SelectRow(1);
    // Row 3, the "Letters Out" cell, with Shift held.
    const QRect cell = view->visualRect(view->model()->index(2, 4));
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::ShiftModifier, cell.center());
    EXPECT_EQ(OnRow(window, 3)->LettersOut(), 3);
    EXPECT_EQ(OnRow(window, 1)->LettersOut(), 0);
    EXPECT_EQ(window.sgCommunications()->SelectedRow(), 3);
    EXPECT_EQ(player.played, QStringList{Sound("Blip Low.wav")});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Columns 1 and 2 do nothing; 3 and 4 count calls and letters in.
    window.CountRightClick(2, 1, Qt::NoModifier);
    window.CountRightClick(2, 2, Qt::NoModifier);
    window.CountRightClick(2, 3, Qt::NoModifier);
    window.CountRightClick(2, 4, Qt::NoModifier);
    // Only the clicks on columns 3 and 4 counted, one each; letters out on row 2 stays at 0.
    EXPECT_EQ(OnRow(window, 2)->Calls(), 1);
    EXPECT_EQ(OnRow(window, 2)->LettersIn(), 1);
    EXPECT_EQ(OnRow(window, 2)->LettersOut(), 0);
}

TEST_F(CommunicationsTest, RowsFollowTheFeeEarnersOrder) {
    // Swapping the order ids of the first and third fee earners swaps their rows, so rows sort by
    // order id rather than by the order fee earners were added.
    Claim().FeeEarner(1)->SetOrderID(3);
    Claim().FeeEarner(3)->SetOrderID(1);
    frmCommunications window;
    EXPECT_EQ(OnRow(window, 1), Claim().FeeEarner(3));
    EXPECT_EQ(OnRow(window, 3), Claim().FeeEarner(1));
}

TEST_F(CommunicationsTest, ATypedRowNumberSelectsThatRow) {
    for (int i = 4; i <= 12; ++i)
        AddFeeEarner("X" + std::to_string(i));
    struct Case {
        const char* typed;
        int rows;
        int selected; // 0: the selection stays on row 1
    };
    for (const Case c : {Case{"3", 12, 3}, Case{"12", 12, 12}, Case{"12", 11, 0}, Case{"0", 12, 0},
                         Case{"0.4", 12, 0}, Case{"x", 12, 0}, Case{"2.5", 12, 2},
                         Case{"3.5", 12, 4}, Case{"5abc", 12, 5}, Case{"-2", 12, 0}}) {
        SCOPED_TRACE(c.typed);
        // Deletes the last fee earner once, for the 11-row case. Nothing adds it back, so every
        // later case runs with 11 rows, and all of their targets are lower.
        if (c.rows < Claim().FeeEarnersCollection()->Count())
            Claim().DeleteFeeEarner(Claim().FeeEarnersCollection()->Count());
        frmCommunications window;
        window.sgCommunications()->SelectRow(1);
        // The typed text is rounded half to even, 2.5 to 2 and 3.5 to 4, and leading digits are
        // read, so 5abc gives 5. The entries 0, 0.4, -2, x and a row past the last leave row 1
        // selected.
        window.RowNumberTyped(QString::fromLatin1(c.typed));
        EXPECT_EQ(window.sgCommunications()->SelectedRow(), c.selected == 0 ? 1 : c.selected);
    }
}

TEST_F(CommunicationsTest, TypingDigitsInTheGridWithinHalfASecondSelectsTheRow) {
    for (int i = 4; i <= 12; ++i)
        AddFeeEarner("X" + std::to_string(i));
    frmCommunications window;
    QTableView* view = window.sgCommunications()->sgGrid();
    QTest::keyClicks(view, "12");
    // The selection comes after a delay, so the check polls until row 12 is selected instead of
    // reading it once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.sgCommunications()->SelectedRow() == 12; }));
}

TEST_F(CommunicationsTest, DoubleClickOpensTheCountsOfItsColumn) {
    Claim().FeeEarner(2)->SetLettersIn(7);
    struct Case {
        int column;
        const char* focused; // nullptr: nothing opens
    };
    for (const Case c : {Case{1, nullptr}, Case{2, nullptr}, Case{3, "txtCalls"},
                         Case{4, "txtLettersIn"}, Case{5, "txtLettersOut"}}) {
        SCOPED_TRACE(c.column);
        frmCommunications window;
        bool opened = false;
        if (c.focused) {
            // Armed only for columns 3 to 5. For columns 1 and 2, opened stays false, which shows
            // no dialog opened.
            OnNextDialog([&](ItemDialogBase& dialog) {
                opened = true;
                auto& counts = static_cast<frmCorrespondences&>(dialog);
                EXPECT_EQ(counts.windowTitle(), "Tolvex QX3 : Correspondences");
                // FocusIndex is the column less 3: 0 for calls, 1 for letters in, 2 for letters
                // out.
                EXPECT_EQ(counts.FocusIndex(), c.column - 3);
                auto* focused = qobject_cast<ValidatedTextBox*>(dialog.Field(c.focused));
                EXPECT_EQ(dialog.focusWidget(), focused->TextBox());
                if (c.column == 3) {
                    // The 7 set before the loop is still there in this first opening round, before
                    // any round writes 9.
                    EXPECT_EQ(FieldValue(dialog, "txtLettersIn"), "7");
                }
                SetField(dialog, c.focused, "9");
                dialog.cmdSave()->click();
            });
        }
        window.OpenCounts(c.column, 2);
        EXPECT_EQ(opened, c.focused != nullptr);
    }
    // Each of the three rounds that opened a dialog saved 9 into its own count.
    EXPECT_EQ(Claim().FeeEarner(2)->Calls(), 9);
    EXPECT_EQ(Claim().FeeEarner(2)->LettersIn(), 9);
    EXPECT_EQ(Claim().FeeEarner(2)->LettersOut(), 9);
}

// The grid takes the keys from the start. After the counts dialog and the redraw the current
// cell keeps its column, framed so the user sees it: Down and Enter open the next fee earner's
// counts at the same count.
TEST_F(CommunicationsTest, EnterAfterTheCountsDialogOpensTheNextFeeEarnerAtTheSameCount) {
    frmCommunications window;
    ASSERT_TRUE(ShowActive(window));
    QTableView* view = window.sgCommunications()->sgGrid();
    ASSERT_EQ(QApplication::focusWidget(), view);
    ASSERT_EQ(window.sgCommunications()->SelectedRow(), 1);
    QTest::keyClick(view, Qt::Key_Right); // Calls
    QTest::keyClick(view, Qt::Key_Right); // Letters In
    std::vector<std::pair<std::string, int>> opened;
    // Armed once for each Return, since each arming answers the dialog that opens next. It records
    // the fee earner's reference and the focused count, then saves.
    const auto expectCounts = [&] {
        OnNextDialog([&](ItemDialogBase& dialog) {
            auto& counts = static_cast<frmCorrespondences&>(dialog);
            opened.emplace_back(counts.Item()->Reference(), counts.FocusIndex());
            dialog.cmdSave()->click();
        });
    };
    expectCounts();
    QTest::keyClick(view, Qt::Key_Return);
    // The desktop gives the window back its activation, and the grid its focus.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), view);
    // Adding 1 turns the view's 0-based column into the grid's numbering, so the cell is still
    // Letters In after the dialog.
    EXPECT_EQ(view->currentIndex().column() + 1, 4);
    QTest::keyClick(view, Qt::Key_Down);
    expectCounts();
    QTest::keyClick(view, Qt::Key_Return);
    // Both dialogs opened at focus index 1, letters in: first for AB on row 1, then for CD after
    // Down.
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, int>>{{"AB", 1}, {"CD", 1}}));
    EXPECT_EQ(window.sgCommunications()->SelectedRow(), 2);

    // The current cell is framed in the accent colour; its neighbour in the row is not.
    const QImage shot = view->viewport()->grab().toImage();
    const QRect current = view->visualRect(view->currentIndex());
    const QRect beside = view->visualRect(view->currentIndex().siblingAtColumn(2));
    const QColor accent = ColourFromBGR(kAccentColour);
    // Pixels on the top and left edges of the current cell must be the accent colour; the top of
    // column 3 beside it must not be.
    EXPECT_EQ(shot.pixelColor(current.center().x(), current.top()), accent);
    EXPECT_EQ(shot.pixelColor(current.left(), current.center().y()), accent);
    EXPECT_NE(shot.pixelColor(beside.center().x(), beside.top()), accent);
    window.reject();
}

// Opened is logged once, when the dialog is made; each activation only puts the focus back.
TEST_F(CommunicationsTest, TheCountsDialogLogsAnOpeningEachTimeItIsActivated) {
    const auto opened = [&] {
        return std::count(services.log.begin(), services.log.end(), "frmCorrespondences Opened");
    };
    frmCorrespondences dialog;
    // Index 2 puts the focus in letters out, which is where it is checked after the last
    // activation.
    dialog.Initialise(Claim().FeeEarner(1), 2);
    QDialog other;
    // Two rounds of activating the dialog and then another window, plus the activation below, make
    // three activations.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(ShowActive(dialog));
        ASSERT_TRUE(ShowActive(other));
    }
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Made once, activated three times: one line for each activation.
    EXPECT_EQ(opened(), 3);
    EXPECT_EQ(QApplication::focusWidget(),
              qobject_cast<ValidatedTextBox*>(dialog.Field("txtLettersOut"))->TextBox());
    dialog.hide();
    other.hide();
}

// The dialog opens on the count chosen; a user who moved on to another count and switched to
// another window in the middle of typing it comes back to that count and goes on typing it.
TEST_F(CommunicationsTest, ComingBackToTheCountsDialogLeavesTheFocusInTheCountBeingTyped) {
    frmCorrespondences dialog;
    dialog.Initialise(Claim().FeeEarner(1), 0);
    ASSERT_TRUE(ShowActive(dialog));
    // Index 0 opens on calls. Tab moves to letters in, where 7 is typed before the window loses
    // activation.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(&dialog);
    QTest::keyClicks(QApplication::focusWidget(), "2");
    dialog.cmdSave()->click();
    // The 2 typed after coming back joins the 7 in letters in, giving 72.
    EXPECT_EQ(Claim().FeeEarner(1)->LettersIn(), 72);
}

TEST_F(CommunicationsTest, TheCountsDialogRoundsHalvesToEvenAndCancelWritesNothing) {
    frmCorrespondences dialog;
    dialog.Initialise(Claim().FeeEarner(1), 0);
    SetField(dialog, "txtCalls", "2.5");
    SetField(dialog, "txtLettersIn", "3.5");
    SetField(dialog, "txtLettersOut", "");
    dialog.cmdSave()->click();
    // 2.5 rounds to 2 and 3.5 to 4, half to even; an empty box stores 0.
    EXPECT_EQ(Claim().FeeEarner(1)->Calls(), 2);
    EXPECT_EQ(Claim().FeeEarner(1)->LettersIn(), 4);
    EXPECT_EQ(Claim().FeeEarner(1)->LettersOut(), 0);

    // The whole claim's XML serves as a snapshot: Cancel and each refused Save must leave it
    // unchanged.
    const std::string before = Claim().XMLOutput();
    frmCorrespondences cancelled;
    cancelled.Initialise(Claim().FeeEarner(1), 1);
    SetField(cancelled, "txtLettersIn", "40");
    cancelled.cmdCancel()->click();
    EXPECT_EQ(Claim().XMLOutput(), before);

    // A box holding text that is no number, or a count below nothing, refuses Save.
    for (const char* typed : {"abc", "-5"}) {
        SCOPED_TRACE(typed);
        frmCorrespondences refused;
        refused.Initialise(Claim().FeeEarner(1), 2);
        auto* lettersOut = qobject_cast<ValidatedTextBox*>(refused.Field("txtLettersOut"));
        // Set on the text box itself rather than through SetField. The test then checks that Save
        // left the dialog unsaved and marked the box invalid.
        lettersOut->TextBox()->setText(typed);
        refused.cmdSave()->click();
        EXPECT_FALSE(refused.Saved());
        EXPECT_TRUE(lettersOut->ShownInvalid());
        EXPECT_EQ(Claim().XMLOutput(), before);
    }
}

TEST_F(CommunicationsTest, EveryWayOutButTheCloseBoxStoresTheEnhancements) {
    auto enhancement = AddEnhancement("Complexity", "15.00");
    struct Case {
        const char* how;
        const char* formType;
        const char* next; // the key asked for; empty for Close and the close box
        bool stored;
    };
    // The stored section starts with calls enhanced and letters out not, and the test flips both
    // pickers. Every exit except the close box writes the pickers back, leaving calls unenhanced
    // with no id and letters out enhanced with the only enhancement's id. NextKey follows the form
    // type: previous goes to Disbursements on Claim1, to Schedule of Time on Claim1A, and nowhere
    // on Other.
    for (const Case c :
         {Case{"cmdClose", "Claim1", "", true}, Case{"close box", "Claim1", "", false},
          Case{"cmdScheduleOfTime", "Other", "Schedule of Time", true},
          Case{"cmdDisbursements", "Other", "Disbursements", true},
          Case{"mnuJumpToScheduleOfTime", "Other", "Schedule of Time", true},
          Case{"mnuJumpToDisbursements", "Other", "Disbursements", true},
          Case{"previous", "Claim1", "Disbursements", true},
          Case{"previous", "Claim1A", "Schedule of Time", true},
          Case{"previous", "Other", "", true},
          Case{"next", "Claim1A", "Details of Costs Awarded", true}}) {
        SCOPED_TRACE(std::string(c.how) + " on " + c.formType);
        // Set before the window is made, since the keys that previous and next lead to depend on
        // it.
        Claim().SetFormType(c.formType);
        auto section = Claim().Communications();
        // Reset in each round, because a stored exit in the round before changed these fields.
        section->SetEnhanceCalls(true);
        section->SetCallsEnhancementUniqueID(enhancement->UniqueID());
        section->SetEnhanceLettersOut(false);
        section->SetLettersOutEnhancementUniqueID("");
        frmCommunications window;
        window.show();
        EXPECT_TRUE(window.Picker(CountKind::Calls)->IncludeInEnhancements());
        EXPECT_EQ(window.Picker(CountKind::Calls)->EnhancementUniqueID(), enhancement->UniqueID());
        window.Picker(CountKind::Calls)->SetIncludeInEnhancements(false);
        window.Picker(CountKind::LettersOut)->SetIncludeInEnhancements(true);
        const QString how = QString::fromLatin1(c.how);
        // The close box and the switcher arrows are handled by name. Any other name is looked up
        // as a QAction first, and otherwise as an oCustomButton.
        if (how == "close box")
            window.close();
        else if (how == "previous")
            window.FormSwitcher()->LeftButton()->click();
        else if (how == "next")
            window.FormSwitcher()->RightButton()->click();
        else if (auto* action = window.findChild<QAction*>(how))
            action->trigger();
        else
            window.findChild<oCustomButton*>(how)->click();
        EXPECT_EQ(window.NextKey(), QString::fromLatin1(c.next));
        EXPECT_EQ(section->EnhanceCalls(), !c.stored);
        EXPECT_EQ(section->CallsEnhancementUniqueID(), c.stored ? "" : enhancement->UniqueID());
        EXPECT_EQ(section->EnhanceLettersOut(), c.stored);
        EXPECT_EQ(section->LettersOutEnhancementUniqueID(),
                  c.stored ? enhancement->UniqueID() : "");
        window.reject();
    }
}

TEST_F(CommunicationsTest, CtrlCCountsAndTheJumpShortcutsLeaveWithTheGridFocused) {
    frmCommunications window;
    ASSERT_TRUE(ShowActive(window));
    window.sgCommunications()->SelectRow(1);
    QTableView* view = window.sgCommunications()->sgGrid();
    view->setFocus();
    // Ctrl+C counts like C and keeps the window open; Ctrl+T leaves for the schedule of time and
    // hides the window.
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(OnRow(window, 1)->Calls(), 1);
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(view, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(window.NextKey(), "Schedule of Time");
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace qx3
