// Every field of every section editor, both ways: a value put in the control and saved lands in
// the right element of the claim, and a value stored in that element shows in the control. The
// element each control edits is worked out here from the control's name, not from the editor's
// own table, so a field bound to the wrong property is caught.
#include <map>
#include <set>

#include "SectionEditorFixture.h"

namespace qx3::test {
namespace {

const std::map<QString, std::string> kSectionOfEditor{
    {"frmClientDetails", "clientdetails"},
    {"frmSolicitorDetails", "solicitordetails"},
    {"frmPreviousAdvice", "previousadvice"},
    {"frmCaseInformation", "caseinformation"},
    {"frmOutcomeOfCase", "outcomeofcase"},
    {"frmLateSubmission", "latesubmission"},
    {"frmNatureOfProceedings", "natureofproceedings"},
    {"frmDetailsOfWork", "detailsofwork"},
    {"frmCounselOutstandingClaims", "counseloutstandingclaims"},
    {"frmDetailsOfMonies", "detailsofmonies"},
    {"frmDetailsOfCostsAwarded", "detailsofcostsawarded"},
    {"frmDebtorsDetails", "debtorsdetails"},
};

// Stored elements no editor edits.
const std::set<std::pair<std::string, std::string>> kUnedited{
    {"detailsofwork", "familyproceedings"}};

// The element a control edits: its name without the three-letter prefix, in lower case.
std::string ElementOf(const QString& control) {
    if (control == "txtDate")
        return "ddate";
    if (control == "chkOtherPublicLawChildren")
        return "otherpubiclawchildren"; // the stored element is spelled so
    return control.mid(3).toLower().toStdString();
}

std::set<std::string> ElementsOfSection(const std::string& sectionXml, const std::string& name) {
    std::set<std::string> elements;
    const std::regex tag("<([a-z0-9]+)[\\s/>]");
    for (auto it = std::sregex_iterator(sectionXml.begin(), sectionXml.end(), tag);
         it != std::sregex_iterator(); ++it) {
        const std::string element = (*it)[1];
        if (element != name && !kUnedited.count({name, element}))
            elements.insert(element);
    }
    return elements;
}

class RoundTrip : public SectionEditorTest,
                  public ::testing::WithParamInterface<const SectionEditorSpec*> {};

TEST_P(RoundTrip, EveryStoredElementOfTheSectionHasOneControl) {
    const SectionEditorSpec& spec = *GetParam();
    const std::string section = kSectionOfEditor.at(spec.name);
    std::set<std::string> edited;
    for (const SectionField& field : spec.fields)
        EXPECT_TRUE(edited.insert(ElementOf(field.control)).second) << field.control.toStdString();
    EXPECT_EQ(edited, ElementsOfSection(SectionXml(Xml(), section), section));
}

TEST_P(RoundTrip, SavingPutsEachControlsValueInItsElement) {
    const SectionEditorSpec& spec = *GetParam();
    const std::string section = kSectionOfEditor.at(spec.name);
    for (const SectionField& field : spec.fields) {
        SCOPED_TRACE(field.control.toStdString());
        ASSERT_TRUE(commands.NewForm(true));
        auto editor = Open(spec);
        QWidget* control = Find<QWidget>(*editor, field.control);
        ASSERT_NE(control, nullptr);
        const Sample sample = SampleFor(control, false);
        SetControl(control, sample.shown);
        Find<oCustomButton>(*editor, "cmdSave")->click();
        const std::string element = ElementOf(field.control);
        EXPECT_NE(SectionXml(Xml(), section)
                      .find("<" + element + ">" + sample.stored + "</" + element + ">"),
                  std::string::npos);
        EXPECT_TRUE(editor->isHidden());
    }
}

TEST_P(RoundTrip, OpeningShowsEachElementsValueInItsControl) {
    const SectionEditorSpec& spec = *GetParam();
    const std::string section = kSectionOfEditor.at(spec.name);
    for (const SectionField& field : spec.fields) {
        SCOPED_TRACE(field.control.toStdString());
        ASSERT_TRUE(commands.NewForm(true));
        auto probe = Open(spec);
        const Sample sample = SampleFor(Find<QWidget>(*probe, field.control), true);
        UseClaimXml(WithElement(Xml(), section, ElementOf(field.control), sample.stored));
        auto editor = Open(spec);
        EXPECT_EQ(ReadControl(Find<QWidget>(*editor, field.control)), sample.shown);
    }
}

// Saving what the window shows a second time changes nothing: the controls hand back exactly
// what they were given.
TEST_P(RoundTrip, SavingUneditedControlsTwiceLeavesTheClaimAsTheFirstSaveLeftIt) {
    const SectionEditorSpec& spec = *GetParam();
    Find<oCustomButton>(*Open(spec), "cmdSave")->click();
    const std::string once = Xml();
    Find<oCustomButton>(*Open(spec), "cmdSave")->click();
    EXPECT_EQ(Xml(), once);
}

std::string EditorName(const ::testing::TestParamInfo<const SectionEditorSpec*>& p) {
    return p.param->name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(SectionEditors, RoundTrip, ::testing::ValuesIn(SectionEditorSpecs()),
                         EditorName);

} // namespace
} // namespace qx3::test
