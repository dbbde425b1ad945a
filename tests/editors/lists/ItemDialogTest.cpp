/*
 * Checks behaviour common to the item dialogs: required fields refuse Save, Cancel writes nothing,
 * fields load from and save back into their item, and amount boxes holding text that is no number
 * block Save. Kinds() lets the required and cancel tests run over both the counsel and the
 * enhancement dialogs, for a new item and for an existing one. TwoAmounts builds a dialog from a
 * spec of fields, so focus and validation across two amount boxes can be tested on a disbursement.
 */
#include <QApplication>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ListEditorsFixture.h"
#include "ValidatedTextBox.h"
#include "frmCounselEdit.h"
#include "frmEnhancementEdit.h"
#include "oCustomButton.h"

namespace qx3 {
namespace {

using test::ListEditorsTest;

// One dialog kind: how to make it over an existing item (or none), and how many items the
// claim's list holds.
struct DialogKind {
    const char* name;
    // Builds the dialog for the claim's first item when existing is true, and for a new item when
    // it is false.
    std::function<std::unique_ptr<ItemDialogBase>(clsQX3Form&, bool existing)> open;
    // Counts the items in that kind's list, so a test can show that a refused save added nothing.
    std::function<int(clsQX3Form&)> count;
};

std::vector<DialogKind> Kinds() {
    return {
        {"frmCounselEdit",
         [](clsQX3Form& claim, bool existing) {
             auto d = std::make_unique<frmCounselEdit>();
             // The existing item is the first counsel added in SetUp.
             d->Initialise(existing ? claim.Counsel(1) : nullptr);
             return std::unique_ptr<ItemDialogBase>(std::move(d));
         },
         [](clsQX3Form& c) { return c.CounselCollection()->Count(); }},
        {"frmEnhancementEdit",
         [](clsQX3Form& claim, bool existing) {
             auto d = std::make_unique<frmEnhancementEdit>();
             d->Initialise(existing ? claim.Enhancement(1) : nullptr);
             return std::unique_ptr<ItemDialogBase>(std::move(d));
         },
         [](clsQX3Form& c) { return c.EnhancementsCollection()->Count(); }},
    };
}

class ItemDialogTest : public ListEditorsTest {
protected:
    // Each list starts with one item, which the existing cases open and against which the counts
    // of 1 are checked.
    void SetUp() override {
        AddCounsel("Mr Green", "AC9", false);
        AddEnhancement("Complexity", "15.00");
    }
    static void Type(ValidatedTextBox& box, const QString& text) {
        box.TextBox()->setFocus();
        // Selects the existing text first, so the keys replace it rather than adding to it.
        box.TextBox()->selectAll();
        // Typed as key clicks, so the box sees the text the way a user would enter it.
        QTest::keyClicks(box.TextBox(), text);
    }
};

TEST_F(ItemDialogTest, RequiredFieldsRefuseSaveAndAddOrWriteNothing) {
    for (const DialogKind& kind : Kinds()) {
        for (bool existing : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (existing ? " existing" : " new"));
            auto dialog = kind.open(Claim(), existing);
            SetField(*dialog, "txtName", "");
            const std::string before = Claim().XMLOutput();
            box.Answer(mrOK);
            dialog->cmdSave()->click();

            ASSERT_FALSE(box.shown.empty());
            EXPECT_EQ(box.shown.back().Message, "Please complete all fields marked with a *");
            EXPECT_EQ(box.shown.back().Title, "Required Fields");
            EXPECT_EQ(box.shown.back().Buttons, mbOK);
            EXPECT_EQ(box.shown.back().Icon, miNotice);
            EXPECT_FALSE(dialog->Saved());
            // Holds for both new and existing dialogs: a refused new item is not added, and the
            // item from SetUp stays the only one.
            EXPECT_EQ(kind.count(Claim()), 1);
            EXPECT_EQ(Claim().XMLOutput(), before);
        }
    }
}

TEST_F(ItemDialogTest, CancelAfterTypingLeavesTheClaimUnchanged) {
    for (const DialogKind& kind : Kinds()) {
        for (bool existing : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (existing ? " existing" : " new"));
            const std::string before = Claim().XMLOutput();
            auto dialog = kind.open(Claim(), existing);
            SetField(*dialog, "txtName", "Typed");
            // Only the dialogs that have these fields get them filled, so the loop works for both
            // kinds.
            if (dialog->Field("txtRate"))
                SetField(*dialog, "txtRate", "99");
            if (dialog->Field("chkVAT"))
                SetField(*dialog, "chkVAT", "True");
            dialog->cmdCancel()->click();
            EXPECT_EQ(dialog->result(), QDialog::Rejected);
            EXPECT_EQ(Claim().XMLOutput(), before);
        }
    }
    // Cancel never asks for confirmation, so no message was shown in any case.
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(ItemDialogTest, EveryFieldLoadsFromTheItemAndSavesBackInto) {
    {
        frmCounselEdit dialog;
        dialog.Initialise(Claim().Counsel(1));
        EXPECT_EQ(FieldValue(dialog, "txtName"), "Mr Green");
        EXPECT_EQ(FieldValue(dialog, "txtAccountNumber"), "AC9");
        EXPECT_EQ(FieldValue(dialog, "chkVAT"), "False");
        SetField(dialog, "txtName", "Ms Grey");
        SetField(dialog, "txtAccountNumber", "AC10");
        SetField(dialog, "chkVAT", "True");
        dialog.cmdSave()->click();
        EXPECT_TRUE(dialog.Saved());
        const auto c = Claim().Counsel(1);
        EXPECT_EQ(c->Name(), "Ms Grey");
        EXPECT_EQ(c->AccountNumber(), "AC10");
        EXPECT_TRUE(c->VAT());
        // Saving an existing item keeps its unique id.
        EXPECT_EQ(c->UniqueID(), "ID1");
    }
    {
        frmEnhancementEdit dialog;
        dialog.Initialise(Claim().Enhancement(1));
        EXPECT_EQ(FieldValue(dialog, "txtName"), "Complexity");
        EXPECT_EQ(FieldValue(dialog, "txtRate"), "15.00");
        SetField(dialog, "txtName", "Urgency");
        SetField(dialog, "txtRate", "17.5");
        dialog.cmdSave()->click();
        const auto e = Claim().Enhancement(1);
        EXPECT_EQ(e->Name(), "Urgency");
        // "17.5" is stored formatted to two decimals.
        EXPECT_EQ(e->Rate(), "17.50");
    }
    {
        // A new enhancement keeps the designed rate and gets the next unique id.
        frmEnhancementEdit dialog;
        dialog.Initialise(nullptr);
        EXPECT_EQ(FieldValue(dialog, "txtName"), "");
        EXPECT_EQ(FieldValue(dialog, "txtRate"), "0.00");
        SetField(dialog, "txtName", "Distance");
        dialog.cmdSave()->click();
        ASSERT_EQ(Claim().EnhancementsCollection()->Count(), 2);
        const auto e = Claim().Enhancement(2);
        EXPECT_EQ(e->Name(), "Distance");
        EXPECT_EQ(e->Rate(), "0.00");
        EXPECT_EQ(e->OrderID(), 2);
        // ID3 and not ID2: the counsel and the first enhancement from SetUp already hold ID1 and
        // ID2, so the ids count across the claim's lists rather than per list.
        EXPECT_EQ(e->UniqueID(), "ID3");
    }
}

// Two priced boxes, to show which one takes the focus.
ItemDialogSpec<clsQX3Disbursement> TwoAmounts() {
    using T = clsQX3Disbursement;
    ItemDialogSpec<T> spec;
    spec.layout.name = QStringLiteral("frmAmountsUnderTest");
    spec.layout.kind = QStringLiteral("Disbursement");
    // One required text field and two amount fields, in the order the focus rule is tested
    // against.
    spec.fields = {
        ItemField<T>::Text(QStringLiteral("txtDescription"), QStringLiteral("Description:*"), true,
                           &T::Description, &T::SetDescription),
        ItemField<T>::Amount(QStringLiteral("txtAmount"), QStringLiteral("Amount:"), &T::Amount,
                             &T::SetAmount),
        ItemField<T>::Amount(QStringLiteral("txtVAT"), QStringLiteral("VAT:"), &T::VAT, &T::SetVAT),
    };
    // Called when a new disbursement is saved, to add it to the claim.
    spec.add = [](clsQX3Form& claim) { return claim.AddDisbursement(); };
    return spec;
}

TEST_F(ItemDialogTest, SaveIsRefusedWhileAPricedBoxHoldsTextThatIsNoNumber) {
    struct Case {
        const char* amount;
        const char* vat;
        const char* focused; // the box that must hold the focus
    };
    const Case cases[] = {
        {"abc", "1", "txtAmount"}, {"12", "x", "txtVAT"}, {"?", "?", "txtAmount"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.vat);
        for (bool existing : {false, true}) {
            // The first existing run adds one disbursement, and the later runs reuse it.
            if (existing && Claim().DisbursementsCollection()->Count() == 0)
                Claim().AddDisbursement()->SetDescription("Fare");
            ItemDialogOf<clsQX3Disbursement> dialog(TwoAmounts());
            dialog.Initialise(existing ? Claim().Disbursement(1) : nullptr);
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            SetField(dialog, "txtDescription", "Train fare");
            auto* amount = qobject_cast<ValidatedTextBox*>(dialog.Field("txtAmount"));
            auto* vat = qobject_cast<ValidatedTextBox*>(dialog.Field("txtVAT"));
            Type(*amount, QString::fromLatin1(c.amount));
            Type(*vat, QString::fromLatin1(c.vat));
            const std::string before = Claim().XMLOutput();

            dialog.cmdSave()->click();

            EXPECT_FALSE(dialog.Saved());
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(Claim().XMLOutput(), before);
            auto* focused = qobject_cast<ValidatedTextBox*>(dialog.Field(c.focused));
            EXPECT_TRUE(focused->TextBox()->hasFocus());
            // The box holding the focus is also marked as invalid.
            EXPECT_TRUE(focused->ShownInvalid());
            dialog.close();
        }
    }
    // Invalid amounts are flagged in the boxes themselves, never by a message.
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(ItemDialogTest, SaveWritesOnceThePricedBoxesHoldNumbers) {
    ItemDialogOf<clsQX3Disbursement> dialog(TwoAmounts());
    dialog.Initialise(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    SetField(dialog, "txtDescription", "Train fare");
    auto* amount = qobject_cast<ValidatedTextBox*>(dialog.Field("txtAmount"));
    Type(*amount, QStringLiteral("abc"));
    dialog.cmdSave()->click();
    ASSERT_EQ(Claim().DisbursementsCollection()->Count(), 0);

    // The currency sign is accepted, and "12.5" is stored as "12.50".
    Type(*amount, QStringLiteral("£12.5"));
    dialog.cmdSave()->click();
    EXPECT_TRUE(dialog.Saved());
    ASSERT_EQ(Claim().DisbursementsCollection()->Count(), 1);
    EXPECT_EQ(Claim().Disbursement(1)->Amount(), "12.50");
    // The VAT box was never typed into, so it saves its starting 0.00.
    EXPECT_EQ(Claim().Disbursement(1)->VAT(), "0.00");
}

} // namespace
} // namespace qx3
