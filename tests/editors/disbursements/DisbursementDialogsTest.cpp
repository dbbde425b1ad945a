/*
 * Drives the disbursement, expert invoice and joint instruction edit dialogs against the fixture's
 * claim. Fields are filled with SetField and buttons are clicked as a user would. Results are read
 * back from the dialog's boxes or the claim's collections. Message boxes take answers queued on
 * the fixture's box beforehand, and their titles and messages are checked from box.shown. The
 * tests cover VAT calculation, required fields, refusal of bad amounts and dates, the counsel
 * picker, and Cancel leaving the claim unchanged.
 */
#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "../lists/ListEditorsFixture.h"
#include "DisbursementDialogs.h"
#include "oCounselBox.h"
#include "oCustomButton.h"

namespace qx3 {
namespace {

using test::ListEditorsTest;

class DisbursementDialogsTest : public ListEditorsTest {};

// VAT at the claim's rate, shown with two decimals. It is what the supplier charged the firm, so
// the claim's VAT switch, here off, plays no part.
TEST_F(DisbursementDialogsTest, CalculateWorksTheVATFromTheAmountAtTheClaimsRate) {
    struct Case {
        const char* amount;
        const char* rate;
        const char* vat;
    };
    // Worked rates: 10.10 at 17.50% is 1.7675, shown as 1.77; 12.34 at 17.5% is 2.1595, shown as
    // 2.16. A rate of "abc" gives 0.00, the same as a zero rate.
    const Case cases[] = {
        {"10.10", "17.50", "1.77"}, {"100.00", "20", "20.00"}, {"0.00", "17.50", "0.00"},
        {"250.00", "0", "0.00"},    {"80.00", "abc", "0.00"},  {"12.34", "17.5", "2.16"},
    };
    // Both dialogs run the same cases and differ only in the names of their amount and VAT boxes.
    for (const bool expert : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(expert ? "expert invoice " : "disbursement ") + c.amount +
                         " at " + c.rate);
            // The rate is set before the dialog opens. The claim's VAT switch is turned off to
            // show that it does not block the calculation.
            Claim().SetVATRate(c.rate);
            Claim().SetVAT(false);
            // The dialog is held through the base class so one loop body serves both kinds.
            std::unique_ptr<ItemDialogBase> dialog;
            const char* amountBox = expert ? "txtNetAmount" : "txtAmount";
            const char* vatBox = expert ? "txtVATAmount" : "txtVAT";
            if (expert)
                dialog = std::make_unique<frmExpertInvoiceEdit>();
            else
                dialog = std::make_unique<frmDisbursementEdit>();
            SetField(*dialog, amountBox, QString::fromLatin1(c.amount));
            dialog->findChild<oCustomButton*>(QStringLiteral("cmdCalculate"))->click();
            EXPECT_EQ(FieldValue(*dialog, vatBox), c.vat);
            // An amount its box refuses is never calculated from: the VAT stays.
            SetField(*dialog, amountBox, QStringLiteral("abc"));
            dialog->findChild<oCustomButton*>(QStringLiteral("cmdCalculate"))->click();
            EXPECT_EQ(FieldValue(*dialog, vatBox), c.vat);
        }
    }
}

// Each required field is left empty on its own while the others are filled. Every such Save must
// show the message, keep the dialog open and add nothing. Only when all are filled does Save close
// the dialog and add exactly one item.
TEST_F(DisbursementDialogsTest, RequiredFieldsAreAskedForInOrderAndNothingIsAddedWithoutThem) {
    struct Case {
        std::function<std::unique_ptr<ItemDialogBase>()> open;
        std::vector<const char*> required;
        // Counts the claim collection that this dialog's Save adds to.
        std::function<int(clsQX3Form&)> count;
    };
    const Case cases[] = {
        {[] { return std::make_unique<frmDisbursementEdit>(); },
         {"txtDescription"},
         [](clsQX3Form& c) { return c.DisbursementsCollection()->Count(); }},
        {[] { return std::make_unique<frmExpertInvoiceEdit>(); },
         {"txtExpertGroup", "txtExpertType"},
         [](clsQX3Form& c) { return c.ExpertInvoicesCollection()->Count(); }},
        {[] { return std::make_unique<frmJointInstructionEdit>(); },
         {"txtExpertType"},
         [](clsQX3Form& c) { return c.JointInstructionsCollection()->Count(); }},
    };
    for (const Case& c : cases) {
        // Each required field left empty in turn, the others filled: refused.
        for (std::size_t empty = 0; empty < c.required.size(); ++empty) {
            // A fresh dialog each round, so no earlier refused attempt carries over.
            auto dialog = c.open();
            SCOPED_TRACE(dialog->objectName().toStdString() + " without " + c.required[empty]);
            dialog->show();
            for (std::size_t i = 0; i < c.required.size(); ++i)
                SetField(*dialog, c.required[i], i == empty ? QString() : QStringLiteral("X"));
            // Queues the OK that closes the required-fields message so the click can return.
            box.Answer(mrOK);
            dialog->cmdSave()->click();
            // The asserts check that a message was shown before back() is read, since back() on an
            // empty list is undefined.
            ASSERT_FALSE(box.shown.empty());
            EXPECT_EQ(box.shown.back().Message, "Please complete all fields marked with a *");
            EXPECT_EQ(box.shown.back().Title, "Required Fields");
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(c.count(Claim()), 0);
        }
        auto dialog = c.open();
        dialog->show();
        for (const char* name : c.required)
            SetField(*dialog, name, QStringLiteral("X"));
        dialog->cmdSave()->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(c.count(Claim()), 1);
    }
}

