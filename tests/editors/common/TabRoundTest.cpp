// Every window of the claim and the preferences: the focus starts on the first stop of the
// window's order, Tab goes round the whole order and back to the first, and Shift+Tab goes round
// the other way. Disabled controls and closed pages are passed by.
#include <QApplication>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "../feeearners/FeeEarnersFixture.h"
#include "DisbursementDialogs.h"
#include "SectionEditor.h"
#include "SectionEditors.h"
#include "TabRound.h"
#include "frmCommunications.h"
#include "frmCorrespondences.h"
#include "frmCounsel.h"
#include "frmCounselEdit.h"
#include "frmDisbursements.h"
#include "frmEnhancementEdit.h"
#include "frmEnhancements.h"
#include "frmFamilyAdvocacyScheme.h"
#include "frmFeeEarnerEdit.h"
#include "frmFeeEarnerGroupEdit.h"
#include "frmFeeEarnerGroups.h"
#include "frmFormSetup.h"
#include "frmPreferences.h"
#include "frmPreferencesRateSetEdit.h"
#include "frmReplacementEdit.h"
#include "frmScheduleOfTime.h"
#include "frmScheduleOfTimeItemEdit.h"
#include "oContentSwitcher.h"
#include "oCustomButton.h"
#include "oDateBox.h"
#include "oLeftRightButton.h"

