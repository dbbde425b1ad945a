// Save, Cancel, the close box, File > Save, Previous and Next of the section editors, and the
// log line each writes as it opens.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <functional>

#include "EditorsRegistration.h"
#include "FileBytes.h"
#include "Navigation.h"
#include "SectionEditorFixture.h"
#include "WindowDispatcher.h"

namespace qx3::test {
namespace {

using EveryEditor = std::vector<const SectionEditorSpec*>;

class EditorCommands : public SectionEditorTest,
                       public ::testing::WithParamInterface<const SectionEditorSpec*> {
protected:
    // Puts a new value in every control, as a user editing every field would.
    static void EditEverything(const SectionEditor& editor) {
        for (const SectionField& field : editor.Spec().fields) {
            QWidget* control = Find<QWidget>(editor, field.control);
            // A command of the editor's own changes only the window's controls.
            if (field.kind == FieldKind::Command)
                static_cast<oCustomButton*>(control)->click();
            else
                SetControl(control, SampleFor(control, false).shown);
        }
    }
};

TEST_P(EditorCommands, CancelAfterEditingEveryFieldLeavesTheClaimByteIdentical) {
    const std::string before = Xml();
    auto editor = Open(*GetParam());
    EditEverything(*editor);
    Find<oCustomButton>(*editor, "cmdCancel")->click();
    EXPECT_TRUE(editor->isHidden());
    EXPECT_EQ(Xml(), before);
    EXPECT_TRUE(editor->NextKey().isEmpty());
    EXPECT_TRUE(box.shown.empty());
}

TEST_P(EditorCommands, TheCloseBoxAfterEditingLeavesTheClaimByteIdentical) {
    const std::string before = Xml();
    auto editor = Open(*GetParam());
    editor->show();
    EditEverything(*editor);
    EXPECT_TRUE(editor->close());
    EXPECT_EQ(Xml(), before);
    EXPECT_TRUE(editor->NextKey().isEmpty());
}

TEST_P(EditorCommands, OpeningWritesTheWindowsNameAndOpenedToTheLogOnce) {
    services.log.clear();
    auto editor = Open(*GetParam());
    const std::string line = GetParam()->name.toStdString() + " Opened";
    EXPECT_EQ(std::count(services.log.begin(), services.log.end(), line), 1);
}

TEST_P(EditorCommands, OnlyTheChainsEndsHaveADisabledHalf) {
    auto editor = Open(*GetParam());
    const auto* switcher = Find<oLeftRightButton>(*editor, "oFormSwitcher");
    EXPECT_EQ(switcher->LeftCaption(), "<< Prev");
    EXPECT_EQ(switcher->RightCaption(), "Next >>");
    EXPECT_EQ(switcher->LeftEnabled(), GetParam()->name != "frmClientDetails");
    EXPECT_EQ(switcher->RightEnabled(), GetParam()->name != "frmDebtorsDetails");
}

TEST_P(EditorCommands, EscapeAndEnterDoNotCloseTheWindow) {
    auto editor = Open(*GetParam());
    editor->show();
    const std::string before = Xml();
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    QTest::keyClick(editor.get(), Qt::Key_Return);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Xml(), before);
    editor->close();
}

INSTANTIATE_TEST_SUITE_P(SectionEditors, EditorCommands, ::testing::ValuesIn(SectionEditorSpecs()),
                         [](const ::testing::TestParamInfo<const SectionEditorSpec*>& p) {
                             return p.param->name.toStdString();
                         });

using SectionEditorCommandsTest = SectionEditorTest;

TEST_F(SectionEditorCommandsTest, FileSaveWritesTheClaimWithoutTheWindowsEditsAndStaysOpen) {
    const std::string path = dir.file("claim.qx3");
    auto editor = Open(ClientDetailsEditor());
    editor->show();
    Find<oAllPurposeBox>(*editor, "txtSurname")->SetText("Unsaved");
    dialogs.Answer(QString::fromStdString(path));
    Find<QAction>(*editor, "mnuSave")->trigger();

    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Claim().ClientDetails()->Surname(), "");
    EXPECT_FALSE(session.FormHasChanged());
    EXPECT_EQ(RawBytes(path).find("Unsaved"), std::string::npos);

