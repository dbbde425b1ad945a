// The preferences dialog and its rate set and replacement dialogs, over a preferences file of the
// test's own.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "BorderEdges.h"
#include "FileBytes.h"
#include "ShellSetupFixture.h"
#include "TextBoxFrame.h"
#include "oAllPurposeBox.h"
#include "oCheckBox.h"
#include "oContentSwitcher.h"
#include "oCustomButton.h"
#include "oDecimalBox.h"
#include "oFrame.h"
#include "oSGrid.h"
#include "frmPreferences.h"
#include "frmPreferencesRateSetEdit.h"
#include "frmReplacementEdit.h"

namespace qx3::test {
namespace {

// Fixture on ShellSetupTest that installs a preferences database of the test's own, whose file
// lies in a "db" folder of the test's temporary directory, so each test can check the exact bytes
// a Close or Save writes.
class PreferencesDialogTest : public ShellSetupTest {
protected:
    // The folder is created before the database is installed. The callback ignores its
    // DatabaseFolderUse argument and answers this folder for every use, so File() names the file
    // each save in these tests reads back.
    PreferencesDialogTest() {
        std::filesystem::create_directory(folder);
        SetPreferences(std::make_unique<clsQX3PreferencesDatabase>(
            [this](DatabaseFolderUse) { return folder; }));
    }

    // Dereferences whatever SetPreferences installed; valid once the constructor has run.
    clsQX3PreferencesDatabase& Prefs() { return *Preferences(); }
    std::string File() const { return folder + "/Preferences Database.tvp"; }

    // Adds an item straight into the preferences, without a dialog, so lists can be set up before
    // a window is opened and read them.
    void AddReplacement(const std::string& in, const std::string& out) {
        const auto item = Prefs().AddReplacement();
        item->SetInputText(in);
        item->SetOutputText(out);
    }
    void AddRateSet(const std::string& name) { Prefs().AddRateSet()->SetName(name); }

    template <class T> T* Child(QWidget& w, const char* name) {
        return w.findChild<T*>(QString::fromLatin1(name));
    }
    // Rows and columns are counted from 1, as the grid's Rows() is. They are turned into the
    // model's 0-based index, so Cell(grid, 1, 1) reads model index (0, 0).
    static QString Cell(oSGrid* grid, int row, int col) {
        return grid->Model()->index(row - 1, col - 1).data().toString();
    }
    // Gathers one column top to bottom in the order the grid shows, which is what the sorting
    // checks compare against.
    static QStringList Column(oSGrid* grid, int col) {
        QStringList out;
        for (int r = 1; r <= grid->Rows(); ++r)
            out << Cell(grid, r, col);
        return out;
    }
    // Runs `step` on the modal window that the next action shows, once it is up.
    static void WhenModalShows(std::function<void(QWidget&)> step) {
        // A zero-delay single shot fires only when an event loop next turns, and a modal exec()
        // turns one. So calling this just before the action that opens a dialog lets `step` act
        // inside that dialog. If no modal widget is active then, `step` is silently skipped.
        // Nested calls queue a second shot, which is run by the next modal loop.
        QTimer::singleShot(0, [step = std::move(step)] {
            if (QWidget* modal = QApplication::activeModalWidget())
                step(*modal);
        });
    }