// An amount or date box holding what is not an amount or date: Save refuses, nothing is added.
TEST_F(DisbursementDialogsTest, SaveRefusesAnInvalidAmountOrDate) {
    // The description is filled each time, so the one bad box is the only reason Save can refuse.
    for (const char* bad : {"txtAmount", "txtVAT", "txtDateOfWork"}) {
        SCOPED_TRACE(bad);
        frmDisbursementEdit dialog;
        dialog.show();
        SetField(dialog, "txtDescription", QStringLiteral("Court fee"));
        SetField(dialog, bad, QStringLiteral("12x"));
        dialog.cmdSave()->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Claim().DisbursementsCollection()->Count(), 0);
    }
    frmDisbursementEdit dialog;
    dialog.show();
    SetField(dialog, "txtDescription", QStringLiteral("Court fee"));
    SetField(dialog, "txtDateOfWork", QStringLiteral("5/3/11"));
    dialog.cmdSave()->click();
    ASSERT_EQ(Claim().DisbursementsCollection()->Count(), 1);
    // A date typed as "5/3/11" is stored with the day and month padded to two digits.
    EXPECT_EQ(Claim().Disbursement(1)->DateOfWork(), "05/03/11");
    // Amounts never touched are stored as the boxes start.
    EXPECT_EQ(Claim().Disbursement(1)->Amount(), "0.00");
    EXPECT_EQ(Claim().Disbursement(1)->VAT(), "0.00");
}

TEST_F(DisbursementDialogsTest, TheCounselPickerIsStoredAndShownAsTickThenChoice) {
    AddCounsel("Mr Green");
    // There are two counsel, so the stored choice is checked against the second, not simply the
    // first.
    auto brown = AddCounsel("Miss Brown");
    auto fee = Claim().AddDisbursement();
    fee->SetDescription("Brief fee");
    fee->SetCounsel(true);
    fee->SetCounselUniqueID(brown->UniqueID());
    {
        frmDisbursementEdit dialog;
        dialog.Initialise(fee);
        EXPECT_TRUE(dialog.Counsel()->Counsel());
        EXPECT_EQ(dialog.Counsel()->CounselUniqueID(), brown->UniqueID());
        // Unticked before Save: not a counsel's fee, and no counsel named.
        dialog.Counsel()->SetCounsel(false);
        dialog.show();
        dialog.cmdSave()->click();
    }
    EXPECT_FALSE(fee->Counsel());
    EXPECT_EQ(fee->CounselUniqueID(), "");
}

TEST_F(DisbursementDialogsTest, CancelLeavesTheItemAsItWas) {
    auto invoice = Claim().AddExpertInvoice();
    invoice->SetExpertGroup("Medical");
    // The whole claim's XML is taken as the snapshot, so any change made by the dialog, the
    // calculation included, would show.
    const std::string before = Claim().XMLOutput();
    frmExpertInvoiceEdit dialog;
    dialog.Initialise(invoice);
    dialog.show();
    SetField(dialog, "txtExpertGroup", QStringLiteral("Legal"));
    SetField(dialog, "txtNetAmount", QStringLiteral("100"));
    dialog.Calculate();
    dialog.cmdCancel()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Claim().XMLOutput(), before);
}

} // namespace
} // namespace qx3