namespace qx3::test {
namespace {

struct WindowOrder {
    QString name;
    std::function<std::unique_ptr<QWidget>(clsQX3Form&)> open;
    // Tab's order; Shift+Tab goes it the other way round.
    QStringList stops;
    // Stops that Tab passes by: it enters their control past them (a date box's tick box, as Tab
    // lands in the date), and goes from each to the stop after it.
    QStringList passedByTab = {};
};

template <class W> std::unique_ptr<QWidget> Open() {
    return std::make_unique<W>();
}

template <class D> std::unique_ptr<QWidget> OpenNew() {
    auto dialog = std::make_unique<D>();
    dialog->Initialise(nullptr);
    return dialog;
}

template <class D, class Item> std::unique_ptr<QWidget> OpenWith(std::shared_ptr<Item> item) {
    auto dialog = std::make_unique<D>();
    dialog->Initialise(std::move(item));
    return dialog;
}

// A window of the accordion opened at a page.
template <class W> std::function<std::unique_ptr<QWidget>(clsQX3Form&)> AtPage(int page) {
    return [page](clsQX3Form&) {
        auto window = std::make_unique<W>();
        window->template findChild<oContentSwitcher*>()->SwitchTo(page);
        return std::unique_ptr<QWidget>(std::move(window));
    };
}

// A section editor: its fields in the order of its table (those named last moved after the
// others), then Save, the switcher's enabled halves and Cancel; Nature of Proceedings puts
// Cancel before the switcher.
WindowOrder SectionEditorOrder(const SectionEditorSpec& spec, const QStringList& fieldsLast = {}) {
    WindowOrder order{spec.name,
                      [&spec](clsQX3Form&) {
                          auto editor = std::make_unique<SectionEditor>(spec);
                          editor->Initialise();
                          return std::unique_ptr<QWidget>(std::move(editor));
                      },
                      {}};
    for (const SectionField& field : spec.fields) {
        if (!fieldsLast.contains(field.control))
            order.stops << field.control;
    }
    order.stops << fieldsLast << QStringLiteral("cmdSave");
    SectionEditor probe(spec);
    auto* switcher = probe.findChild<oLeftRightButton*>(QStringLiteral("oFormSwitcher"));
    QStringList halves;
    for (oCustomButton* half : {switcher->LeftButton(), switcher->RightButton()}) {
        if (half->isEnabled())
            halves << half->objectName();
    }
    if (spec.name == QStringLiteral("frmNatureOfProceedings"))
        order.stops << QStringLiteral("cmdCancel") << halves;
    else
        order.stops << halves << QStringLiteral("cmdCancel");
    return order;
}

std::vector<WindowOrder> Windows() {
    std::vector<WindowOrder> windows;
    for (const SectionEditorSpec* spec : SectionEditorSpecs()) {
        windows.push_back(SectionEditorOrder(*spec, spec == &ActualCostsIncurredEditor()
                                                        ? QStringList{"txtFixedFee"}
                                                        : QStringList{}));
    }
    const std::vector<WindowOrder> others = {
        // A "Claim1A" claim, whose page 13 can be included: its box comes after Close.
        {"frmFormSetup",
         [](clsQX3Form& claim) {
             claim.SetFormType("Claim1A");
             return Open<frmFormSetup>();
         },
         {"cmbFormType",
          "chkVAT",
          "txtVATRate",
          "chkIncludePanelMembershipContSheet",
          "chkCostsAssessedByLSC",
          "chkCostsAssessedByCourt",
          "chkExceptionalCaseFunding",
          "chkMentalHealth",
          "chkVHCC",
          "txtStageNumber",
          "txtTypeOfCase",
          "chkIncludePage2",
          "chkIncludePage3",
          "chkIncludePage4",
          "chkIncludePage5",
          "chkIncludePage6",
          "chkIncludePage7",
          "chkIncludePage8",
          "chkIncludePage9",
          "chkIncludePage10",
          "chkIncludePage11",
          "chkIncludePage12",
          "txtNotes",
          "cmdClose",
          "chkIncludePage13"}},

        // Item dialogs: the fields, then Save and Cancel.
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
        // Calculate straight after the VAT box it fills.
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
        // An advocacy item, so that "Use Hourly Rate" takes the focus too. The date's tick box
        // stands before the date, but Tab and Shift+Tab both enter the date box in the date, so
        // that a date typed at once goes into the date; only Shift+Tab from the date reaches the
        // tick box.
        {"frmScheduleOfTimeItemEdit",
         [](clsQX3Form& claim) {
             return OpenWith<frmScheduleOfTimeItemEdit>(claim.ScheduleOfTimeItem(1));
         },
         {"cmbFeeEarner", "chkShowDate", "txtDate", "cmbCode", "txtDescription", "txtTime",
          "chkAdvocacy", "chkCounsel", "chkTravel", "chkWaiting", "chkUseHourlyRate",
          "oEnhancement", "cmdSave", "cmdCancel"},
         {"chkShowDate"}},
        // No date: the tick box alone.
        {"frmScheduleOfTimeItemEdit no date",
         [](clsQX3Form&) {
             auto dialog = std::make_unique<frmScheduleOfTimeItemEdit>();
             dialog->Initialise(nullptr);
             dialog->txtDate()->SetText(QStringLiteral("31/12/29"));
             return std::unique_ptr<QWidget>(std::move(dialog));
         },
         {"cmbFeeEarner", "chkShowDate", "cmbCode", "txtDescription", "txtTime", "chkAdvocacy",
          "chkCounsel", "chkTravel", "chkWaiting", "oEnhancement", "cmdSave", "cmdCancel"}},
        // An enhanced group: its percentage and communications boxes take the focus; then Load
        // and Edit Rate Sets after Cancel.
        {"frmFeeEarnerGroupEdit enhanced",
         [](clsQX3Form& claim) { return OpenWith<frmFeeEarnerGroupEdit>(claim.FeeEarnerGroup(1)); },
         {"txtReference", "txtName", "chkEnhance", "txtEnhancementRate", "chkEnhanceComms",
          "txtHourly", "txtCalls", "txtLettersIn", "txtLettersOut", "txtAdvocacy", "txtCounsel",
          "txtTravelAndWaiting", "cmdSave", "cmdCancel", "cmdLoad", "cmdEditRateSets"}},
        // A new group: the enhancement boxes are disabled and passed by.
        {"frmFeeEarnerGroupEdit new",
         [](clsQX3Form&) { return OpenNew<frmFeeEarnerGroupEdit>(); },
         {"txtReference", "txtName", "chkEnhance", "txtHourly", "txtCalls", "txtLettersIn",
          "txtLettersOut", "txtAdvocacy", "txtCounsel", "txtTravelAndWaiting", "cmdSave",
          "cmdCancel", "cmdLoad", "cmdEditRateSets"}},
        {"frmFeeEarnerEdit",
         [](clsQX3Form&) { return OpenNew<frmFeeEarnerEdit>(); },
         {"txtReference", "cmbGroup", "cmdSave", "cmdCancel"}},
        {"frmCorrespondences",
         [](clsQX3Form& claim) {
             auto dialog = std::make_unique<frmCorrespondences>();
             dialog->Initialise(claim.FeeEarner(1), 0);
             return std::unique_ptr<QWidget>(std::move(dialog));
         },
         {"txtCalls", "txtLettersIn", "txtLettersOut", "cmdSave", "cmdCancel"}},
        {"frmPreferencesRateSetEdit",
         [](clsQX3Form&) { return OpenNew<frmPreferencesRateSetEdit>(); },
         {"txtName", "txtHourly", "cmdCalculate", "txtCalls", "txtLettersIn", "txtLettersOut",
          "txtAdvocacy", "txtCounsel", "txtTravelAndWaiting", "cmdSave", "cmdCancel"}},
        {"frmReplacementEdit",
         [](clsQX3Form&) { return OpenNew<frmReplacementEdit>(); },
         {"txtInputText", "txtOutputText", "cmdSave", "cmdCancel"}},

        // List windows: each grid, then its Add; then what stands below.
        {"frmCounsel",
         [](clsQX3Form&) { return Open<frmCounsel>(); },
         {"sgCounsel", "cmdAdd", "cmdClose"}},
        {"frmEnhancements",
         [](clsQX3Form&) { return Open<frmEnhancements>(); },
         {"sgEnhancements", "cmdAdd", "cmdClose"}},
        {"frmFeeEarnerGroups",
         [](clsQX3Form&) { return Open<frmFeeEarnerGroups>(); },
         {"sgFeeEarnerGroups", "cmdAddFeeEarnerGroup", "sgFeeEarners", "cmdAddFeeEarner",
          "cmdClose"}},
        {"frmScheduleOfTime",
         [](clsQX3Form&) { return Open<frmScheduleOfTime>(); },
         {"sgScheduleOfTime", "cmdAdd", "chkExcludeNonAdvocacy", "btnLeft", "btnRight",
          "cmdDisbursements", "cmdCommunications", "cmdClose"}},
        {"frmCommunications",
         [](clsQX3Form&) { return Open<frmCommunications>(); },
         {"sgCommunications", "oCallsEnhancement", "oLettersInEnhancement",
          "oLettersOutEnhancement", "btnLeft", "btnRight", "cmdScheduleOfTime", "cmdDisbursements",
          "cmdClose"}},
        {"frmFamilyAdvocacyScheme",
         [](clsQX3Form&) { return Open<frmFamilyAdvocacyScheme>(); },
         {"sgFamilyAdvocacyScheme", "cmdAdd", "btnLeft", "btnRight", "cmdClose"}},
        // Only the open page of the accordion takes the focus.
        {"frmDisbursements expert invoices",
         AtPage<frmDisbursements>(1),
         {"sgExpertInvoices", "cmdAddExpertInvoice", "btnLeft", "btnRight", "cmdScheduleOfTime",
          "cmdCommunications", "cmdClose"}},
        {"frmDisbursements experts' standard",
         AtPage<frmDisbursements>(2),
         {"chkExpertsMeetMOJStandardYes", "chkExpertsMeetMOJStandardNo",
          "txtExpertsMeetMOJStandardReasons", "btnLeft", "btnRight", "cmdScheduleOfTime",
          "cmdCommunications", "cmdClose"}},

        // The preferences at each page (automatic backups on, so that Browse takes the focus).
        {"frmPreferences general",
         AtPage<frmPreferences>(frmPreferences::pgGeneral),
         {"txtDefaultVATRate", "chkAutoBackup", "txtAutoBackupPath", "cmdAutoBackupPathBrowse",
          "chkAutoDeleteBackups", "chkAutoRefreshPreview", "chkPlaySound", "chkLog", "cmdClose"}},
        {"frmPreferences replacements",
         AtPage<frmPreferences>(frmPreferences::pgReplacements),
         {"cmdAddReplacement", "sgReplacements", "cmdClose"}},
        {"frmPreferences rate sets",
         AtPage<frmPreferences>(frmPreferences::pgRateSets),
         {"cmdAddRateSet", "sgRateSets", "cmdClose"}},
    };
    windows.insert(windows.end(), others.begin(), others.end());
    return windows;
}

class TabRoundTest : public FeeEarnersTest {
protected:
    void SetUp() override {
        auto g = AddGroup("G1");
        g->SetEnhance(true);
        AddFeeEarner("AB", *g);
        auto item = Claim().AddScheduleOfTimeItem();
        item->SetFeeEarnerUniqueID(Claim().FeeEarner(1)->UniqueID());
        item->SetdDate("01/02/11");
        item->SetCode("DOT");
        item->SetTTime("01:00");
        item->SetAdvocacy(true);
        AddCounsel("Mr Green");
        AddEnhancement("Complexity");
        Preferences()->SetAutoBackup(true);
    }

