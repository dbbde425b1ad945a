/*
 * Checks the Form Setup dialog against a claim made by FileCommands::NewForm, with
 * NewClaimEnvironment supplying a default VAT rate of 20.00. The fixture makes its session the
 * program session before the claim is made and clears it again afterwards. Each test opens
 * frmFormSetup on the current claim, changes controls, leaves by cmdClose or another way, and
 * compares the claim's fields or its whole XML. A window opened again afterwards shows that what
 * it reads is what was written.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClaimSession.h"
#include "FakeModals.h"
#include "FileCommands.h"
#include "RecordingServices.h"
#include "ShellEnvironment.h"
#include "clsQX3Form.h"
#include "frmFormSetup.h"
#include "oAllPurposeBox.h"
#include "oCheckBox.h"
#include "oCustomButton.h"
#include "oDecimalBox.h"

namespace qx3 {
namespace {

// What File > New reads from the rest of the shell.
class NewClaimEnvironment : public IShellEnvironment {
public:
    std::string VersionInfo() const override { return "3.0.0"; }
    // The rate a new claim takes; the first test expects it in txtVATRate.
    std::string DefaultVATRate() const override { return "20.00"; }
    bool AutoBackup() const override { return false; }
    std::string AutoBackupPath() const override { return {}; }
    bool AutoDeleteBackups() const override { return false; }
    bool AutoRefreshPreview() const override { return false; }
    std::string LastClaimFolder() const override { return {}; }
    void SetLastClaimFolder(const std::string&) override {}
    void WriteLog(const std::string&) override {}
    void WriteLogWithSeparator(const std::string&) override {}
};

class FormSetupTest : public ::testing::Test {
protected:
    // The session must be the program session before NewForm(true), which makes the claim that the
    // windows then read.
    FormSetupTest() {
        SetProgramSession(&session);
        commands.NewForm(true);
    }
    // Cleared so the program session does not point at this fixture's session after it is
    // destroyed.
    ~FormSetupTest() override { SetProgramSession(nullptr); }

    clsQX3Form& Claim() { return session.CurrentClaim(); }
    // A missing child is reported by name, and null is returned.
    template <class T> static T* Child(QWidget& w, const QString& name) {
        auto* child = w.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    static oCheckBox* Tick(frmFormSetup& w, const char* name) {
        return Child<oCheckBox>(w, QString::fromLatin1(name));
    }
    // Entry 0 is page 1, and so on up to page kPages.
    static std::vector<bool> PagesEnabled(frmFormSetup& w) {
        std::vector<bool> out;
        for (int page = 1; page <= frmFormSetup::kPages; ++page)
            out.push_back(w.chkIncludePage(page)->Enabled());
        return out;
    }

    test::RecordingServices services;
    test::FakeMessageBox box;
    ClaimSession session;
    NewClaimEnvironment environment;
    // Declared after session and environment, so both are built before commands receives them.
    FileCommands commands{session, environment};
};

TEST_F(FormSetupTest, ANewClaimOpensOnClaim1WithVATAtTheDefaultRateAndEveryPage) {
    frmFormSetup window;
    EXPECT_EQ(window.windowTitle(), "Tolvex QX3 : Form Setup");
    // Only Claim1 and Claim1A are offered, and a new claim starts on Claim1.
    EXPECT_EQ(window.cmbFormType()->count(), 2);
    EXPECT_EQ(window.cmbFormType()->itemText(0), "Claim1");
    EXPECT_EQ(window.cmbFormType()->itemText(1), "Claim1A");
    EXPECT_EQ(window.cmbFormType()->currentText(), "Claim1");
    EXPECT_TRUE(window.chkVAT()->Checked());
    EXPECT_EQ(window.txtVATRate()->Text(), "20.00");
    EXPECT_TRUE(window.txtVATRate()->Enabled());
    for (int page = 1; page <= frmFormSetup::kPages; ++page)
        EXPECT_TRUE(window.chkIncludePage(page)->Checked()) << page;
    // On Claim1, page 1 and the last three pages are disabled, while all thirteen stay ticked.
    const std::vector<bool> enabled = {false, true, true, true,  true,  true, true,
                                       true,  true, true, false, false, false};
    EXPECT_EQ(PagesEnabled(window), enabled);
}

// An unchanged window closed by cmdClose still writes every control, and the claim's XML comes out
// identical.
TEST_F(FormSetupTest, CloseWritesEveryControlAndAnUnchangedWindowChangesNothing) {
    {
        const std::string before = Claim().XMLOutput();
        frmFormSetup window;
        window.cmdClose()->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_EQ(Claim().XMLOutput(), before);
    }
    frmFormSetup window;
    window.cmbFormType()->setCurrentIndex(1);
    // Stored below as 17.50, to two places.
    window.txtVATRate()->SetText("17.5");
    for (const char* name :
         {"chkIncludePanelMembershipContSheet", "chkCostsAssessedByLSC", "chkCostsAssessedByCourt",
          "chkExceptionalCaseFunding", "chkMentalHealth", "chkVHCC"})
        Tick(window, name)->SetChecked(true);
    Child<oAllPurposeBox>(window, "txtStageNumber")->SetText("2");
    Child<oAllPurposeBox>(window, "txtTypeOfCase")->SetText("Care proceedings");
    // Unticking page 12 leaves page 13 ticked.
    window.chkIncludePage(12)->SetChecked(false);
    Child<oAllPurposeBox>(window, "txtNotes")->SetText("First line\nSecond line");
    window.cmdClose()->click();

    EXPECT_EQ(Claim().FormType(), "Claim1A");
    EXPECT_EQ(Claim().VATRate(), "17.50");
    EXPECT_TRUE(Claim().IncludePanelMembershipContSheet());
    EXPECT_TRUE(Claim().CostsAssessedByLSC());
    EXPECT_TRUE(Claim().CostsAssessedByCourt());
    EXPECT_TRUE(Claim().ExceptionalCaseFunding());
    EXPECT_TRUE(Claim().MentalHealth());
    EXPECT_TRUE(Claim().VHCC());
    EXPECT_EQ(Claim().StageNumber(), "2");
    EXPECT_EQ(Claim().TypeOfCase(), "Care proceedings");
    EXPECT_FALSE(Claim().IncludePage12());
    EXPECT_TRUE(Claim().IncludePage13());
    EXPECT_EQ(Claim().Notes(), "First line\nSecond line");

    // Opened again, the window shows what was written.
    frmFormSetup again;
    EXPECT_EQ(again.cmbFormType()->currentText(), "Claim1A");
    EXPECT_TRUE(Tick(again, "chkVHCC")->Checked());
    EXPECT_FALSE(again.chkIncludePage(12)->Checked());
    EXPECT_EQ(Child<oAllPurposeBox>(again, "txtTypeOfCase")->Text(), "Care proceedings");
}

// The rate box is disabled but keeps 20.00, and Close stores that rate unchanged with VAT off.
TEST_F(FormSetupTest, UntickingVATDisablesTheRateWhichCloseStoresUnchanged) {
    frmFormSetup window;
    window.chkVAT()->SetChecked(false);
    EXPECT_FALSE(window.txtVATRate()->Enabled());
    EXPECT_EQ(window.txtVATRate()->Text(), "20.00");
    window.cmdClose()->click();
    EXPECT_FALSE(Claim().VAT());
    EXPECT_EQ(Claim().VATRate(), "20.00");

    frmFormSetup again;
    EXPECT_FALSE(again.chkVAT()->Checked());
    EXPECT_FALSE(again.txtVATRate()->Enabled());
}

// Pages 11 to 13 are enabled on Claim1A and disabled on Claim1, but switching keeps their ticks:
// page 11 stays unticked as stored, and page 12 stays ticked.
TEST_F(FormSetupTest, TheFormTypeEnablesTheLastThreePagesWithoutTouchingTheirTicks) {
    Claim().SetFormType("Claim1A");
    Claim().SetIncludePage11(false);
    frmFormSetup window;
    EXPECT_TRUE(window.chkIncludePage(11)->Enabled());
    window.cmbFormType()->setCurrentIndex(0);
    for (int page = 11; page <= 13; ++page)
        EXPECT_FALSE(window.chkIncludePage(page)->Enabled()) << page;
    EXPECT_FALSE(window.chkIncludePage(11)->Checked());
    EXPECT_TRUE(window.chkIncludePage(12)->Checked());
    window.cmbFormType()->setCurrentIndex(1);
    for (int page = 11; page <= 13; ++page)
        EXPECT_TRUE(window.chkIncludePage(page)->Enabled()) << page;
    EXPECT_FALSE(window.chkIncludePage(11)->Checked());
}

TEST_F(FormSetupTest, ChangingTheFormTypeKeepsEverySectionAndList) {
    Claim().AddCounsel()->SetName("Mr Green");
    Claim().AddFeeEarnerGroup()->SetReference("PTN");
    Claim().AddScheduleOfTimeItem()->SetdDate("01/02/2026");
    // The expected XML is the claim's own with only the first formtype tag changed from Claim1 to
    // Claim1A, so any lost section or list item would show as a difference.
    std::string expected = Claim().XMLOutput();
    const std::string from = "<formtype>Claim1</formtype>";
    ASSERT_NE(expected.find(from), std::string::npos);
    expected.replace(expected.find(from), from.size(), "<formtype>Claim1A</formtype>");
    frmFormSetup window;
    window.cmbFormType()->setCurrentIndex(1);
    window.cmdClose()->click();
    EXPECT_EQ(Claim().XMLOutput(), expected);
}

// Page 1 is disabled here, and a stored false shows unticked and is written back as false.
TEST_F(FormSetupTest, PageOneCannotBeSwitchedHereAndAStoredFalseIsWrittenBack) {
    Claim().SetIncludePage1(false);
    frmFormSetup window;
    EXPECT_FALSE(window.chkIncludePage(1)->Checked());
    EXPECT_FALSE(window.chkIncludePage(1)->Enabled());
    window.cmdClose()->click();
    EXPECT_FALSE(Claim().IncludePage1());
}

// Neither the close box nor Escape writes anything, although the form type, VAT and notes were all
// changed.
TEST_F(FormSetupTest, ClosingTheWindowAnyOtherWayLeavesTheClaimAsItWas) {
    const std::string before = Claim().XMLOutput();
    frmFormSetup window;
    window.show();
    window.cmbFormType()->setCurrentIndex(1);
    window.chkVAT()->SetChecked(false);
    Child<oAllPurposeBox>(window, "txtNotes")->SetText("Not kept");
    window.close();
    EXPECT_FALSE(window.isVisible());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(Claim().XMLOutput(), before);
}

TEST_F(FormSetupTest, AFormTypeTheListDoesNotOfferIsKeptUnlessTheUserPicksOne) {
    // A stored form type outside the list leaves the combo with no current item and shows the
    // stored text as its placeholder.
    for (const char* stored : {"Claim2", ""}) {
        SCOPED_TRACE(stored);
        Claim().SetFormType(stored);
        {
            frmFormSetup window;
            EXPECT_EQ(window.cmbFormType()->currentIndex(), -1);
            EXPECT_EQ(window.cmbFormType()->placeholderText(), stored);
            EXPECT_EQ(window.cmbFormType()->count(), 2);
            // Not "Claim1", so all thirteen pages may be chosen.
            EXPECT_TRUE(window.chkIncludePage(13)->Enabled());
            window.chkVAT()->SetChecked(false);
            // Closing without a pick keeps the stored type, while every other setting is written.
            window.cmdClose()->click();
            EXPECT_EQ(Claim().FormType(), stored);
            EXPECT_FALSE(Claim().VAT()) << "the other settings are written as usual";
        }
        frmFormSetup window;
        // Picking an entry replaces the stored type.
        window.cmbFormType()->setCurrentIndex(1);
        window.cmdClose()->click();
        EXPECT_EQ(Claim().FormType(), "Claim1A");
    }
}

// With "twenty" in the rate box, Close is refused and the claim keeps 20.00; once the box holds 5,
// the window closes and stores 5.00.
TEST_F(FormSetupTest, CloseIsRefusedWhileTheVATRateIsNoNumber) {
    frmFormSetup window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLineEdit* rate = window.txtVATRate()->TextBox();
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, "twenty");
    window.cmdClose()->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Claim().VATRate(), "20.00");
    rate->selectAll();
    QTest::keyClicks(rate, "5");
    window.cmdClose()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Claim().VATRate(), "5.00");
}

TEST_F(FormSetupTest, TheStageNumberBoxShowsAStageNumberWhole) {
    frmFormSetup window;
    window.show();
    // Editor gives the inner edit widget, whose width decides how much of the text shows.
    QWidget* edit = Child<oAllPurposeBox>(window, QStringLiteral("txtStageNumber"))->Editor();
    // Room for the text and the edit's margins either side.
    EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(QStringLiteral("Stage 12")) + 8);
}

} // namespace
} // namespace qx3