    // `dir` belongs to the base fixture, so it is already built when this initialiser runs.
    std::string folder = dir.file("db");
};

TEST_F(PreferencesDialogTest, TheGeneralPageShowsTheSettingsAndBrowseFollowsAutoBackup) {
    Prefs().SetDefaultVATRate("20");
    Prefs().SetAutoBackupPath("/backups");
    frmPreferences window;
    EXPECT_EQ(window.windowTitle(), "Tolvex QX3 : Preferences");
    // The rate stored as "20" is shown in two-decimal form.
    EXPECT_EQ(Child<oDecimalBox>(window, "txtDefaultVATRate")->Text(), "20.00");
    EXPECT_EQ(Child<QLineEdit>(window, "txtAutoBackupPath")->text(), "/backups");
    EXPECT_FALSE(Child<oCheckBox>(window, "chkAutoBackup")->Checked());
    EXPECT_TRUE(Child<oCheckBox>(window, "chkPlaySound")->Checked());
    auto* browse = Child<oCustomButton>(window, "cmdAutoBackupPathBrowse");
    // Browse follows the auto backup box: disabled while it is unchecked, enabled once it is
    // checked.
    EXPECT_FALSE(browse->isEnabled());
    Child<oCheckBox>(window, "chkAutoBackup")->SetChecked(true);
    EXPECT_TRUE(browse->isEnabled());
    // Two answers are queued: the first click picks "/chosen"; the second gets an empty answer,
    // which counts as a cancel.
    folderChooser.Answer("/chosen").Answer("");
    browse->click();
    browse->click(); // cancelled: the path stays
    EXPECT_EQ(Child<QLineEdit>(window, "txtAutoBackupPath")->text(), "/chosen");
    EXPECT_EQ(folderChooser.titles.front(), "Please select a folder to backup to...");
    // Page 1, the general page, is the one the window opens at.
    EXPECT_TRUE(window.PreferencesSwitcher()->Page(1)->GlyphShowsExpanded());
}

TEST_F(PreferencesDialogTest, CloseWritesEverySettingAndSavesTheFile) {
    frmPreferences window;
    // "17.5%" is accepted and stored as "17.50"; in the file the "." is written escaped as %2E.
    Child<oDecimalBox>(window, "txtDefaultVATRate")->SetText("17.5%");
    Child<oCheckBox>(window, "chkAutoBackup")->SetChecked(true);
    Child<QLineEdit>(window, "txtAutoBackupPath")->setText("/not/there");
    Child<oCheckBox>(window, "chkLog")->SetChecked(true);
    Child<oCheckBox>(window, "chkPlaySound")->SetChecked(false);
    window.cmdClose_Click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(Prefs().DefaultVATRate(), "17.50");
    EXPECT_TRUE(Prefs().AutoBackup());
    EXPECT_EQ(Prefs().AutoBackupPath(), "/not/there");
    EXPECT_TRUE(Prefs().Log());
    EXPECT_FALSE(Prefs().PlaySound());
    EXPECT_NE(RawBytes(File()).find("<defaultvatrate>17%2E50</defaultvatrate>"),
              std::string::npos);
}

// A setting changed meanwhile (by a preferences window opened from this one) and left alone here
// keeps its new value. The rest is as it always was: what the user changed is written, a setting
// the preferences still hold as the window showed it is written in its tidy form, and the whole
// file is saved.
TEST_F(PreferencesDialogTest, CloseKeepsASettingChangedMeanwhileThatTheUserLeftAlone) {
    // The window opens showing 17.5; the user changes it and then types it back, so it counts as
    // left as shown.
    Prefs().SetDefaultVATRate("17.5");
    frmPreferences window;
    Child<oCheckBox>(window, "chkLog")->SetChecked(true);
    Child<oDecimalBox>(window, "txtDefaultVATRate")->SetText("5");
    Child<oDecimalBox>(window, "txtDefaultVATRate")->SetText("17.5"); // back as it was shown
    // Both changes happen behind the open window's back, as a nested preferences window would make
    // them.
    Prefs().SetPlaySound(false);
    Prefs().SetAutoBackupPath("/elsewhere");
    window.cmdClose_Click();
    EXPECT_TRUE(Prefs().Log());
    EXPECT_FALSE(Prefs().PlaySound());
    EXPECT_EQ(Prefs().AutoBackupPath(), "/elsewhere");
    // The VAT rate is still as the window showed it, so it is written in its tidy two-decimal
    // form.
    EXPECT_EQ(Prefs().DefaultVATRate(), "17.50");
    // The file is the whole preferences as XMLOutput renders them, not only the settings the
    // window wrote.
    EXPECT_EQ(RawBytes(File()), Prefs().XMLOutput());
}

TEST_F(PreferencesDialogTest, CloseRefusesWhileTheVATRateIsNoNumber) {
    frmPreferences window;
    // Rate Sets is shown first so the refusal can be seen to switch back to the general page,
    // where the bad box lies.
    window.PreferencesSwitcher()->SwitchTo(frmPreferences::pgRateSets);
    Child<oCheckBox>(window, "chkLog")->SetChecked(true);
    // Written on the inner text box, past SetText's formatting, so the box holds text that is no
    // number.
    Child<oDecimalBox>(window, "txtDefaultVATRate")->TextBox()->setText("abc");
    messageBox.Answer(mrOK);
    window.cmdClose_Click();
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(messageBox.shown.back().Title, "Default VAT Rate");
    EXPECT_TRUE(window.PreferencesSwitcher()->Page(1)->GlyphShowsExpanded());
    // "17.50" here is the preferences' own default, untouched by the refused Close.
    EXPECT_EQ(Prefs().DefaultVATRate(), "17.50");
    EXPECT_FALSE(Prefs().Log()) << "nothing is written while Close refuses";
    EXPECT_FALSE(std::filesystem::exists(File()));
    Child<oDecimalBox>(window, "txtDefaultVATRate")->SetText("5");
    window.cmdClose_Click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(Prefs().DefaultVATRate(), "5.00");
}

// Opened at any page, the focus starts on that page's first control and typing reaches nothing
// else: Close then writes the file as it was, but for what the user could see change.
TEST_F(PreferencesDialogTest, TypingReachesOnlyThePageShown) {
    Prefs().SetDefaultVATRate("20");
    AddReplacement("abc", "a b c");
    AddRateSet("Standard");
    {
        // An untouched window's Close writes the file once, giving the baseline bytes every case
        // is compared with.
        frmPreferences untouched;
        untouched.cmdClose_Click();
    }
    const std::string before = RawBytes(File());
    std::string typedVAT = before;
    const std::string vat = "<defaultvatrate>20%2E00</defaultvatrate>";
    ASSERT_NE(typedVAT.find(vat), std::string::npos);
    // The baseline with only the VAT rate changed to 99.00, which is what typing "99" on the
    // general page must yield.
    typedVAT.replace(typedVAT.find(vat), vat.size(), "<defaultvatrate>99%2E00</defaultvatrate>");
    const struct {
        int page;
        const char* first;
        // A reference to `before` or `typedVAT`, which both outlive the loop.
        const std::string& after;
    } cases[] = {{frmPreferences::pgGeneral, "txtDefaultVATRate", typedVAT},
                 {frmPreferences::pgReplacements, "cmdAddReplacement", before},
                 {frmPreferences::pgRateSets, "cmdAddRateSet", before}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Reset on each pass, since the general case's Close stored 99.
        Prefs().SetDefaultVATRate("20");
        frmPreferences window;
        window.PreferencesSwitcher()->SwitchTo(c.page);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* first = Child<QWidget>(window, c.first);
        QWidget* focus = QApplication::focusWidget();
        // The focus may sit inside the first control, e.g. a decimal box's inner line edit.
        EXPECT_TRUE(focus == first || first->isAncestorOf(focus));
        // On the Replacements and Rate Sets pages the typed "99" reaches no setting, so the file
        // must equal the baseline.
        QTest::keyClicks(focus, "99");
        window.cmdClose_Click();
        EXPECT_EQ(RawBytes(File()), c.after);
    }
}

TEST_F(PreferencesDialogTest, ListsAreSortedAndDoubleClickEditsThatVeryItem) {
    AddReplacement("zz", "last");
    AddReplacement("aa", "first");
    AddRateSet("Standard");
    AddRateSet("Higher");
    frmPreferences window;
    auto* replacements = Child<oSGrid>(window, "sgReplacements");
    auto* rateSets = Child<oSGrid>(window, "sgRateSets");
    // Both grids sort by their first column, whatever the order the items were added in.
    EXPECT_EQ(Column(replacements, 1), (QStringList{"aa", "zz"}));
    EXPECT_EQ(Column(rateSets, 1), (QStringList{"Higher", "Standard"}));
    EXPECT_EQ(rateSets->Columns().size(), 8u);

    // Row 1 shows the second replacement: editing it changes "aa", not "zz".
    replacements->SelectRow(1);
    // Item data is the item's index in the preferences collection: "aa" was added second, so it is
    // 2 though it is shown in row 1.
    const int itemData = replacements->SelectedItemData();
    ASSERT_EQ(itemData, 2);
    // Queued before EditReplacement opens its modal dialog, so it runs inside that dialog.
    WhenModalShows([](QWidget& dialog) {
        EXPECT_EQ(dialog.objectName(), "frmReplacementEdit");
        dialog.findChild<QPlainTextEdit*>("txtOutputText")->setPlainText("changed");
        dialog.findChild<oCustomButton*>("cmdSave")->click();
    });
    window.EditReplacement(itemData);
    EXPECT_EQ(Prefs().Replacement(2)->OutputText(), "changed");
    EXPECT_EQ(Prefs().Replacement(1)->OutputText(), "last");
    // The grid shows the edit at once, on the row the edited item is shown in.
    EXPECT_EQ(Cell(replacements, 1, 2), "changed");
}

TEST_F(PreferencesDialogTest, DeleteAsksAndANoOrAnEmptySelectionKeepsEverything) {
    AddRateSet("One");
    AddRateSet("Two");
    frmPreferences window;
    auto* rateSets = Child<oSGrid>(window, "sgRateSets");
    // With no replacements there is no selected row, so nothing is asked and nothing is deleted.
    window.DeleteReplacement(); // an empty list: no row, no question
    rateSets->SelectRow(1);
    // An mrNo answer leaves both rate sets in place.
    messageBox.Answer(mrNo);
    window.DeleteRateSet();
    EXPECT_EQ(messageBox.shown.back().Message, "Are you sure you wish to delete this Rate Set?");
    EXPECT_EQ(Prefs().RateSetsCollection()->Count(), 2);
    messageBox.Answer(mrYes);
    window.DeleteRateSet();
    ASSERT_EQ(Prefs().RateSetsCollection()->Count(), 1);
    // Row 1 in sorted order is "One", so it is deleted and "Two" becomes item 1.
    EXPECT_EQ(Prefs().RateSet(1)->Name(), "Two");
    EXPECT_EQ(Column(rateSets, 1), QStringList{"Two"});
}

TEST_F(PreferencesDialogTest, AfterANestedDialogEveryGridIsCurrentAndAStaleRowEditsNothing) {
    AddReplacement("aa", "one");
    AddReplacement("bb", "two");
    AddReplacement("cc", "three");
    frmPreferences window;
    auto* replacements = Child<oSGrid>(window, "sgReplacements");
    // Row 3 is "cc", item 3; its item data is kept to try after the list has shrunk.
    replacements->SelectRow(3);
    const int staleItemData = replacements->SelectedItemData();
    ASSERT_EQ(staleItemData, 3);
    // Within the rate set dialog, the preferences are opened again from its name box and two
    // replacements are deleted there.
    WhenModalShows([&](QWidget& rateSetDialog) {
        // Queued from within the rate set dialog's loop, so it runs in the preferences window that
        // OpenPreferences shows.
        WhenModalShows([&](QWidget& inner) {
            auto& nested = static_cast<frmPreferences&>(inner);
            // Opened with pgReplacements, the nested window shows page 2 expanded.
            EXPECT_TRUE(nested.PreferencesSwitcher()->Page(2)->GlyphShowsExpanded());
            auto* grid = nested.findChild<oSGrid*>("sgReplacements");
            // One yes for each of the two deletions below.
            messageBox.Answer(mrYes).Answer(mrYes);
            grid->SelectRow(1);
            nested.DeleteReplacement();
            // Row 1 again: after "aa" goes, "bb" moves up into row 1.
            grid->SelectRow(1);
            nested.DeleteReplacement();
            // The deletions were already made in the preferences, so rejecting the window keeps
            // them.
            nested.reject();
        });
        OpenPreferences(frmPreferences::pgReplacements);
        // Cancel, so the outer Add makes no rate set.
        rateSetDialog.findChild<oCustomButton*>("cmdCancel")->click();
    });
    window.cmdAddRateSet_Click();
    ASSERT_EQ(Prefs().ReplacementsCollection()->Count(), 1);
    // The outer grid already shows what the nested window left, before any further action.
    EXPECT_EQ(Column(replacements, 1), QStringList{"cc"});
    // The row noted before names no item any more: nothing opens, nothing changes.
    bool opened = false;
    // A guard: a dialog opened by the stale edit would be flagged and rejected.
    WhenModalShows([&](QWidget& dialog) {
        opened = true;
        static_cast<QDialog&>(dialog).reject();
    });
    window.EditReplacement(staleItemData);
    // Lets the queued shot run even if nothing modal opened, so it cannot fire later in another
    // step.
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    // Item 1 is now "cc", which still holds "three".
    EXPECT_EQ(Prefs().Replacement(1)->OutputText(), "three");
}

// Worked cases: 12.35/10 = 1.235 gives 1.24 and -1.235 gives -1.24 (halves away from zero);
// 0.05/20 = 0.0025 gives 0.00 and 0.10/20 = 0.005 gives 0.01; 12.3495/10 = 1.23495 gives 1.23, so
// there is no second rounding through 1.235. Text that is no number counts as 0, and "12.5 an
// hour" uses its leading 12.5.
TEST(RateShare, CalculateRoundsExactlyToPenceWithHalvesAwayFromZero) {
    struct Case {
        const char* hourly;
        int denominator;
        const char* share;
    };
    const Case cases[] = {
        {"150.00", 10, "15.00"}, {"150.00", 20, "7.50"},   {"150.00", 1, "150.00"},
        {"0.00", 10, "0.00"},    {"12.35", 10, "1.24"},    {"-12.35", 10, "-1.24"},
        {"0.05", 20, "0.00"},    {"0.10", 20, "0.01"},     {"12.3495", 10, "1.23"},
        {"abc", 10, "0.00"},     {"12.5 an hour", 10, "1.25"}, {"", 1, "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RateShare(c.hourly, c.denominator), c.share) << c.hourly << "/" << c.denominator;
}

TEST_F(PreferencesDialogTest, CalculateFillsSixRatesAndSaveMakesANewRateSet) {
    frmPreferencesRateSetEdit dialog;
    dialog.Initialise(nullptr);
    const auto box = [&](const char* name) { return Child<oDecimalBox>(dialog, name); };
    box("txtHourly")->SetText("150");
    // From hourly 150, Calls and Letters Out get a tenth (15.00), Letters In a twentieth (7.50),
    // and the other three the hourly rate itself.
    dialog.cmdCalculate_Click();
    EXPECT_EQ(box("txtHourly")->Text(), "150.00");
    EXPECT_EQ(box("txtCalls")->Text(), "15.00");
    EXPECT_EQ(box("txtLettersOut")->Text(), "15.00");
    EXPECT_EQ(box("txtLettersIn")->Text(), "7.50");
    for (const char* name : {"txtAdvocacy", "txtCounsel", "txtTravelAndWaiting"})
        EXPECT_EQ(box(name)->Text(), "150.00") << name;
    EXPECT_EQ(Prefs().RateSetsCollection()->Count(), 0) << "nothing is written before Save";

    // A blank name is refused; nothing is made.
    messageBox.Answer(mrOK);
    // A blank name is refused under "Required Fields" and no rate set is added.
    dialog.cmdSave_Click();
    EXPECT_EQ(messageBox.shown.back().Title, "Required Fields");
    EXPECT_EQ(Prefs().RateSetsCollection()->Count(), 0);
    Child<oAllPurposeBox>(dialog, "txtName")->SetText("Legal Aid");
    dialog.cmdSave_Click();
    ASSERT_EQ(Prefs().RateSetsCollection()->Count(), 1);
    EXPECT_EQ(Prefs().RateSet(1)->Name(), "Legal Aid");
    EXPECT_EQ(Prefs().RateSet(1)->LettersInRate(), "7.50");
    EXPECT_EQ(Prefs().RateSet(1)->TravelAndWaitingRate(), "150.00");
}

TEST_F(PreferencesDialogTest, UntouchedRatesAreSavedAsNoughtAndCancelAfterCalculateWritesNothing) {
    AddRateSet("Existing");
    Prefs().RateSet(1)->SetHourlyRate("80.00");
    {
        frmPreferencesRateSetEdit dialog;
        // Editing an existing set whose hourly rate is 80.00 and whose other rates were never set.
        dialog.Initialise(Prefs().RateSet(1));
        Child<oDecimalBox>(dialog, "txtHourly")->SetText("100");
        dialog.cmdCalculate_Click();
        // Cancel after Calculate keeps 80.00, and the never-set Calls rate still reads 0.00.
        dialog.cmdCancel_Click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(Prefs().RateSet(1)->HourlyRate(), "80.00");
    EXPECT_EQ(Prefs().RateSet(1)->CallsRate(), "0.00");

    frmPreferencesRateSetEdit dialog;
    dialog.Initialise(nullptr);
    Child<oAllPurposeBox>(dialog, "txtName")->SetText("Plain");
    dialog.cmdSave_Click();
    // Item 2, as "Existing" is item 1; every rate of a set made with only a name is saved as 0.00.
    const auto plain = Prefs().RateSet(2);
    for (const std::string& rate :
         {plain->HourlyRate(), plain->CallsRate(), plain->LettersInRate(), plain->LettersOutRate(),
          plain->AdvocacyRate(), plain->CounselRate(), plain->TravelAndWaitingRate()})
        EXPECT_EQ(rate, "0.00");
    ASSERT_TRUE(SavePreferences());
    // The file writes the name just ahead of the hourly rate, with "." escaped as %2E.
    EXPECT_NE(RawBytes(File()).find("<name>Plain</name><hourlyrate>0%2E00</hourlyrate>"),
              std::string::npos);
}

TEST_F(PreferencesDialogTest, ARateThatIsNoNumberIsNeverSavedNorCalculatedFrom) {
    AddRateSet("Hand Made");
    // Set directly on the model, past the dialog's checks, as a hand-edited file could hold it.
    Prefs().RateSet(1)->SetHourlyRate("abc");
    const char* const rates[] = {"txtHourly",   "txtCalls",   "txtLettersIn",       "txtLettersOut",
                                 "txtAdvocacy", "txtCounsel", "txtTravelAndWaiting"};
    frmPreferencesRateSetEdit dialog;
    dialog.Initialise(Prefs().RateSet(1));
    const auto box = [&](const char* name) { return Child<oDecimalBox>(dialog, name); };
    dialog.show();
    // The dialog is made active so setFocus and typed keys reach its boxes.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // Read from the file, and typed by the user, in each of the seven boxes in turn.
    for (const char* rate : rates) {
        SCOPED_TRACE(rate);
        // For the other six boxes the hourly rate is made valid first, so the box typed into is
        // the only bad one. The hourly case uses the "abc" read from the file.
        if (std::string(rate) != "txtHourly") {
            box("txtHourly")->SetText("100");
            box(rate)->TextBox()->setFocus(Qt::MouseFocusReason);
            // Selecting all first makes the typed "abc" replace the box's content.
            box(rate)->TextBox()->selectAll();
            QTest::keyClicks(box(rate)->TextBox(), "abc");
        }
        // The mouse, and Save itself for a box that never had the focus.
        QTest::mouseClick(Child<oCustomButton>(dialog, "cmdSave"), Qt::LeftButton);
        // The mouse click, then a direct call: the direct call covers a box whose focus was never
        // left.
        dialog.cmdSave_Click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(box(rate)->ShownInvalid());
        // A refused Save marks the bad box and gives it the focus.
        EXPECT_TRUE(box(rate)->TextBox()->hasFocus());
        EXPECT_EQ(Prefs().RateSet(1)->HourlyRate(), "abc") << "nothing was written";
        // Reset to "0" so the next pass has only one bad box.
        box(rate)->SetText("0");
    }
    // Calculate works only from an hourly rate its box accepts.
    box("txtHourly")->SetText("abc");
    QTest::mouseClick(Child<oCustomButton>(dialog, "cmdCalculate"), Qt::LeftButton);
    dialog.cmdCalculate_Click();
    // Calculate refused: Calls keeps the "0.00" it was reset to.
    EXPECT_EQ(box("txtCalls")->Text(), "0.00");
    EXPECT_TRUE(box("txtHourly")->TextBox()->hasFocus());
    box("txtHourly")->SetText("150");
    QTest::mouseClick(Child<oCustomButton>(dialog, "cmdCalculate"), Qt::LeftButton);
    EXPECT_EQ(box("txtCalls")->Text(), "15.00");
    QTest::mouseClick(Child<oCustomButton>(dialog, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Prefs().RateSet(1)->HourlyRate(), "150.00");
}

// Cancel, then Save at the right, on one line: the order of every window of the program.
TEST_F(PreferencesDialogTest, TheEditDialogsPutSaveRightOfCancel) {
    frmReplacementEdit replacement;
    frmPreferencesRateSetEdit rateSet;
    // Both dialog types are walked through their common QDialog base.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&replacement, &rateSet}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        const QRect save = Child<oCustomButton>(*dialog, "cmdSave")->geometry();
        const QRect cancel = Child<oCustomButton>(*dialog, "cmdCancel")->geometry();
        EXPECT_EQ(save.top(), cancel.top());
        // Cancel ends left of where Save begins, on the same top line.
        EXPECT_LT(cancel.right(), save.left());
    }
}

// Every one-line text box of the preferences and the replacement dialog draws the program's own
// flat frame, as every other window's boxes do, never the style's rounded one.
TEST_F(PreferencesDialogTest, EveryTextBoxHasTheProgramsOwnFrame) {
    frmPreferences preferences;
    frmReplacementEdit replacement;
    // Initialised with nullptr, as for a new replacement.
    replacement.Initialise(nullptr);
    for (QWidget* window : std::initializer_list<QWidget*>{&preferences, &replacement}) {
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            SCOPED_TRACE(NameOf(*box).toStdString());
            // Each QLineEdit found, inner ones of composite boxes included, must be a
            // FramedLineEdit with the style's frame turned off.
            EXPECT_NE(qobject_cast<FramedLineEdit*>(box), nullptr);
            EXPECT_FALSE(box->hasFrame());
        }
    }
    EXPECT_NE(Child<FramedLineEdit>(preferences, "txtAutoBackupPath"), nullptr);
    EXPECT_NE(Child<FramedLineEdit>(replacement, "txtInputText"), nullptr);
}

// As in every item dialog, Enter saves and Escape cancels; a several-line box keeps Enter for its
// line breaks.
TEST_F(PreferencesDialogTest, EnterSavesAndEscapeCancelsInTheEditDialogs) {
    // Return and the keypad's Enter both save; Escape cancels.
    const struct {
        const char* dialog;
        const char* box;
        Qt::Key key;
        bool saved;
    } cases[] = {
        {"frmPreferencesRateSetEdit", "txtName", Qt::Key_Return, true},
        {"frmPreferencesRateSetEdit", "txtHourly", Qt::Key_Enter, true},
        {"frmPreferencesRateSetEdit", "txtName", Qt::Key_Escape, false},
        {"frmReplacementEdit", "txtInputText", Qt::Key_Return, true},
        {"frmReplacementEdit", "txtOutputText", Qt::Key_Escape, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.box + (c.saved ? " saves" : " cancels"));
        const bool rateSet = std::string(c.dialog) == "frmPreferencesRateSetEdit";
        std::unique_ptr<QX3Dialog> dialog;
        if (rateSet) {
            auto edit = std::make_unique<frmPreferencesRateSetEdit>();
            edit->Initialise(nullptr);
            dialog = std::move(edit);
        } else {
            auto edit = std::make_unique<frmReplacementEdit>();
            edit->Initialise(nullptr);
            dialog = std::move(edit);
        }
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        if (rateSet) {
            // A name is required for the rate set to save; the replacement needs letters-only
            // input and an output.
            Child<oAllPurposeBox>(*dialog, "txtName")->SetText("Standard");
        } else {
            Child<QLineEdit>(*dialog, "txtInputText")->setText("abc");
            Child<QPlainTextEdit>(*dialog, "txtOutputText")->setPlainText("alpha");
        }
        QWidget* box = Child<QWidget>(*dialog, c.box);
        box->setFocus(Qt::TabFocusReason);
        // Sent to the focus widget rather than to `box`, since the focus may rest inside it.
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(dialog->result(), c.saved ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
        const int count = rateSet ? Prefs().RateSetsCollection()->Count()
                                  : Prefs().ReplacementsCollection()->Count();
        EXPECT_EQ(count, c.saved ? 1 : 0);
        // The saved item is deleted so the next case counts from 0 again.
        if (count == 1)
            rateSet ? Prefs().DeleteRateSet(1) : Prefs().DeleteReplacement(1);
    }

    // In the output text Enter starts a new line; the dialog stays open.
    frmReplacementEdit dialog;
    dialog.Initialise(nullptr);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* output = Child<QPlainTextEdit>(dialog, "txtOutputText");
    output->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(output, "one");
    // In a several-line box Return inserts a line break instead of saving.
    QTest::keyClick(output, Qt::Key_Return);
    QTest::keyClicks(output, "two");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(output->toPlainText(), "one\ntwo");
}

TEST_F(PreferencesDialogTest, AReplacementsInputTextHoldsOnlyLettersAndDigits) {
    frmReplacementEdit dialog;
    EXPECT_EQ(dialog.windowTitle(), "Tolvex QX3 : Replacement");
    dialog.Initialise(nullptr);
    // A space is refused; only letters and digits pass.
    Child<QLineEdit>(dialog, "txtInputText")->setText("a b");
    Child<QPlainTextEdit>(dialog, "txtOutputText")->setPlainText("alpha\nbeta");
    messageBox.Answer(mrOK);
    dialog.cmdSave_Click();
    EXPECT_EQ(messageBox.shown.back().Title, "Invalid Characters");
    EXPECT_EQ(messageBox.shown.back().Message,
              "Only alpha-numeric characters are allowed in the Input Text field");
    EXPECT_EQ(Prefs().ReplacementsCollection()->Count(), 0);

    Child<QLineEdit>(dialog, "txtInputText")->setText("abc");
    dialog.cmdSave_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(Prefs().ReplacementsCollection()->Count(), 1);
    EXPECT_EQ(Prefs().Replacement(1)->InputText(), "abc");
    // Line breaks of the output text are stored as "\r\n".
    EXPECT_EQ(Prefs().Replacement(1)->OutputText(), "alpha\r\nbeta");
}

} // namespace
} // namespace qx3::test

#include <QMenu>

#include "ShellTestSupport.h"
#include "frmMain.h"

namespace qx3::test {
namespace {

// Tools > Preferences, Rate Sets, Add, and "Edit Replacements..." from the name box: the second
// window's changes, saved by its Close, stay saved when the first window is closed.
TEST_F(PreferencesDialogTest, ClosingTheOuterWindowKeepsWhatANestedOneSaved) {
    // A main window with recording services and a fake environment stays built for the whole test,
    // before any dialog is opened.
    RecordingServices services;
    FakeShellEnvironment environment;
    frmMain main(environment);
    frmPreferences outer;
    outer.PreferencesSwitcher()->SwitchTo(frmPreferences::pgRateSets);
    bool nestedShown = false;
    // Runs in the rate set dialog that Add opens; the inner step runs in the preferences window
    // the menu action opens.
    WhenModalShows([&](QWidget& rateSet) {
        WhenModalShows([&](QWidget& inner) {
            nestedShown = true;
            auto& nested = static_cast<frmPreferences&>(inner);
            Child<oDecimalBox>(nested, "txtDefaultVATRate")->SetText("20");
            Child<oCheckBox>(nested, "chkLog")->SetChecked(true);
            nested.cmdClose_Click();
        });
        auto* name = Child<oAllPurposeBox>(rateSet, "txtName");
        // The context menu is handed back to the caller and freed by the unique_ptr.
        std::unique_ptr<QMenu> menu(name->CreateContextMenu(QPoint(1, 1)));
        // Triggering the action shows the nested window modally; trigger returns once it is
        // closed.
        for (QAction* action : menu->actions())
            if (action->text() == "Edit Replacements...")
                action->trigger();
        // The nested Close has already saved the file before the outer window closes.
        EXPECT_NE(RawBytes(File()).find("<log>True</log>"), std::string::npos);
        Child<oCustomButton>(rateSet, "cmdCancel")->click();
    });
    outer.cmdAddRateSet_Click();
    ASSERT_TRUE(nestedShown);
    // The outer window still shows "17.50" and logging off, but the user left those alone, so its
    // Close must not write them over the nested changes.
    outer.cmdClose_Click();
    EXPECT_EQ(Prefs().DefaultVATRate(), "20.00");
    EXPECT_TRUE(Prefs().Log());
    const std::string saved = RawBytes(File());
    EXPECT_NE(saved.find("<defaultvatrate>20%2E00</defaultvatrate>"), std::string::npos);
    EXPECT_NE(saved.find("<log>True</log>"), std::string::npos);
}

TEST_F(PreferencesDialogTest, ATextBoxsEditReplacementsOpensThePreferencesAtTheReplacements) {
    RecordingServices services;
    FakeShellEnvironment environment;
    frmMain window(environment);
    // A bare text box in no dialog: its Edit Replacements item still opens the preferences.
    oAllPurposeBox box;
    std::unique_ptr<QMenu> menu(box.CreateContextMenu(QPoint(1, 1)));
    QAction* edit = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "Edit Replacements...")
            edit = action;
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled());
    bool replacementsOpen = false;
    WhenModalShows([&](QWidget& shown) {
        auto& preferences = static_cast<frmPreferences&>(shown);
        // Page 2 expanded means the window opened at the replacements.
        replacementsOpen = preferences.PreferencesSwitcher()->Page(2)->GlyphShowsExpanded();
        preferences.reject();
    });
    edit->trigger();
    EXPECT_TRUE(replacementsOpen);
}

} // namespace
} // namespace qx3::test
