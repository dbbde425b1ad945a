// The windows as a screen at 100%, 125%, 150% and 200% shows them: every tick box, text box,
// frame, button and grid shows all four edges of its border.
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "../feeearners/FeeEarnersFixture.h"
#include "BorderEdges.h"
#include "DisbursementDialogs.h"
#include "SectionEditor.h"
#include "SectionEditors.h"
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

namespace qx3::test {
namespace {

// A named way to build one window from the fixture's claim.
struct Window {
    QString name;
    std::function<std::unique_ptr<QWidget>(clsQX3Form&)> open;
};

// For windows that take nothing from the claim.
template <class W> std::unique_ptr<QWidget> Open(clsQX3Form&) {
    return std::make_unique<W>();
}

// An item dialog initialised with no item.
template <class D> std::unique_ptr<QWidget> OpenNew(clsQX3Form&) {
    auto dialog = std::make_unique<D>();
    dialog->Initialise(nullptr);
    return dialog;
}

// A dialog showing the claim's first item of its kind.
template <class D, auto Item> std::unique_ptr<QWidget> OpenFirst(clsQX3Form& claim) {
    auto dialog = std::make_unique<D>();
    dialog->Initialise((claim.*Item)(1));
    return dialog;
}

// The page is chosen before the window is shown.
std::unique_ptr<QWidget> OpenPreferencesAt(int page) {
    auto window = std::make_unique<frmPreferences>();
    window->PreferencesSwitcher()->SwitchTo(page);
    return window;
}

std::vector<Window> Windows() {
    std::vector<Window> windows;
    // Every section editor spec gives a window, built and initialised from its spec, ahead of the
    // fixed list below.
    for (const SectionEditorSpec* spec : SectionEditorSpecs()) {
        windows.push_back({spec->name, [spec](clsQX3Form&) {
                               auto editor = std::make_unique<SectionEditor>(*spec);
                               editor->Initialise();
                               return std::unique_ptr<QWidget>(std::move(editor));
                           }});
    }
    const std::vector<Window> others = {
        {"frmFormSetup Claim1A",
         [](clsQX3Form& claim) {
             // The form type is set before the setup window is built, so the window is made for
             // Claim1A.
             claim.SetFormType("Claim1A");
             return Open<frmFormSetup>(claim);
         }},
        {"frmFormSetup Claim1", Open<frmFormSetup>},
        {"frmScheduleOfTimeItemEdit",
         OpenFirst<frmScheduleOfTimeItemEdit, &clsQX3Form::ScheduleOfTimeItem>},
        {"frmFeeEarnerGroupEdit", OpenFirst<frmFeeEarnerGroupEdit, &clsQX3Form::FeeEarnerGroup>},
        {"frmFeeEarnerEdit", OpenFirst<frmFeeEarnerEdit, &clsQX3Form::FeeEarner>},
        {"frmCorrespondences",
         [](clsQX3Form& claim) {
             auto dialog = std::make_unique<frmCorrespondences>();
             // The correspondences dialog is opened for the first fee earner, with 0 as its second
             // argument.
             dialog->Initialise(claim.FeeEarner(1), 0);
             return std::unique_ptr<QWidget>(std::move(dialog));
         }},
        {"frmEnhancementEdit", OpenFirst<frmEnhancementEdit, &clsQX3Form::Enhancement>},
        {"frmJointInstructionEdit", OpenNew<frmJointInstructionEdit>},
        {"frmPreferencesRateSetEdit", OpenNew<frmPreferencesRateSetEdit>},
        {"frmReplacementEdit", OpenNew<frmReplacementEdit>},
        {"frmCounselEdit", OpenNew<frmCounselEdit>},
        {"frmDisbursementEdit", OpenNew<frmDisbursementEdit>},
        {"frmExpertInvoiceEdit", OpenNew<frmExpertInvoiceEdit>},
        {"frmFASItemEdit", OpenNew<frmFASItemEdit>},
        {"frmFeeEarnerGroups", Open<frmFeeEarnerGroups>},
        {"frmCounsel", Open<frmCounsel>},
        {"frmScheduleOfTime", Open<frmScheduleOfTime>},
        {"frmFamilyAdvocacyScheme", Open<frmFamilyAdvocacyScheme>},
        {"frmDisbursements", Open<frmDisbursements>},
        {"frmEnhancements", Open<frmEnhancements>},
        {"frmCommunications", Open<frmCommunications>},
        {"frmPreferences general",
         [](clsQX3Form&) { return OpenPreferencesAt(frmPreferences::pgGeneral); }},
        {"frmPreferences replacements",
         [](clsQX3Form&) { return OpenPreferencesAt(frmPreferences::pgReplacements); }},
        {"frmPreferences rate sets",
         [](clsQX3Form&) { return OpenPreferencesAt(frmPreferences::pgRateSets); }},
    };
    windows.insert(windows.end(), others.begin(), others.end());
    return windows;
}

class BordersAtScaleTest : public FeeEarnersTest {
protected:
    // One group, fee earner, schedule item, counsel and enhancement each, so every OpenFirst
    // window finds item 1. The rate set and replacement fill the preferences lists.
    void SetUp() override {
        auto group = AddGroup("PT", "Partner");
        AddFeeEarner("PT1", *group);
        auto item = Claim().AddScheduleOfTimeItem();
        // FeeEarner(1) is PT1, the only fee earner added above.
        item->SetFeeEarnerUniqueID(Claim().FeeEarner(1)->UniqueID());
        item->SetdDate("01/02/11");
        item->SetCode("DOT");
        item->SetTTime("01:00");
        AddCounsel("Mr Green");
        AddEnhancement("Urgency");
        AddRateSet("Legal aid", "100.00");
        const auto replacement = Preferences()->AddReplacement();
        replacement->SetInputText("pt");
        replacement->SetOutputText("Partner");
    }
};

TEST_F(BordersAtScaleTest, EveryBorderOfEveryWindowIsWholeAtEachScale) {
    for (const Window& w : Windows()) {
        SCOPED_TRACE(w.name.toStdString());
        const std::unique_ptr<QWidget> window = w.open(Claim());
        // Borders are only measured once the window is exposed and its accordions have been
        // opened.
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(OpenAccordions(*window));
        // More than two borders must be found, so a scan that finds almost nothing cannot pass.
        EXPECT_GT(BordersIn(*window).size(), 2u);
        // The broken borders found at each scale are joined into one string, so a failure lists
        // every one of them, and a pass needs an empty string.
        for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
            EXPECT_EQ(BrokenBorders(*window, scale).join(QStringLiteral("; ")).toStdString(), "")
                << "at " << scale;
        window->hide();
    }
}

} // namespace
} // namespace qx3::test
