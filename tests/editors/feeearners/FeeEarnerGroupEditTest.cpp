/*
 * Exercises the fee earner group dialog through its fields, its Save and Cancel buttons, the
 * rate-set menu, the preferences window and the type-ahead name box, checking both what the dialog
 * shows and what reaches the claim. Most tests take Claim().XMLOutput() before acting and compare
 * it afterwards, which proves that a refused or cancelled edit writes nothing. box.Answer sets the
 * reply to a message the dialog is expected to raise, and box.shown holds the messages that were
 * shown. Fields are read and written through the fixture's FieldValue and SetField. Tests that
 * type keys or check focus first make the dialog the active window.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FeeEarnersFixture.h"
#include "INimbletypeTypeAheadBox.h"
#include "Log.h"
#include "MenuFromCollection.h"
#include "ProgramFolders.h"
#include "Units.h"
#include "ValidatedTextBox.h"
#include "frmFeeEarnerGroupEdit.h"
#include "frmPreferences.h"
#include "oAllPurposeBox.h"
#include "oCheckBox.h"
#include "oContentSwitcher.h"
#include "oCustomButton.h"
#include "oFrame.h"

namespace qx3 {
namespace {

using test::FeeEarnersTest;
using test::ShowActive;

// The seven rate boxes, in the same order as the values a rate set copies in, so the expected list
// in the rate-set test lines up with them index by index.
const char* const kRateBoxes[] = {"txtHourly",          "txtCalls",    "txtLettersIn",
                                  "txtLettersOut",      "txtAdvocacy", "txtCounsel",
                                  "txtTravelAndWaiting"};

class FeeEarnerGroupEditTest : public FeeEarnersTest {
protected:
    // Asks the wrapper's own Enabled() when the field is a ValidatedTextBox or an oCheckBox, and
    // falls back to QWidget::isEnabled for anything else. The named field must exist, since the
    // fallback dereferences it.
    static bool Enabled(frmFeeEarnerGroupEdit& d, const char* name) {
        QWidget* field = d.Field(QString::fromLatin1(name));
        if (auto* box = qobject_cast<ValidatedTextBox*>(field))
            return box->Enabled();
        if (auto* tick = qobject_cast<oCheckBox*>(field))
            return tick->Enabled();
        return field->isEnabled();
    }
    static bool Ticked(frmFeeEarnerGroupEdit& d, const char* name) {
        // The field must be an oCheckBox, because the cast result is used without a check.
        return qobject_cast<oCheckBox*>(d.Field(QString::fromLatin1(name)))->Checked();
    }
    static QStringList MenuTexts(QMenu& menu) {
        QStringList texts;
        // Only visible actions count, so any hidden entry in the menu is left out of the list.
        for (QAction* a : menu.actions())
            if (a->isVisible())
                texts << a->text();
        return texts;
    }
    // The plugin's suggestion rows that are showing, from the top.
    static QStringList ShownSuggestions(QWidget* nameBox) {
        QStringList shown;
        // Matches on the end of the class name, so a result row counts whatever namespace prefix
        // its class carries. It returns the object names of visible rows in the order findChildren
        // gives them.
        for (QWidget* w : nameBox->findChildren<QWidget*>()) {
            if (QByteArray(w->metaObject()->className()).endsWith("oTypeAheadBoxResult") &&
                w->isVisible())
                shown << w->objectName();
        }
        return shown;
    }
};

TEST_F(FeeEarnerGroupEditTest, EveryFieldIsShownAndWrittenBackInPlace) {
    auto g = AddGroup("PTN", "Partner");
    g->SetEnhance(true);
    g->SetEnhancementRate("12.50");
    g->SetEnhanceComms(true);
    g->SetHourlyRate("150.00");
    g->SetCallsRate("4.10");
    g->SetLettersInRate("4.20");
    g->SetLettersOutRate("4.30");
    g->SetAdvocacyRate("60.00");
    g->SetCounselRate("50.00");
    g->SetTravelAndWaitingRate("30.00");
    // Taken after every property is set, so the final comparison shows that Save writes each field
    // back exactly as it was loaded.
    const std::string before = Claim().XMLOutput();

    frmFeeEarnerGroupEdit dialog;
    dialog.Initialise(g);
    EXPECT_EQ(dialog.windowTitle(), "Tolvex QX3 : Fee Earner Group");
    const std::vector<std::pair<const char*, QString>> shown = {
        {"txtReference", "PTN"},     {"txtName", "Partner"},
        {"chkEnhance", "True"},      {"txtEnhancementRate", "12.50"},
        {"chkEnhanceComms", "True"}, {"txtHourly", "150.00"},
        {"txtCalls", "4.10"},        {"txtLettersIn", "4.20"},
        {"txtLettersOut", "4.30"},   {"txtAdvocacy", "60.00"},
        {"txtCounsel", "50.00"},     {"txtTravelAndWaiting", "30.00"},
    };
    // Each check is tagged with the field name, so a failure says which box showed the wrong text.
    for (const auto& [name, value] : shown)
        EXPECT_EQ(FieldValue(dialog, name), value) << name;
    // An opened group with Enhance ticked can change its percentage and the communications tick.
    EXPECT_TRUE(Enabled(dialog, "txtEnhancementRate"));
    EXPECT_TRUE(Enabled(dialog, "chkEnhanceComms"));
    dialog.Save();
    EXPECT_TRUE(dialog.Saved());
    // Saving with no edits leaves the claim's XML identical and adds no second group, so Save
    // updates the opened group and does not append a new one.
    EXPECT_EQ(Claim().XMLOutput(), before);
    EXPECT_EQ(Claim().FeeEarnerGroupsCollection()->Count(), 1);
}

TEST_F(FeeEarnerGroupEditTest, ANewGroupIsAddedOnlyBySaveWithBothRequiredFields) {
    struct Case {
        QString reference, name;
        bool saves;
    };
    // The first two cases each leave one required field empty and must be refused. Only the third
    // case adds a group, and the checks after the loop read that group.
    for (const Case& c :
         {Case{"", "Partner", false}, Case{"PTN", "", false}, Case{"PTN", "Partner", true}}) {
        SCOPED_TRACE(c.reference.toStdString() + "/" + c.name.toStdString());
        frmFeeEarnerGroupEdit dialog;
        // A null item opens the dialog for a new group.
        dialog.Initialise(nullptr);
        // A new group starts with no enhancement and every amount at 0.00.
        EXPECT_FALSE(Enabled(dialog, "txtEnhancementRate"));
        EXPECT_FALSE(Enabled(dialog, "chkEnhanceComms"));
        EXPECT_FALSE(Ticked(dialog, "chkEnhanceComms"));
        EXPECT_EQ(FieldValue(dialog, "txtHourly"), "0.00");
        SetField(dialog, "txtReference", c.reference);
        SetField(dialog, "txtName", c.name);
        SetField(dialog, "txtCalls", "3.5");
        // Only a refused save raises the Required Fields message, so the reply is set only for
        // those cases.
        if (!c.saves)
            box.Answer(mrOK);
        dialog.cmdSave()->click();
        EXPECT_EQ(dialog.Saved(), c.saves);
        if (!c.saves) {
            EXPECT_EQ(box.shown.back().Title, "Required Fields");
            // The count stays 0 across the refused cases because the only saving case comes last.
            EXPECT_EQ(Claim().FeeEarnerGroupsCollection()->Count(), 0);
        }
    }
    const auto g = Claim().FeeEarnerGroup(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Reference(), "PTN");
    EXPECT_EQ(g->Name(), "Partner");
    // The "3.5" typed in the loop comes back formatted to two decimals.
    EXPECT_EQ(g->CallsRate(), "3.50");
    EXPECT_EQ(g->EnhancementRate(), "0.00");
    EXPECT_FALSE(g->UniqueID().empty());
}

TEST_F(FeeEarnerGroupEditTest, UntickingEnhanceClearsThePercentageAndTheCommunicationsTick) {
    auto g = AddGroup("PTN");
    g->SetEnhance(true);
    g->SetEnhancementRate("12.50");
    g->SetEnhanceComms(true);
    frmFeeEarnerGroupEdit dialog;
    dialog.Initialise(g);
    // Unticking Enhance both clears and disables the dependent boxes; the checks below cover each
    // effect separately.
    SetField(dialog, "chkEnhance", "False");
    EXPECT_EQ(FieldValue(dialog, "txtEnhancementRate"), "0.00");
    EXPECT_FALSE(Ticked(dialog, "chkEnhanceComms"));
    EXPECT_FALSE(Enabled(dialog, "txtEnhancementRate"));
    EXPECT_FALSE(Enabled(dialog, "chkEnhanceComms"));
    // Ticking it again offers both boxes, still cleared.
    SetField(dialog, "chkEnhance", "True");
    EXPECT_TRUE(Enabled(dialog, "txtEnhancementRate"));
    EXPECT_TRUE(Enabled(dialog, "chkEnhanceComms"));
    // Unticked again before saving, so what Save writes is the cleared state and not the values
    // the group was opened with.
    SetField(dialog, "chkEnhance", "False");
    dialog.Save();
    EXPECT_FALSE(g->Enhance());
    EXPECT_EQ(g->EnhancementRate(), "0.00");
    EXPECT_FALSE(g->EnhanceComms());
}

TEST_F(FeeEarnerGroupEditTest, SaveIsRefusedWhileARateIsNoNumber) {
    auto g = AddGroup("PTN");
    g->SetHourlyRate("100.00");
    const std::string before = Claim().XMLOutput();
    // A fresh dialog over the same group for each box, so exactly one rate is invalid at a time
    // and the other six keep their loaded values.
    for (const char* rate : kRateBoxes) {
        SCOPED_TRACE(rate);
        frmFeeEarnerGroupEdit dialog;
        dialog.Initialise(g);
        // "12..5" has two decimal points, so it is no number.
        SetField(dialog, rate, "12..5");
        dialog.cmdSave()->click();
        EXPECT_FALSE(dialog.Saved());
        EXPECT_EQ(Claim().XMLOutput(), before);
    }
    // A new group with both required fields filled, so the only thing that can block Save is the
    // invalid travel and waiting rate.
    frmFeeEarnerGroupEdit fresh;
    fresh.Initialise(nullptr);
    SetField(fresh, "txtReference", "ASST");
    SetField(fresh, "txtName", "Assistant");
    SetField(fresh, "txtTravelAndWaiting", "abc");
    fresh.cmdSave()->click();
    EXPECT_FALSE(fresh.Saved());
    // The count stays at the one group added at the start of the test.
    EXPECT_EQ(Claim().FeeEarnerGroupsCollection()->Count(), 1) << "no group was created";
}

// Enter checks the rate being typed and presses Save, which refuses an empty reference: the
// clerk goes on typing where they were, and the digit typed after the message is kept. Once the
// required fields are there, Enter saves the rate as the box shows it.
TEST_F(FeeEarnerGroupEditTest, DigitsTypedAfterEnterAndItsMessageAreKept) {
    frmFeeEarnerGroupEdit dialog;
    dialog.Initialise(nullptr);
    ASSERT_TRUE(ShowActive(dialog));
    auto* hourly = qobject_cast<ValidatedTextBox*>(dialog.Field("txtHourly"));
    QTest::mouseClick(hourly->TextBox(), Qt::LeftButton);
    // Keys go to whatever holds the focus, which the click has just given to the hourly rate's
    // text box.
    QTest::keyClicks(QApplication::focusWidget(), "12");
    box.Answer(mrOK);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Exactly one message: Save was refused for the empty reference and nothing else was reported.
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].Title, "Required Fields");
    ASSERT_TRUE(dialog.isVisible());
    ASSERT_EQ(QApplication::focusWidget(), hourly->TextBox());
    // Still the raw "12": the message did not reformat the box or move the focus away from it.
    EXPECT_EQ(hourly->Text(), "12");
    QTest::keyClicks(QApplication::focusWidget(), "3");
    EXPECT_EQ(hourly->Text(), "123");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Leaving the box with Tab formats the amount, so "123" becomes "123.00".
    EXPECT_EQ(hourly->Text(), "123.00");

    SetField(dialog, "txtReference", "PTN");
    SetField(dialog, "txtName", "Partner");
    QTest::mouseClick(hourly->TextBox(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), "45");
    // The expected 45.00 shows that the click replaced the whole "123.00" with the typed "45", and
    // that Return saved the amount as the box would format it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialog.Saved());
    ASSERT_EQ(Claim().FeeEarnerGroupsCollection()->Count(), 1);
    EXPECT_EQ(Claim().FeeEarnerGroup(1)->HourlyRate(), "45.00");
}

// Only a hand-made file holds such a group: Enhance off and a percentage that is no number.
TEST_F(FeeEarnerGroupEditTest, ADisabledPercentageThatIsNoNumberNeverBlocksSave) {
    auto g = AddGroup("PTN", "Partner");
    // Enhance stays off, so the percentage box is disabled while holding text that is no number.
    g->SetEnhancementRate("£1,5%");
    {
        frmFeeEarnerGroupEdit dialog;
        dialog.Initialise(g);
        ASSERT_FALSE(Enabled(dialog, "txtEnhancementRate"));
        SetField(dialog, "txtName", "Senior Partner");
        dialog.cmdSave()->click();
        EXPECT_TRUE(dialog.Saved());
    }
    EXPECT_EQ(g->Name(), "Senior Partner");
    // The disabled box is neither checked nor written back, so the stored text survives the save
    // untouched.
    EXPECT_EQ(g->EnhancementRate(), "£1,5%") << "kept as stored, not as the box shows it";

    // With Enhance ticked the user can put the percentage right, so Save waits for it.
    g->SetEnhance(true);
    frmFeeEarnerGroupEdit dialog;
    dialog.Initialise(g);
    dialog.cmdSave()->click();
    // Refused on the same unreadable percentage now that the box is enabled. Entering "15" lets
    // Save through and stores "15.00".
    EXPECT_FALSE(dialog.Saved());
    SetField(dialog, "txtEnhancementRate", "15");
    dialog.cmdSave()->click();
    EXPECT_TRUE(dialog.Saved());
    EXPECT_EQ(g->EnhancementRate(), "15.00");
}

TEST_F(FeeEarnerGroupEditTest, ARateSetReplacesTheSevenRatesAndCancelWritesNothing) {
    // Both sets share the six fixed rates from AddRateSet and differ only in name and hourly rate.
    AddRateSet("Standard", "100.00");
    AddRateSet("Senior", "180.00");
    auto g = AddGroup("PTN", "Partner");
    const std::string before = Claim().XMLOutput();

    frmFeeEarnerGroupEdit dialog;
    dialog.Initialise(g);
    // Every rate box is overwritten first, so the checks below prove the rate set replaced all
    // seven.
    for (const char* rate : kRateBoxes)
        SetField(dialog, rate, "1.00");
    SetField(dialog, "txtName", "Changed");
    const QList<QAction*> entries = LoadedMenuEntries(*dialog.mnuRateSets());
    ASSERT_EQ(entries.size(), 2);
    // The second entry is "Senior": its hourly 180.00 and the shared fixed rates replace the
    // 1.00s.
    entries.at(1)->trigger();

    const QString expected[] = {"180.00", "4.10", "4.20", "4.30", "60.00", "50.00", "30.00"};
    for (std::size_t i = 0; i < std::size(kRateBoxes); ++i)
        EXPECT_EQ(FieldValue(dialog, kRateBoxes[i]), expected[i]) << kRateBoxes[i];
    EXPECT_EQ(FieldValue(dialog, "txtName"), "Changed") << "only the rates are copied";
    EXPECT_EQ(FieldValue(dialog, "txtReference"), "PTN");

    // Cancel discards the rate set and the edited name alike, so the claim's XML matches what it
    // was before the dialog opened.
    dialog.cmdCancel()->click();
    EXPECT_FALSE(dialog.Saved());
    EXPECT_EQ(Claim().XMLOutput(), before);
}

TEST_F(FeeEarnerGroupEditTest, TheRateSetMenuNamesEachSetAsItIsAndSaysWhenThereAreNone) {
    {
        // No rate sets exist yet, so the menu holds only its placeholder entry, and that entry is
        // disabled.
        frmFeeEarnerGroupEdit dialog;
        const QStringList texts = MenuTexts(*dialog.mnuRateSets());
        ASSERT_EQ(texts, QStringList{"No items available"});
        EXPECT_FALSE(MenuTemplate(*dialog.mnuRateSets())->isEnabled());
        // "Load" pops the menu up where the pointer is.
        dialog.cmdLoad()->click();
        EXPECT_TRUE(dialog.mnuRateSets()->isVisible());
        // Hidden again so the popped-up menu does not outlive this block.
        dialog.mnuRateSets()->hide();
    }
    AddRateSet("Legal & Aid", "90.00");
    // A set named with a single dash does not appear as its raw text; the menu shows the
    // QChar(0x2014) character in its place.
    AddRateSet("-", "91.00");
    frmFeeEarnerGroupEdit dialog;
    // Doubled, the ampersand is shown rather than taken as an access key.
    EXPECT_EQ(MenuTexts(*dialog.mnuRateSets()),
              (QStringList{"Legal && Aid", QString(QChar(0x2014))}));
}

TEST_F(FeeEarnerGroupEditTest,
       ARateSetAddedThroughEditRateSetsIsOfferedLastWhenThePreferencesClose) {
    AddRateSet("Standard", "100.00");
    frmFeeEarnerGroupEdit dialog;
    dialog.Initialise(nullptr);
    bool atRateSets = false;
    // The preferences window opens modally inside the click below, so this zero-delay timer runs
    // inside that modal loop, once the window is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* preferences = qobject_cast<frmPreferences*>(QApplication::activeModalWidget());
        if (!preferences) {
            // Records the failure and returns without touching a null pointer.
            ADD_FAILURE() << "the preferences were not shown";
            return;
        }
        oFrame* rateSets = preferences->PreferencesSwitcher()->Page(frmPreferences::pgRateSets);
        atRateSets = rateSets && rateSets->GlyphShowsExpanded();
        // Added while the preferences are still open, which the dialog must pick up once they
        // close.
        AddRateSet("Legal Aid 2026", "120.00");
        // Closed by its close box: the list has changed in memory all the same.
        preferences->close();
    });
    dialog.cmdEditRateSets()->click();
    // atRateSets is set only when the rate sets page exists and shows itself expanded.
    EXPECT_TRUE(atRateSets) << "the preferences open at their rate sets";
    const QList<QAction*> entries = LoadedMenuEntries(*dialog.mnuRateSets());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0)->text(), "Standard");
    // The set added while the preferences were open comes last, after the set that existed before.
    EXPECT_EQ(entries.at(1)->text(), "Legal Aid 2026");
    entries.at(1)->trigger();
    EXPECT_EQ(FieldValue(dialog, "txtHourly"), "120.00");
}

TEST_F(FeeEarnerGroupEditTest, TheRealTypeAheadBoxOffersEachGroupNameOnce) {
    AddGroup("PTN", "Partner");
    AddGroup("SOL", "Solicitor");
    // A second group named "Solicitor", so a duplicate name reaches the suggestion list.
    auto edited = AddGroup("SOL2", "Solicitor");
    auto dialog = std::make_unique<frmFeeEarnerGroupEdit>();
    dialog->Initialise(edited);
    INimbletypeTypeAheadBox* names = dialog->NameSuggestions();
    ASSERT_NE(names, nullptr) << "the plugin was not loaded from " << PluginsFolder().toStdString();
    EXPECT_TRUE(names->PurgeDuplicates());
    // The suggestions hold each name once, in the order the groups were added, with "Solicitor"
    // listed only once.
    EXPECT_EQ(dialog->SuggestedNames(), (QStringList{"Partner", "Solicitor"}));
    // The box opens holding the edited group's own name.
    EXPECT_EQ(names->Text(), "Solicitor");

    // Typed into the shown window, "r" matches both names: two rows, not three.
    ASSERT_TRUE(ShowActive(*dialog));
    QWidget* nameBox = dialog->Field("txtName");
    nameBox->setFocus();
    auto* edit = nameBox->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClicks(edit, "r");
    // Both "Partner" and "Solicitor" contain "r", and with duplicates purged the repeated
    // "Solicitor" adds no third row.
    EXPECT_EQ(ShownSuggestions(nameBox).size(), 2);
    // Choosing the first row puts its name in the box, and Save stores it.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(names->Text(), "Partner");
    // The dialog is still visible, so Return went to the suggestion list and did not press Save.
    EXPECT_TRUE(dialog->isVisible()) << "Enter chose a suggestion, it did not save";
    dialog->Save();
    EXPECT_EQ(edited->Name(), "Partner");
}

// The reference (a general text box), the name (the type-ahead box) and a rate (an amount box)
// stand side by side: holding the same text, each shows it in the same place in the same frame.
TEST_F(FeeEarnerGroupEditTest, TheTextBoxesBesideEachOtherShowTheirTextAlike) {
    // Reference, name and hourly rate all hold "95.00", so any difference between the three images
    // comes from how each box draws its text.
    auto group = AddGroup("95.00", "95.00");
    group->SetHourlyRate("95.00");
    frmFeeEarnerGroupEdit dialog;
    dialog.Initialise(group);
    ASSERT_NE(dialog.NameSuggestions(), nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const std::pair<const char*, QWidget*> boxes[] = {
        {"txtReference", qobject_cast<oAllPurposeBox*>(dialog.Field("txtReference"))->Editor()},
        {"txtName", dialog.Field("txtName")->findChild<QLineEdit*>()},
        {"txtHourly", dialog.Field("txtHourly")->findChild<QLineEdit*>()},
    };
    // The left part of each, frame and text, without the focus or a caret.
    const auto look = [](QWidget* field) {
        // A 60-pixel-wide strip from the left edge at the field's full height, which takes in the
        // frame and the start of the text.
        return field->grab(QRect(0, 0, 60, field->height())).toImage();
    };
    const QImage amount = look(boxes[2].second);
    // The amount box is 285 twips tall, converted to pixels for this screen.
    EXPECT_EQ(amount.height(), TwipsToPixels(285));
    // Moves the focus to the tick box, so none of the three text boxes draws a focus frame or a
    // caret.
    dialog.Field("chkEnhance")->setFocus();
    for (const auto& [name, field] : boxes) {
        SCOPED_TRACE(name);
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->hasFocus());
        // A pixel-for-pixel match with the amount box's image, checked for each box including the
        // amount box itself.
        EXPECT_TRUE(look(field) == amount);
    }
}

TEST_F(FeeEarnerGroupEditTest, WithoutThePluginTheNameIsAPlainBoxAndTheUserIsToldOnce) {
    const std::string app = dir.file("app"); // a program folder without a plugins folder
    std::filesystem::create_directory(app);
    // The plugin is looked for under this program folder, so the type-ahead box cannot load.
    SetProgramFolder(QString::fromStdString(app));
    // Logging is turned on so the load failure is written to the log file read at the end.
    Preferences()->SetLog(true);
    box.Answer(mrOK);
    {
        frmFeeEarnerGroupEdit first;
        EXPECT_EQ(first.NameSuggestions(), nullptr);
        ASSERT_EQ(box.shown.size(), 1u);
        // The first dialog tells the user with a notice, answered by the reply set above.
        EXPECT_EQ(box.shown.back().Title, "Type-Ahead Box");
        EXPECT_EQ(box.shown.back().Icon, miNotice);
    }
    auto g = AddGroup("PTN", "Partner");
    AddGroup("SOL", "Solicitor");
    frmFeeEarnerGroupEdit second;
    second.Initialise(g);
    // The second dialog raises no second message, because the fixture resets the once-a-run report
    // only when each test starts.
    EXPECT_EQ(box.shown.size(), 1u) << "told once a run";
    // Without the plugin the name field is a plain oAllPurposeBox, and it still loads and saves
    // the group's name.
    EXPECT_NE(qobject_cast<oAllPurposeBox*>(second.Field("txtName")), nullptr);
    EXPECT_EQ(FieldValue(second, "txtName"), "Partner");
    SetField(second, "txtName", "Senior Partner");
    second.Save();
    EXPECT_EQ(g->Name(), "Senior Partner");

    QFile log(LogFilePath(QDateTime::currentDateTime()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QString lines = QString::fromLatin1(log.readAll());
    // Two lines, one for each dialog that tried to load the box, even though the user was told
    // only once.
    EXPECT_EQ(lines.count("The type-ahead box could not be loaded"), 2) << lines.toStdString();
}

} // namespace
} // namespace qx3