    // The window opened, shown and active; none when it never became active.
    std::unique_ptr<QWidget> ShownActive(const WindowOrder& w) {
        std::unique_ptr<QWidget> window = w.open(Claim());
        if (!ShowActive(*window))
            return nullptr;
        return window;
    }
};

// The stops one key goes round the window, from the first stop on.
QStringList Cycle(const WindowOrder& w, bool backwards) {
    QStringList round = w.stops;
    if (backwards) {
        std::reverse(round.begin(), round.end());
        std::rotate(round.begin(), round.end() - 1, round.end());
    } else {
        for (const QString& passed : w.passedByTab)
            round.removeAll(passed);
    }
    return round;
}

// The round from one stop back to it.
QStringList RoundFrom(const QStringList& cycle, const QString& stop) {
    const qsizetype at = cycle.indexOf(stop);
    QStringList round = cycle.mid(at) + cycle.mid(0, at);
    round << stop;
    return round;
}

// The focus put on a stop as a click puts it: on the part that takes it.
void Click(QWidget& window, const QString& stop) {
    QWidget* w = window.findChild<QWidget*>(stop);
    ASSERT_NE(w, nullptr) << stop.toStdString();
    if (!w->focusProxy() && w->focusPolicy() == Qt::NoFocus) {
        for (QWidget* part = w->nextInFocusChain(); w->isAncestorOf(part);
             part = part->nextInFocusChain()) {
            if ((part->focusPolicy() & Qt::ClickFocus) && part->isVisible() && part->isEnabled()) {
                w = part;
                break;
            }
        }
    }
    w->setFocus(Qt::MouseFocusReason);
}

TEST_F(TabRoundTest, TabGoesRoundTheWholeOrderBothWays) {
    for (const WindowOrder& w : Windows()) {
        SCOPED_TRACE(w.name.toStdString());
        const std::unique_ptr<QWidget> window = ShownActive(w);
        ASSERT_TRUE(window);
        for (const bool backwards : {false, true}) {
            EXPECT_EQ(TabRound(*window, w.stops, backwards).join(", ").toStdString(),
                      RoundFrom(Cycle(w, backwards), w.stops.front()).join(", ").toStdString());
        }
        window->hide();
    }
}

// However the focus reached a stop (a click, Tab from the stop before, Shift+Tab from the stop
// after), each key then goes round the same whole order from there, each stop once (from a stop
// Tab passes by, after one press): no pair of parts of a control sends the focus back and forth
// between them.
TEST_F(TabRoundTest, FromEveryStopReachedAnyWayTheRoundIsTheSame) {
    enum class Way { Click, Tab, ShiftTab };
    for (const WindowOrder& w : Windows()) {
        SCOPED_TRACE(w.name.toStdString());
        const std::unique_ptr<QWidget> window = ShownActive(w);
        ASSERT_TRUE(window);
        const QStringList forwards = Cycle(w, false);
        const QStringList backwards = Cycle(w, true);
        for (const QString& stop : w.stops) {
            for (const Way way : {Way::Click, Way::Tab, Way::ShiftTab}) {
                if (way == Way::Tab && !forwards.contains(stop))
                    continue; // Tab never reaches it
                for (const bool back : {false, true}) {
                    SCOPED_TRACE(stop.toStdString() +
                                 (way == Way::Click ? " clicked"
                                  : way == Way::Tab ? " by Tab"
                                                    : " by Shift+Tab") +
                                 (back ? ", Shift+Tab round" : ", Tab round"));
                    if (way == Way::Click) {
                        Click(*window, stop);
                    } else {
                        // From the stop before, the key pressed until the focus leaves it (a
                        // stop made of parts takes one press per part).
                        const QStringList& cycle = way == Way::Tab ? forwards : backwards;
                        const QString before =
                            cycle[(cycle.indexOf(stop) + cycle.size() - 1) % cycle.size()];
                        Click(*window, before);
                        for (int part = 0; part < 3 && FocusedStop(*window, w.stops) == before;
                             ++part) {
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                                            way == Way::Tab ? Qt::NoModifier : Qt::ShiftModifier);
                        }
                    }
                    if (FocusedStop(*window, w.stops) != stop) {
                        ADD_FAILURE() << "reached " << FocusedStop(*window, w.stops).toStdString();
                        continue;
                    }
                    const QStringList& cycle = back ? backwards : forwards;
                    QString from = stop;
                    if (!cycle.contains(stop)) {
                        from = w.stops[(w.stops.indexOf(stop) + 1) % w.stops.size()];
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                        ASSERT_EQ(FocusedStop(*window, w.stops), from);
                    }
                    EXPECT_EQ(TabRound(*window, w.stops, back).join(", ").toStdString(),
                              RoundFrom(cycle, from).join(", ").toStdString());
                }
            }
        }
        window->hide();
    }
}

} // namespace
} // namespace qx3::test
