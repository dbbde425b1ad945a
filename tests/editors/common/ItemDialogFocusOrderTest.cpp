// Every item dialog, those of the preferences included: the focus starts in the first field, and
// Tab walks the fields in order, then Save, then Cancel (the fee earner group dialog then goes on
// to its rate set buttons). From the last field Tab and Enter save; they never throw the entry
// away.
#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

#include "../scheduleoftime/ScheduleFixture.h"
#include "DisbursementDialogs.h"
#include "frmCorrespondences.h"
#include "frmCounselEdit.h"
#include "frmEnhancementEdit.h"
#include "frmFamilyAdvocacyScheme.h"
#include "frmFeeEarnerEdit.h"
#include "frmFeeEarnerGroupEdit.h"
#include "frmPreferencesRateSetEdit.h"
#include "frmReplacementEdit.h"
#include "frmScheduleOfTimeItemEdit.h"

namespace qx3 {
namespace {

using test::ScheduleTest;

// One dialog and the stops Tab must reach in it, in order.
struct DialogOrder {
    const char* name;
    std::function<std::unique_ptr<QDialog>(clsQX3Form&)> open;
    // The controls Tab reaches, in order; a control made of parts (a picker) counts once.
    QStringList stops;
};

// A dialog initialised with no item.
template <class D> std::unique_ptr<QDialog> OpenNew() {
    auto dialog = std::make_unique<D>();
    dialog->Initialise(nullptr);
    return dialog;
}

std::vector<DialogOrder> Dialogs() {
    return {
        {"frmCounselEdit",
         [](clsQX3Form&) { return OpenNew<frmCounselEdit>(); },
         {"txtName", "txtAccountNumber", "chkVAT", "cmdSave", "cmdCancel"}},
        {"frmEnhancementEdit",
         [](clsQX3Form&) { return OpenNew<frmEnhancementEdit>(); },
         {"txtName", "txtRate", "cmdSave", "cmdCancel"}},
        {"frmFASItemEdit",
         [](clsQX3Form&) { return OpenNew<frmFASItemEdit>(); },
         {"txtDate", "txtLevelOfCourt", "txtFDR", "txtActualTimeSpent", "txtHearingUnits",
          "txtRateForUnits", "txtBoltOnClaimed", "txtBoltOnDescription", "txtCourtBundlePayment",
          "txtSettlementFee", "txtExceptionalTravel", "txtExceptionalTravelDistance",
          "txtExceptionalTravelReason", "txtVATForFAS", "cmdSave", "cmdCancel"}},
        {"frmDisbursementEdit",
         [](clsQX3Form&) { return OpenNew<frmDisbursementEdit>(); },
         {"txtDescription", "txtAmount", "txtVAT", "cmdCalculate", "oCounsel", "txtDateOfWork",
          "cmdSave", "cmdCancel"}},
        {"frmExpertInvoiceEdit",
         [](clsQX3Form&) { return OpenNew<frmExpertInvoiceEdit>(); },
         {"txtExpertGroup", "txtExpertType", "chkPriorAuthorityObtained",
          "txtPreparationHourlyRate", "txtTotalPrepCost", "txtCourtAttendanceHourlyRate",
          "txtTotalCourtCost", "txtTravelTimeCosts", "txtOtherCosts", "txtNetAmount",
          "txtVATAmount", "cmdCalculate", "cmdSave", "cmdCancel"}},
        {"frmJointInstructionEdit",
         [](clsQX3Form&) { return OpenNew<frmJointInstructionEdit>(); },
         {"txtExpertType", "txtPartyName", "txtSolicitor", "txtCertificateReference",
          "txtPercentApportioned", "cmdSave", "cmdCancel"}},
        // An advocacy item, so that "Use Hourly Rate" takes the focus too.
        {"frmScheduleOfTimeItemEdit",
         [](clsQX3Form& claim) {
             // Item 1 is the advocacy item added in SetUp.
             auto dialog = std::make_unique<frmScheduleOfTimeItemEdit>();
             dialog->Initialise(claim.ScheduleOfTimeItem(1));
             return std::unique_ptr<QDialog>(std::move(dialog));
         },
         {"cmbFeeEarner", "txtDate", "cmbCode", "txtDescription", "txtTime", "chkAdvocacy",
          "chkCounsel", "chkTravel", "chkWaiting", "chkUseHourlyRate", "oEnhancement", "cmdSave",
          "cmdCancel"}},
        // An enhanced group, so that its percentage and communications boxes take the focus.
        {"frmFeeEarnerGroupEdit",
         [](clsQX3Form& claim) {
             auto dialog = std::make_unique<frmFeeEarnerGroupEdit>();
             dialog->Initialise(claim.FeeEarnerGroup(1));
             return std::unique_ptr<QDialog>(std::move(dialog));
         },
         {"txtReference", "txtName", "chkEnhance", "txtEnhancementRate", "chkEnhanceComms",
          "txtHourly", "txtCalls", "txtLettersIn", "txtLettersOut", "txtAdvocacy", "txtCounsel",
          "txtTravelAndWaiting", "cmdSave", "cmdCancel", "cmdLoad", "cmdEditRateSets"}},
        {"frmFeeEarnerEdit",
         [](clsQX3Form&) { return OpenNew<frmFeeEarnerEdit>(); },
         {"txtReference", "cmbGroup", "cmdSave", "cmdCancel"}},
        {"frmCorrespondences",
         [](clsQX3Form& claim) {
             auto dialog = std::make_unique<frmCorrespondences>();
             dialog->Initialise(claim.FeeEarner(1), 0);
             return std::unique_ptr<QDialog>(std::move(dialog));
         },
         {"txtCalls", "txtLettersIn", "txtLettersOut", "cmdSave", "cmdCancel"}},
        {"frmPreferencesRateSetEdit",
         [](clsQX3Form&) { return OpenNew<frmPreferencesRateSetEdit>(); },
         {"txtName", "txtHourly", "cmdCalculate", "txtCalls", "txtLettersIn", "txtLettersOut",
          "txtAdvocacy", "txtCounsel", "txtTravelAndWaiting", "cmdSave", "cmdCancel"}},
        {"frmReplacementEdit",
         [](clsQX3Form&) { return OpenNew<frmReplacementEdit>(); },
         {"txtInputText", "txtOutputText", "cmdSave", "cmdCancel"}},
    };
}

class ItemDialogFocusOrderTest : public ScheduleTest {
protected:
    // The fixture's group is made enhanced, and the item is added with true, which the
    // frmScheduleOfTimeItemEdit entry notes makes it an advocacy item.
    void SetUp() override {
        AddFeeEarner("AB");
        group->SetEnhance(true);
        AddCounsel("Mr Green");
        AddEnhancement("Complexity");
        AddItem("01/02/11", "01:00", true);
    }
};

TEST_F(ItemDialogFocusOrderTest, TabWalksTheFieldsThenSaveThenCancel) {
    for (const DialogOrder& d : Dialogs()) {
        SCOPED_TRACE(d.name);
        const std::unique_ptr<QDialog> dialog = d.open(Claim());
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        // The stop a focused part belongs to.
        const auto stop = [&](QWidget* w) -> QString {
            for (; w && w != dialog.get(); w = w->parentWidget())
                if (d.stops.contains(w->objectName()))
                    return w->objectName();
            return QStringLiteral("<elsewhere>");
        };
        // The first stop is where the focus lands when the dialog opens.
        QStringList visited{stop(QApplication::focusWidget())};
        // Presses are capped at four per stop, so a focus ring that never reaches every stop still
        // ends: four stops allow 16 presses. A press that stays on the same stop is not counted
        // again.
        for (int presses = 0; visited.size() < d.stops.size() && presses < 4 * d.stops.size();
             ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (const QString now = stop(QApplication::focusWidget()); now != visited.back())
                visited << now;
        }
        // The orders are compared as joined strings, so a failure shows the whole order reached
        // next to the whole order expected.
        EXPECT_EQ(visited.join(", ").toStdString(), d.stops.join(", ").toStdString());
        dialog->hide();
    }
}

} // namespace
} // namespace qx3
