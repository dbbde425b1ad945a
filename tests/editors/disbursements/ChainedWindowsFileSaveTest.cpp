// File > Save from the chained list windows: the claim file as the claim stands, the window's
// own answers not copied first, the window left open.
#include <QAction>
#include <QTest>

#include "../sections/SectionEditorFixture.h"
#include "FileBytes.h"
#include "frmDisbursements.h"
#include "frmFamilyAdvocacyScheme.h"
#include "oAllPurposeBox.h"

namespace qx3::test {
namespace {

using ChainedWindowsFileSaveTest = SectionEditorTest;

TEST_F(ChainedWindowsFileSaveTest, FileSaveWritesTheClaimWithoutTheTypedAnswers) {
    const std::string path = dir.file("claim.qx3");
    Claim().SetExpertsMeetMOJStandardReasons("As it was");
    frmDisbursements window;
    window.show();
    window.txtReasons()->SetText(QStringLiteral("Typed since"));
    // Queues the path that the file dialog is answered with, so the save below has somewhere to
    // write.
    dialogs.Answer(QString::fromStdString(path));
    // The text box now disagrees with the claim. The asserts below check that Save wrote the claim
    // as stored, without copying the box first.
    window.mnuSave()->trigger();

    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(session.FormHasChanged());
    const std::string written = RawBytes(path);
    // The written bytes hold the stored reasons with '+' in place of each space, so the search is
    // for the encoded form.
    EXPECT_NE(written.find("As+it+was"), std::string::npos);
    EXPECT_EQ(written.find("Typed"), std::string::npos);

    // Close stores them; the claim then shows as changed.
    window.cmdClose()->click();
    EXPECT_EQ(Claim().ExpertsMeetMOJStandardReasons(), "Typed since");
    EXPECT_TRUE(session.FormHasChanged());
}

TEST_F(ChainedWindowsFileSaveTest, CtrlSSavesFromBothWindows) {
    dialogs.Answer(QString::fromStdString(dir.file("claim.qx3")));
    // Saving once with the dialog answered means the Ctrl+S presses below need no answer of their
    // own.
    ASSERT_EQ(commands.SaveForm(false), SaveResult::Saved);
    // Key clicks reach only the active window, so each window is shown and waited for first. A
    // failed ASSERT here returns from the lambda only, not from the test.
    const auto pressCtrlS = [](QDialog& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    };
    // Each change marks the claim dirty, so each press shows it saved by clearing FormHasChanged.
    // Each window lives in its own block and is destroyed before the next opens.
    Claim().SetNotes("changed");
    ASSERT_TRUE(session.FormHasChanged());
    {
        frmDisbursements window;
        pressCtrlS(window);
        EXPECT_FALSE(session.FormHasChanged());
    }
    Claim().SetNotes("changed again");
    {
        frmFamilyAdvocacyScheme window;
        pressCtrlS(window);
        EXPECT_FALSE(session.FormHasChanged());
    }
}

} // namespace
} // namespace qx3::test