    Find<oCustomButton>(*editor, "cmdSave")->click();
    EXPECT_EQ(Claim().ClientDetails()->Surname(), "Unsaved");
    EXPECT_TRUE(session.FormHasChanged());
}

// Ctrl+S saves from every editor but Nature of Proceedings, whose Save has no shortcut.
TEST_F(SectionEditorCommandsTest, CtrlSSavesTheClaimFileExceptOnNatureOfProceedings) {
    dialogs.Answer(QString::fromStdString(dir.file("claim.qx3")));
    ASSERT_EQ(commands.SaveForm(false), SaveResult::Saved);
    for (const SectionEditorSpec* spec : {&ClientDetailsEditor(), &NatureOfProceedingsEditor()}) {
        SCOPED_TRACE(spec->name.toStdString());
        Claim().SetNotes("changed " + spec->name.toStdString());
        ASSERT_TRUE(session.FormHasChanged());
        auto editor = Open(*spec);
        editor->show();
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        QTest::keyClick(editor->focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(session.FormHasChanged(), spec == &NatureOfProceedingsEditor());
        editor->close();
    }
}

// A text longer than its box's allowance goes whole into the record; the counter shows the
// excess, in the over-run colour where over-running is expected.
TEST_F(SectionEditorCommandsTest, TextsLongerThanTheirAllowanceAreSavedWhole) {
    const struct {
        const SectionEditorSpec& (*editor)();
        const char* control;
        int allowance;
        bool overRun;
        std::string (*stored)(const clsQX3Form&);
    } cases[] = {
        {LateSubmissionEditor, "txtExplanation", 400, true,
         [](const clsQX3Form& c) { return c.LateSubmission()->Explanation(); }},
        {DetailsOfWorkEditor, "txtDetailsOfCase", 770, true,
         [](const clsQX3Form& c) { return c.DetailsOfWork()->DetailsOfCase(); }},
        {DetailsOfWorkEditor, "txtDetailsOfEnhancement", 710, true,
         [](const clsQX3Form& c) { return c.DetailsOfWork()->DetailsOfEnhancement(); }},
        {NatureOfProceedingsEditor, "txtDetailsOfCase", 570, true,
         [](const clsQX3Form& c) { return c.NatureOfProceedings()->DetailsOfCase(); }},
        {ClientDetailsEditor, "txtSurname", 17, false,
         [](const clsQX3Form& c) { return c.ClientDetails()->Surname(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        auto editor = Open(c.editor());
        auto* text = Find<oAllPurposeBox>(*editor, c.control);
        const QString longer(c.allowance + 25, QLatin1Char('w'));
        text->SetText(longer);
        EXPECT_EQ(text->CounterColour(),
                  c.overRun ? oAllPurposeBox::kOverRunColour : oAllPurposeBox::kUsedUpColour);
        EXPECT_TRUE(text->CounterText().contains("25"));
        Find<oCustomButton>(*editor, "cmdSave")->click();
        EXPECT_EQ(c.stored(Claim()), longer.toStdString());
    }
}

// The frames that name one form ("Claim1 Only", "Claim1A Only") are shown, and their fields
// edited and saved, whatever the claim's form type.
TEST_F(SectionEditorCommandsTest, FormTypeFramesAreShownAndEditableOnEitherForm) {
    for (const char* formType : {"Claim1", "Claim1A"}) {
        Claim().SetFormType(formType);
        for (const SectionEditorSpec* spec : SectionEditorSpecs()) {
            auto editor = Open(*spec);
            editor->show();
            for (const SectionField& field : spec->fields) {
                if (field.frame.isEmpty())
                    continue;
                SCOPED_TRACE(formType + (" " + field.control.toStdString()));
                EXPECT_TRUE(Find<QWidget>(*editor, field.frame)->isVisible());
                QWidget* control = Find<QWidget>(*editor, field.control);
                EXPECT_TRUE(control->isVisible());
                EXPECT_TRUE(control->isEnabled());
            }
            editor->close();
        }
    }
    auto editor = Open(PreviousAdviceEditor());
    Find<oAllPurposeBox>(*editor, "txtInclusiveOfAllSolicitorsReasons")->SetText("Reasons");
    Find<oCustomButton>(*editor, "cmdSave")->click();
    EXPECT_EQ(Claim().PreviousAdvice()->InclusiveOfAllSolicitorsReasons(), "Reasons");
}

TEST_F(SectionEditorCommandsTest, NextStoresTheFieldsClosesAndAsksForTheNextWindow) {
    auto editor = Open(ClientDetailsEditor());
    editor->show();
    Find<oAllPurposeBox>(*editor, "txtSurname")->SetText("Jones");
    QTest::mouseClick(Find<oLeftRightButton>(*editor, "oFormSwitcher")->RightButton(),
                      Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->NextKey(), "Solicitor Details");
    EXPECT_EQ(Claim().ClientDetails()->Surname(), "Jones");
}

TEST_F(SectionEditorCommandsTest, PreviousFollowsTheFormType) {
    for (const char* formType : {"Claim1", "Claim1A"}) {
        Claim().SetFormType(formType);
        auto editor = Open(OutcomeOfCaseEditor());
        editor->show();
        QTest::mouseClick(Find<oLeftRightButton>(*editor, "oFormSwitcher")->LeftButton(),
                          Qt::LeftButton);
        EXPECT_EQ(editor->NextKey(),
                  std::string(formType) == "Claim1" ? "Case Information" : "Previous Advice");
    }
}

// A form type the chain does not know: the fields are stored and the window stays open, unless
// the link is the same for both forms.
TEST_F(SectionEditorCommandsTest, AnUnknownFormTypeStoresTheFieldsAndKeepsTheWindowOpen) {
    Claim().SetFormType("Claim9");
    auto editor = Open(PreviousAdviceEditor());
    editor->show();
    Tick(*editor, "chkLegalHelpYes")->SetChecked(true);
    auto* switcher = Find<oLeftRightButton>(*editor, "oFormSwitcher");
    QTest::mouseClick(switcher->RightButton(), Qt::LeftButton);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->NextKey().isEmpty());
    EXPECT_TRUE(Claim().PreviousAdvice()->LegalHelpYes());

    QTest::mouseClick(switcher->LeftButton(), Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->NextKey(), "Solicitor Details");
}

// The window gives its first box the focus before the record is copied in; the box still shows
// what it was given as it shows any amount, at once.
TEST_F(SectionEditorCommandsTest, TheFirstAmountBoxShowsItsFormattedValueOnOpening) {
    const struct {
        const SectionEditorSpec& (*editor)();
        const char* control;
        std::function<void(clsQX3Form&)> store;
        const char* shown;
    } cases[] = {
        {DetailsOfMoniesEditor, "txtValue",
         [](clsQX3Form& c) { c.DetailsOfMonies()->SetValue("5"); }, "5.00"},
        {DetailsOfCostsAwardedEditor, "txtPreCertificateCosts", [](clsQX3Form&) {}, "0.00"},
        {ActualCostsIncurredEditor, "txtCareAndSupervisionProfitCosts",
         [](clsQX3Form& c) { c.ActualCostsIncurred()->SetCareAndSupervisionProfitCosts("1234.5"); },
         "1234.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        ASSERT_TRUE(commands.NewForm(true));
        c.store(Claim());
        auto editor = Open(c.editor());
        auto* amount = Find<oDecimalBox>(*editor, c.control);
        ASSERT_EQ(editor->focusWidget(), amount->TextBox());
        EXPECT_EQ(amount->Text(), c.shown);
        editor->show();
        EXPECT_EQ(amount->Text(), c.shown);
        editor->close();
    }
}

// Going to the menu bar is not leaving a box, as a popup menu is not: from a date of birth not
// yet a date, Alt and Down open the File menu as they do from a valid one, and Escape brings the
// clerk back to the box as it was. Clicking on from the menu bar into another box is leaving it.
TEST_F(SectionEditorCommandsTest, TheMenuBarIsReachedFromABoxHoldingAnInvalidEntry) {
    oDateBox::SetDefaultYear(2026);
    for (const char* typed : {"abc", "5.3"}) {
        SCOPED_TRACE(typed);
        auto editor = Open(ClientDetailsEditor());
        editor->show();
        QApplication::setActiveWindow(editor.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        auto* date = Find<oDateBox>(*editor, "txtDateOfBirth");
        auto* bar = Find<QMenuBar>(*editor, "menuBar");
        QTest::mouseClick(date->TextBox(), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), bar);
        EXPECT_FALSE(date->ShownInvalid());
        QTest::keyClick(bar, Qt::Key_Down);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), "mnuFile");
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 1000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_EQ(QApplication::focusWidget(), date->TextBox());
        EXPECT_EQ(date->Text(), QString::fromLatin1(typed));
        EXPECT_EQ(date->TextBox()->cursorPosition(), date->Text().size());

        // From the menu bar, a click into another box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), bar);
        QTest::mouseClick(Find<oAllPurposeBox>(*editor, "txtSurname")->Editor()->viewport(),
                          Qt::LeftButton);
        const bool valid = QString::fromLatin1(typed) != "abc";
        EXPECT_EQ(date->ShownInvalid(), !valid);
        EXPECT_EQ(date->Text(), valid ? QStringLiteral("05/03/26") : QStringLiteral("abc"));
        EXPECT_EQ(QApplication::focusWidget() == date->TextBox(), !valid);
        editor->close();
    }
    oDateBox::SetDefaultYear(0);
}

// A date its box refuses is neither saved nor carried to the next window: the window stays open
// with the focus on the first refused box.
TEST_F(SectionEditorCommandsTest, AnInvalidDateRefusesSavePreviousAndNext) {
    enum class Command { Save, Previous, Next };
    for (const Command command : {Command::Save, Command::Previous, Command::Next}) {
        SCOPED_TRACE(static_cast<int>(command));
        ASSERT_TRUE(commands.NewForm(true));
        const std::string before = Xml();
        auto editor = Open(CaseInformationEditor());
        editor->show();
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        // A later box already refused, then a date typed into an earlier one.
        Find<oDateBox>(*editor, "txtSubstantiveCertificateDate")->SetText("31/02/2024");
        QLineEdit* typed = Find<oDateBox>(*editor, "txtDateOfFinalWorkDate")->TextBox();
        typed->setFocus(Qt::TabFocusReason);
        typed->selectAll();
        QTest::keyClicks(typed, "31/02/2024");
        auto* switcher = Find<oLeftRightButton>(*editor, "oFormSwitcher");
        QWidget* button = command == Command::Save       ? Find<oCustomButton>(*editor, "cmdSave")
                          : command == Command::Previous ? switcher->LeftButton()
                                                         : switcher->RightButton();
        QTest::mouseClick(button, Qt::LeftButton);

        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->NextKey().isEmpty());
        EXPECT_EQ(Xml(), before);
        EXPECT_EQ(QApplication::focusWidget(), typed);
        editor->close();
    }
}

TEST_F(SectionEditorCommandsTest, EveryEditorIsRegisteredUnderItsKey) {
    WindowDispatcher dispatcher;
    RegisterEditors(dispatcher);
    for (const char* key :
         {"Client Details", "Solicitor Details", "Previous Advice", "Case Information",
          "Outcome of Case", "Late Submission", "Nature of Proceedings", "Details of Work",
          "Counsel Outstanding Claims", "Details of Monies Awarded", "Details of Costs Awarded",
          "Debtor's Details"})
        EXPECT_TRUE(dispatcher.IsAvailable(key)) << key;
}

} // namespace
} // namespace qx3::test
