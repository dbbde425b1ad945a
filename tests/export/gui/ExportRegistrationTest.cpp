// File > Export: the dialog opens only when the export templates of the claim's form are there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "ClaimSession.h"
#include "ExportRegistration.h"
#include "FakeModals.h"
#include "RecordingServices.h"
#include "TempDir.h"
#include "WindowDispatcher.h"
#include "clsQX3Form.h"
#include "frmExportToWord.h"
#include "frmMain.h"

using namespace qx3;
using namespace qx3::test;

namespace {

// Each test gets a claim of form type Claim1, and its session becomes the program's session so the
// dispatcher acts on that claim; the destructor clears it before the member session is destroyed.
class ExportRegistrationTest : public ::testing::Test {
protected:
    ExportRegistrationTest() {
        auto claim = std::make_shared<clsQX3Form>();
        claim->SetFormType("Claim1");
        session.Replace(claim);
        SetProgramSession(&session);
    }
    ~ExportRegistrationTest() override { SetProgramSession(nullptr); }

    RecordingServices services;
    ClaimSession session;
    WindowDispatcher dispatcher;
};

TEST_F(ExportRegistrationTest, MissingTemplatesSayWhyAndOpenNothing) {
    TempDir empty;
    RegisterExport(dispatcher, empty.path());
    FakeMessageBox box;
    // The answer is queued before Open so the one expected box is answered at once; the test then
    // checks its title, that the text does not mention Word, and that no modal window is left
    // open.
    box.Answer(mrOK);
    dispatcher.Open(frmMain::kExportToWord);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].Title, QStringLiteral("Export Error"));
    EXPECT_FALSE(box.shown[0].Message.contains(QStringLiteral("Word")));
    EXPECT_EQ(OpenModalCount(), 0);
}

TEST_F(ExportRegistrationTest, PresentTemplatesOpenTheDialogOnTheCurrentClaim) {
    RegisterExport(dispatcher, QX3_TEMPLATES_DIR);
    bool opened = false;
    // Runs from the event loop that the test expects Open to enter: it marks a visible export
    // dialog as found and closes it so Open can return.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<frmExportToWord*>(w); dialog && dialog->isVisible()) {
                opened = true;
                dialog->close();
            }
    });
    dispatcher.Open(frmMain::kExportToWord);
    EXPECT_TRUE(opened);
}

} // namespace
