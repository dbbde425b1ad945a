// The Yes/No pairs and the independent tick boxes of the section editors, and the outcome lists.
#include <QCheckBox>

#include <set>

#include "SectionEditorFixture.h"
#include "mdOutcomesCollections.h"

namespace qx3::test {
namespace {

// One Yes/No pair of tick boxes: the getter of the editor that shows it, the section element that
// holds its values in the claim XML, and the names of its two controls.
struct Pair {
    const SectionEditorSpec& (*editor)();
    const char* section;
    const char* yes; // the control; its element is its name without "chk", in lower case
    const char* no;
};

// Each entry runs once through the YesNoPair tests; IndependentTicks also reads this table to skip
// these controls, so a pair that exists in an editor but is missing here would be tested there as
// two independent boxes.
const Pair kPairs[] = {
    {PreviousAdviceEditor, "previousadvice", "chkLegalHelpYes", "chkLegalHelpNo"},
    {PreviousAdviceEditor, "previousadvice", "chkInclusiveOfAllSolicitorsYes",
     "chkInclusiveOfAllSolicitorsNo"},
    {PreviousAdviceEditor, "previousadvice", "chkFurtherClaimsYes", "chkFurtherClaimsNo"},
    {OutcomeOfCaseEditor, "outcomeofcase", "chkWastedCostsOrderYes", "chkWastedCostsOrderNo"},
    {CounselOutstandingClaimsEditor, "counseloutstandingclaims", "chkOutstandingClaimsYes",
     "chkOutstandingClaimsNo"},
    {DetailsOfCostsAwardedEditor, "detailsofcostsawarded", "chkLegalHelpInPreCertificateCostsYes",
     "chkLegalHelpInPreCertificateCostsNo"},
    {DetailsOfCostsAwardedEditor, "detailsofcostsawarded", "chkLeaveYes", "chkLeaveNo"},
    {DetailsOfCostsAwardedEditor, "detailsofcostsawarded", "chkDeterminationYes",
     "chkDeterminationNo"},
    {DetailsOfCostsAwardedEditor, "detailsofcostsawarded", "chkOfferByDebtorYes",
     "chkOfferByDebtorNo"},
    {NatureOfProceedingsEditor, "natureofproceedings", "chkOtherProvidersYes",
     "chkOtherProvidersNo"},
    {NatureOfProceedingsEditor, "natureofproceedings", "chkChangeOfSolicitorHalfFeeYes",
     "chkChangeOfSolicitorHalfFeeNo"},
};

// Drops the first three characters and lowercases the rest, so "chkLeaveYes" gives "leaveyes", the
// element the value is stored under.
std::string Element(const char* control) {
    return QString(control).mid(3).toLower().toStdString();
}

// A click of the user's on the tick box.
void Click(oCheckBox* box) {
    // Clicking the inner box, rather than setting its state, makes the editor react as it would to
    // the user.
    box->TickBox()->click();
}

class YesNoPair : public SectionEditorTest, public ::testing::WithParamInterface<Pair> {};

// The steps keep the pair's rule apart from a toggle: ticking No clears Yes, unticking No does not
// bring Yes back, so both can be off, and ticking Yes again leaves No off.
TEST_P(YesNoPair, TickingOneUnticksTheOtherAndUntickingChangesNothing) {
    const Pair& pair = GetParam();
    auto editor = Open(pair.editor());
    oCheckBox* yes = Tick(*editor, pair.yes);
    oCheckBox* no = Tick(*editor, pair.no);
    Click(yes);
    EXPECT_TRUE(yes->Checked());
    Click(no);
    EXPECT_FALSE(yes->Checked());
    EXPECT_TRUE(no->Checked());
    Click(no);
    EXPECT_FALSE(yes->Checked());
    EXPECT_FALSE(no->Checked());
    Click(yes);
    EXPECT_TRUE(yes->Checked());
    EXPECT_FALSE(no->Checked());
}

// Both elements are written as True before the editor opens; the editor shows only No, and saving
// writes that resolved state back to the file.
TEST_P(YesNoPair, StoredBothTrueOpensWithOnlyNoTickedAndSaveWritesYesFalse) {
    const Pair& pair = GetParam();
    std::string xml = WithElement(Xml(), pair.section, Element(pair.yes), "True");
    UseClaimXml(WithElement(xml, pair.section, Element(pair.no), "True"));
    auto editor = Open(pair.editor());
    EXPECT_FALSE(Tick(*editor, pair.yes)->Checked());
    EXPECT_TRUE(Tick(*editor, pair.no)->Checked());
    Find<oCustomButton>(*editor, "cmdSave")->click();
    // The section is read from the claim XML after the save. Searching for "<element>False<"
    // matches only the whole value of that element.
    const std::string section = SectionXml(Xml(), pair.section);
    EXPECT_NE(section.find("<" + Element(pair.yes) + ">False<"), std::string::npos);
    EXPECT_NE(section.find("<" + Element(pair.no) + ">True<"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(SectionEditors, YesNoPair, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<Pair>& p) {
                             // The test name is the Yes control without its "chk", as in
                             // "LeaveYes"; these names must differ from each other for the suite
                             // to instantiate.
                             return std::string(p.param.yes + 3);
                         });

// Every tick box outside the pairs above stays ticked whatever else is ticked after it.
class IndependentTicks : public SectionEditorTest,
                         public ::testing::WithParamInterface<const SectionEditorSpec*> {};

// For each tick box of an editor that is not in a pair, a fresh editor ticks it, then ticks every
// box still unticked, and the first box must still be ticked.
TEST_P(IndependentTicks, TickBoxesOutsideThePairsNeverUntickOneAnother) {
    const SectionEditorSpec& spec = *GetParam();
    std::set<QString> paired;
    for (const Pair& pair : kPairs) {
        // Editors are matched by address, so this finds a pair only when the getter and
        // SectionEditorSpecs() hand out the same spec object.
        if (&pair.editor() == &spec)
            paired.insert({pair.yes, pair.no});
    }
    for (const SectionField& field : spec.fields) {
        // Non-tick fields and both controls of every pair in this editor are skipped.
        if (field.kind != FieldKind::Tick || paired.count(field.control))
            continue;
        SCOPED_TRACE(field.control.toStdString());
        // A new editor for each field keeps the clicks made for one field from carrying over to
        // the next.
        auto editor = Open(spec);
        oCheckBox* first = Tick(*editor, field.control.toLatin1().constData());
        Click(first);
        // The loop also reaches paired boxes. Ticking an unticked No may clear its Yes, but
        // neither belongs to the first box. Boxes already ticked are left alone, because clicking
        // them would untick them.
        for (oCheckBox* other : editor->findChildren<oCheckBox*>()) {
            if (other != first && !other->Checked())
                Click(other);
        }
        EXPECT_TRUE(first->Checked());
    }
}

INSTANTIATE_TEST_SUITE_P(SectionEditors, IndependentTicks,
                         ::testing::ValuesIn(SectionEditorSpecs()),
                         [](const ::testing::TestParamInfo<const SectionEditorSpec*>& p) {
                             // The suite's test names come from the spec's name, one test per
                             // editor.
                             return p.param->name.toStdString();
                         });

using SectionEditorTicksTest = SectionEditorTest;

// The debtor's pairs are not exclusive: what is stored is what shows, and is saved back.
TEST_F(SectionEditorTicksTest, DebtorsDetailsKeepsBothTicksOfAPairAsStored) {
    // Two pairs of the debtor section are stored as True: CLS funded Yes and No, and employed and
    // self-employed. The editor must show all four ticks as stored, keep Unemployed unticked, and
    // save all four back as True.
    std::string xml = Xml();
    for (const char* element :
         {"debtorclsfundedyes", "debtorclsfundedno", "employed", "selfemployed"})
        xml = WithElement(xml, "debtorsdetails", element, "True");
    UseClaimXml(xml);
    auto editor = Open(DebtorsDetailsEditor());
    for (const char* name :
         {"chkDebtorCLSFundedYes", "chkDebtorCLSFundedNo", "chkEmployed", "chkSelfEmployed"})
        EXPECT_TRUE(Tick(*editor, name)->Checked()) << name;
    EXPECT_FALSE(Tick(*editor, "chkUnemployed")->Checked());
    Find<oCustomButton>(*editor, "cmdSave")->click();
    const std::string section = SectionXml(Xml(), "debtorsdetails");
    for (const char* element :
         {"debtorclsfundedyes", "debtorclsfundedno", "employed", "selfemployed"})
        EXPECT_NE(section.find("<" + std::string(element) + ">True<"), std::string::npos);
}

// One outcome drop-down: its control name, the element that stores the chosen position, and the
// function that returns the entries it must list.
struct OutcomeList {
    const char* control;
    const char* element;
    OutcomeCollection (*collection)();
};

// All five lists belong to the outcome of case editor.
const OutcomeList kLists[] = {
    {"cmbStageOfCaseEnd", "stageofcaseend", StageOfCaseEndCollection},
    {"cmbHowDidCaseEnd", "howdidcaseend", HowDidCaseEndCollection},
    {"cmbResult", "result", ResultCollection},
    {"cmbADRProposed", "adrproposed", ADRProposedCollection},
    {"cmbPublicBenefitsAchieved", "publicbenefitsachieved", PublicBenefitsAchievedCollection},
};

TEST_F(SectionEditorTicksTest, ANewClaimOpensEachOutcomeListOnNoSelectionWithEveryOption) {
    auto editor = Open(OutcomeOfCaseEditor());
    for (const OutcomeList& list : kLists) {
        auto* combo = Find<QComboBox>(*editor, list.control);
        EXPECT_FALSE(combo->isEditable());
        // A new claim opens each list on position 0. The shown text " No Selection" keeps its
        // leading space. Since the shown items must equal the collection in order, that text is
        // the collection's first entry.
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(combo->currentText(), " No Selection");
        QStringList expected;
        for (const std::string& entry : list.collection())
            expected << QString::fromStdString(entry);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        EXPECT_EQ(shown, expected) << list.control;
    }
}

// The stored value is the chosen position, not the entry's text: position 2 is saved as "2".
TEST_F(SectionEditorTicksTest, ChoosingTheThirdEntryStoresTwo) {
    for (const OutcomeList& list : kLists) {
        auto editor = Open(OutcomeOfCaseEditor());
        Find<QComboBox>(*editor, list.control)->setCurrentIndex(2);
        Find<oCustomButton>(*editor, "cmdSave")->click();
        EXPECT_NE(SectionXml(Xml(), "outcomeofcase").find("<" + std::string(list.element) + ">2<"),
                  std::string::npos)
            << list.control;
    }
}

// -1 shows no entry and is saved back as -1. A position the list does not have (a damaged
// file) also shows no entry, and is kept as it was unless the user chooses an entry.
TEST_F(SectionEditorTicksTest, APositionTheListCannotShowOpensOnNoEntryAndIsKeptUnlessChosen) {
    // -1 is the empty position, while 99 and -7 lie past either end of every list. All three must
    // open with no entry shown.
    for (const char* stored : {"-1", "99", "-7"}) {
        SCOPED_TRACE(stored);
        // Each stored value starts from a new form, so the previous round's save does not affect
        // this one.
        ASSERT_TRUE(commands.NewForm(true));
        std::string xml = Xml();
        for (const OutcomeList& list : kLists)
            xml = WithElement(xml, "outcomeofcase", list.element, stored);
        UseClaimXml(xml);
        auto editor = Open(OutcomeOfCaseEditor());
        for (const OutcomeList& list : kLists)
            EXPECT_EQ(Find<QComboBox>(*editor, list.control)->currentIndex(), -1) << list.control;
        // Only the result list is changed, to position 1. Every other list must write back exactly
        // what was stored, even a position it cannot show.
        Find<QComboBox>(*editor, "cmbResult")->setCurrentIndex(1);
        Find<oCustomButton>(*editor, "cmdSave")->click();
        const std::string section = SectionXml(Xml(), "outcomeofcase");
        for (const OutcomeList& list : kLists) {
            const std::string expected = list.control == std::string("cmbResult") ? "1" : stored;
            EXPECT_NE(section.find("<" + std::string(list.element) + ">" + expected + "<"),
                      std::string::npos)
                << list.control;
        }
    }
}

} // namespace
} // namespace qx3::test
