/*
 * Tests how a claim maps onto its XML document. A new claim serialises to the template, each
 * section record is bound to its root child element and points back to its claim, and each root
 * setting stores an encoded text that its getter reads back. Files are expected to open, save and
 * reopen byte for byte, and older files are completed from the template once. Files that are not
 * claims, or cannot be read, give exactly one message and leave the claim as it was. The fixture's
 * RecordingServices is read for the progress text and messages the claim raised, and TempDir holds
 * every file a test writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "ClaimFiles.h"
#include "CodePage.h"
#include "RecordingServices.h"
#include "StoredForms.h"
#include "TextDocument.h"
#include "clsQX3Form.h"

using namespace qx3;
using namespace qx3::test;
namespace fs = std::filesystem;

namespace {

// The full text that every refused open must show; the tests compare the whole string, so any
// change to the wording must be made here too.
const char* const kNotAClaim = "There was a problem opening the selected file. Please ensure "
                               "that the file is a valid QX3 file and try again";

// The template XML the tests compare against, returned by reference from ClaimTemplate so repeated
// comparisons do not copy it.
const std::string& Template() {
    return ClaimTemplate();
}

// Names of element children only, in document order. Text and comment nodes are skipped, so the
// counts and the last-two-names checks see only elements.
std::vector<std::string> ChildNames(const pugi::xml_node& node) {
    std::vector<std::string> names;
    for (const auto& c : node.children())
        if (c.type() == pugi::node_element)
            names.emplace_back(c.name());
    return names;
}

// Gives each test a fresh RecordingServices and a fresh TempDir, so messages and files never carry
// over between tests.
class ClaimDocumentTest : public ::testing::Test {
protected:
    // Hands the bytes, the temp dir and a file name to OpenBytes and returns its result. The
    // default name is overridden when a second file must sit beside the first.
    bool Open(clsQX3Form& claim, const std::string& bytes, const std::string& name = "c.qx3") {
        return OpenBytes(claim, dir, bytes, name);
    }

    RecordingServices services;
    TempDir dir;
};

// A default-constructed claim must equal the template exactly and carry its defaults.
TEST_F(ClaimDocumentTest, ANewClaimIsTheTemplate) {
    clsQX3Form claim;
    EXPECT_EQ(claim.XMLOutput(), Template());
    // The template root has 59 element children; adding or removing a root element changes this
    // count.
    EXPECT_EQ(ChildNames(claim.XMLNode().node).size(), 59u);
    EXPECT_EQ(claim.FormType(), "Claim1");
    EXPECT_TRUE(claim.VAT());
    EXPECT_EQ(claim.VATRate(), "17.50");
    EXPECT_EQ(claim.TimeSpent(), "00:00");
    // The getter reads "00:00" while the element holds "00%3A00": the colon is stored
    // percent-escaped and decoded on read.
    EXPECT_EQ(StoredText(claim.XMLNode(), "timespent"), "00%3A00");
    EXPECT_EQ(StoredText(claim.XMLNode(), "idcounter"), "0");
    EXPECT_EQ(claim.path(), "");
    EXPECT_EQ(claim.Version(), "");
    EXPECT_EQ(claim.FeeEarnerGroupsCollection()->Count(), 0);
    EXPECT_EQ(claim.ScheduleOfTimeItemsForExportCollection()->Count(), 0);
    // Building the records shows the loading text and clears it.
    EXPECT_EQ(services.progress, std::vector<std::string>{"1/1 Loading , please wait..."});
    // The loading text is cleared exactly once, after the single progress line.
    EXPECT_EQ(services.progressCleared, 1);
}

// Each accessor must return a record whose node is the root's child of the same name, and whose
// OwnerClaim is this claim.
TEST_F(ClaimDocumentTest, EverySectionRecordIsAttachedToItsElementAndLinked) {
    clsQX3Form claim;
    const std::vector<std::pair<const clsQX3Record*, const char*>> sections = {
        {claim.ClientDetails().get(), "clientdetails"},
        {claim.SolicitorDetails().get(), "solicitordetails"},
        {claim.PreviousAdvice().get(), "previousadvice"},
        {claim.CaseInformation().get(), "caseinformation"},
        {claim.OutcomeOfCase().get(), "outcomeofcase"},
        {claim.LateSubmission().get(), "latesubmission"},
        {claim.NatureOfProceedings().get(), "natureofproceedings"},
        {claim.ActualCostsIncurred().get(), "actualcostsincurred"},
        {claim.DetailsOfWork().get(), "detailsofwork"},
        {claim.CounselOutstandingClaims().get(), "counseloutstandingclaims"},
        {claim.Communications().get(), "communications"},
        {claim.DetailsOfMonies().get(), "detailsofmonies"},
        {claim.DetailsOfCostsAwarded().get(), "detailsofcostsawarded"},
        {claim.DebtorsDetails().get(), "debtorsdetails"},
    };
    for (const auto& [record, element] : sections) {
        ASSERT_NE(record, nullptr) << element;
        EXPECT_EQ(record->XMLNode().node, claim.XMLNode().node.child(element)) << element;
        EXPECT_EQ(record->OwnerClaim(), &claim) << element;
    }
    // Opening re-attaches the same records to the file's elements.
    const auto before = claim.DebtorsDetails();
    ASSERT_TRUE(Open(claim, Template()));
    EXPECT_EQ(claim.DebtorsDetails(), before);
    // The same record now points at the debtorsdetails element of the newly loaded document.
    EXPECT_EQ(before->XMLNode().node, claim.XMLNode().node.child("debtorsdetails"));
}

// One root setting: its element, template default and a set/get round trip.
struct Setting {
    // Used only as the SCOPED_TRACE label.
    const char* name;
    const char* element;
    // The kind that SetSample must report for this setting: Text, Count or Flag.
    Form form;
    // The element's text in the template, before any set.
    const char* stored;
    // Writes a sample value through the setting's setter and reports its kind and the text that
    // should be stored.
    std::function<SampleResult(clsQX3Form&)> setSample;
    std::function<std::string(const clsQX3Form&)> read;
};

// The generic lambda `auto v` lets one macro serve setters that take strings, booleans or
// integers. SetSample receives the getter's current value alongside it.
#define SETTING(Name, element, form, stored)                                                       \
    Setting {                                                                                      \
#Name, element, Form::form, stored,                                                     \
            [](clsQX3Form& c) { return SetSample(c.Name(), [&](auto v) { c.Set##Name(v); }); }, \
            [](const clsQX3Form& c) { return AsText(c.Name()); }          \
    }

TEST_F(ClaimDocumentTest, EveryRootSettingHasItsElementDefaultFormAndRoundTrip) {
    const std::vector<Setting> settings = {
        SETTING(Version, "version", Text, ""),
        SETTING(path, "path", Text, ""),
        SETTING(ExportPath, "exportpath", Text, ""),
        SETTING(TimeSpent, "timespent", Text, "00%3A00"),
        SETTING(DefaultFeeEarnerListIndex, "defaultfeeearnerlistindex", Count, "0"),
        SETTING(FormType, "formtype", Text, "Claim1"),
        SETTING(VAT, "vat", Flag, "True"),
        SETTING(VATRate, "vatrate", Text, "17.50"),
        SETTING(IncludePanelMembershipContSheet, "includepanelmembershipcontsheet", Flag, "False"),
        SETTING(CostsAssessedByLSC, "costsassessedbylsc", Flag, "False"),
        SETTING(CostsAssessedByCourt, "costsassessedbycourt", Flag, "False"),
        SETTING(ExceptionalCaseFunding, "exceptionalcasefunding", Flag, "False"),
        SETTING(MentalHealth, "mentalhealth", Flag, "False"),
        SETTING(VHCC, "vhcc", Flag, "False"),
        SETTING(StageNumber, "stagenumber", Text, ""),
        SETTING(TypeOfCase, "typeofcase", Text, ""),
        SETTING(Notes, "notes", Text, ""),
        SETTING(IncludePage1, "includepage1", Flag, "True"),
        SETTING(IncludePage2, "includepage2", Flag, "True"),
        SETTING(IncludePage3, "includepage3", Flag, "True"),
        SETTING(IncludePage4, "includepage4", Flag, "True"),
        SETTING(IncludePage5, "includepage5", Flag, "True"),
        SETTING(IncludePage6, "includepage6", Flag, "True"),
        SETTING(IncludePage7, "includepage7", Flag, "True"),
        SETTING(IncludePage8, "includepage8", Flag, "True"),
        SETTING(IncludePage9, "includepage9", Flag, "True"),
        SETTING(IncludePage10, "includepage10", Flag, "True"),
        SETTING(IncludePage11, "includepage11", Flag, "True"),
        SETTING(IncludePage12, "includepage12", Flag, "True"),
        SETTING(IncludePage13, "includepage13", Flag, "True"),
        SETTING(ExcludeNonAdvocacy, "excludenonadvocacy", Flag, "False"),
        SETTING(ExpertsMeetMOJStandardYes, "expertsmeetmojstandardyes", Flag, "False"),
        SETTING(ExpertsMeetMOJStandardNo, "expertsmeetmojstandardno", Flag, "False"),
        SETTING(ExpertsMeetMOJStandardReasons, "expertsmeetmojstandardreasons", Text, ""),
    };
    // A fresh claim for each setting, so one setting's sample cannot change what the next one
    // sees.
    for (const auto& s : settings) {
        SCOPED_TRACE(s.name);
        clsQX3Form claim;
        EXPECT_EQ(StoredText(claim.XMLNode(), s.element), s.stored);
        const SampleResult sample = s.setSample(claim);
        EXPECT_EQ(sample.form, s.form);
        EXPECT_EQ(StoredText(claim.XMLNode(), s.element), sample.stored);
        // Text settings read back kSampleText and Count settings read back "-42", while Flag
        // settings read back exactly their stored text, such as "True".
        EXPECT_EQ(s.read(claim), sample.form == Form::Text    ? kSampleText
                                 : sample.form == Form::Count ? "-42"
                                                              : sample.stored);
    }
}

TEST_F(ClaimDocumentTest, SettingsStoreTheirEncodedForm) {
    clsQX3Form claim;
    // The template stores "17.50" unescaped, but a set value is escaped: "17.5" is stored as
    // "17%2E5" and still reads back as "17.5".
    claim.SetVATRate("17.5");
    EXPECT_EQ(StoredText(claim.XMLNode(), "vatrate"), "17%2E5");
    EXPECT_EQ(claim.VATRate(), "17.5");
    // Writing an unchanged value leaves the serialisation as it was.
    const std::string before = claim.XMLOutput();
    // Both values equal the current ones: "Claim1", and true stored as "True".
    claim.SetFormType("Claim1");
    claim.SetVAT(true);
    EXPECT_EQ(claim.XMLOutput(), before);
}

TEST_F(ClaimDocumentTest, FormFileName) {
    clsQX3Form claim;
    // A claim with no path gets this fixed name.
    EXPECT_EQ(claim.FormFileName(), "New QX3 File.qx3");
    // The name is the text after the last '/'. A backslash is not a separator, and a path ending
    // in '/' gives an empty name.
    for (const auto& [path, name] : std::vector<std::pair<std::string, std::string>>{
             {"/home/user/claims/Smith.qx3", "Smith.qx3"},
             // A backslash is an ordinary character: two such names never share a backup name.
             {"C:\\Claims\\Jones.qx3", "C:\\Claims\\Jones.qx3"},
             {"/claims/a\\b.qx3", "a\\b.qx3"},
             {"C:\\Claims/mixed\\x.qx3", "mixed\\x.qx3"},
             {"plain.qx3", "plain.qx3"},
             {"/home/user/", ""}}) {
        claim.Setpath(path);
        EXPECT_EQ(claim.FormFileName(), name) << path;
    }
}

TEST_F(ClaimDocumentTest, OpenSaveAndReopenIsByteIdentical) {
    clsQX3Form claim;
    // Notes contain CRLF, '&', '<', '>' and non-ASCII bytes, so escaping and encoding are both
    // exercised.
    claim.SetNotes("Line one\r\nline two & <three> \xE2\x82\xAC");
    const auto group = claim.AddFeeEarnerGroup();
    group->SetName("Partners");
    claim.AddFeeEarner()->SetGroupUniqueID(group->UniqueID());
    claim.AddScheduleOfTimeItem()->SetDescription("Attendance");
    claim.AddDisbursement()->SetCounsel(true);
    const std::string first = dir.file("first.qx3");
    ASSERT_TRUE(claim.SaveXML(first));
    EXPECT_EQ(RawBytes(first), claim.XMLOutput()); // every value is stored as ASCII

    clsQX3Form reopened;
    ASSERT_TRUE(reopened.LoadXML(first));
    EXPECT_EQ(reopened.XMLOutput(), claim.XMLOutput());
    const std::string second = dir.file("second.qx3");
    ASSERT_TRUE(reopened.SaveXML(second));
    EXPECT_EQ(RawBytes(second), RawBytes(first));
    EXPECT_EQ(reopened.Notes(), claim.Notes());
    // The group was the first item given a unique id, so its id, and the fee earner's reference to
    // it, is "ID1".
    EXPECT_EQ(reopened.FeeEarner(1)->GroupUniqueID(), "ID1");
    // A clean round trip raises no user message.
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ClaimDocumentTest, TextsOfEveryScriptSurviveSaveAndReopen) {
    // Each entry pairs a text with the form it must take in the file; the loop checks the file
    // bytes, then the reopened values.
    for (const TypedText& typed : kTextsOfEveryScript) {
        SCOPED_TRACE(typed);
        clsQX3Form claim;
        claim.SetNotes(typed.text);
        claim.AddScheduleOfTimeItem()->SetDescription(typed.text);
        // The path setting carries the same text, so path encoding is checked too.
        claim.Setpath("/claims/" + typed.text);
        const std::string file = dir.file("c.qx3");
        ASSERT_TRUE(claim.SaveXML(file));
        // The file stays ASCII; a reference's "&" is escaped like any "&" in XML text.
        const std::string bytes = RawBytes(file);
        EXPECT_TRUE(IsAscii(bytes));
        std::string inFile;
        for (const char c : typed.stored)
            inFile += c == '&' ? std::string("&amp;") : std::string(1, c);
        EXPECT_NE(bytes.find("<notes>" + inFile + "</notes>"), std::string::npos) << bytes;

        clsQX3Form reopened;
        ASSERT_TRUE(reopened.LoadXML(file));
        EXPECT_EQ(reopened.Notes(), typed.text);
        EXPECT_EQ(reopened.ScheduleOfTimeItem(1)->Description(), typed.text);
        EXPECT_EQ(reopened.path(), "/claims/" + typed.text);
        // The reopened claim must also serialise identically to the claim that wrote the file.
        EXPECT_EQ(reopened.XMLOutput(), claim.XMLOutput());
    }
    EXPECT_TRUE(services.messages.empty());
}

// A claim written before characters beyond the code page were kept, holding only characters
// it has: opened and saved again, not one byte differs.
TEST_F(ClaimDocumentTest, AFileOfCodePageTextIsWrittenBackByteForByte) {
    // QX3_TEST_DATA_DIR is a string-literal macro, so adjacent-literal concatenation forms the
    // fixture path.
    const std::string fixture = QX3_TEST_DATA_DIR "/claims/code-page-text.qx3";
    clsQX3Form claim;
    ASSERT_TRUE(claim.LoadXML(fixture));
    EXPECT_EQ(claim.ClientDetails()->Surname(), "M\u00FCller-\u00C9mile O\u2019Brien");
    EXPECT_EQ(claim.path(), "/home/firm/claims/M\u00FCller \u00A3 costs.qx3");
    const std::string again = dir.file("again.qx3");
    ASSERT_TRUE(claim.SaveXML(again));
    // The saved bytes must equal the fixture's, so values holding only code-page characters are
    // written exactly as they were read.
    EXPECT_EQ(RawBytes(again), RawBytes(fixture));
}

TEST_F(ClaimDocumentTest, SavingToAMissingFolderFailsAndChangesNothing) {
    clsQX3Form claim;
    const std::string before = claim.XMLOutput();
    // A folder that does not exist makes the save return false.
    EXPECT_FALSE(claim.SaveXML(dir.file("no/such/folder/c.qx3")));
    ASSERT_EQ(services.systemMessages.size(), 1u);
    // The failure is one system message titled "File Not Saved", and the claim's XML is left
    // untouched.
    EXPECT_EQ(services.systemMessages[0].title, "File Not Saved");
    EXPECT_EQ(claim.XMLOutput(), before);
}

TEST_F(ClaimDocumentTest, OlderFilesAreCompletedInTemplateOrderOnce) {
    // A file from an older version: two root elements, every section's children and an item's
    // children missing.
    const std::string older = EditedTemplate([](pugi::xml_node root) {
        // Removing two root elements and emptying three sections stands in for a file written
        // before those elements existed.
        root.remove_child("jointinstructions");
        root.remove_child("debtorsdetails");
        for (const char* section : {"clientdetails", "communications", "detailsofmonies"})
            while (root.child(section).first_child())
                root.child(section).remove_child(root.child(section).first_child());
        // A fee earner item with only three of its children, in a nonstandard order, to check that
        // the existing ones are kept in place.
        pugi::xml_node fe = root.child("feeearners").append_child("feeearner");
        fe.append_child("orderid").text().set("1");
        fe.append_child("lettersin").text().set("4");
        fe.append_child("uniqueid").text().set("ID3");
    });
    clsQX3Form claim;
    ASSERT_TRUE(Open(claim, older));

    const pugi::xml_node root = claim.XMLNode().node;
    std::vector<std::string> names = ChildNames(root);
    ASSERT_GE(names.size(), 2u);
    // Missing root elements are appended after every present one, in template order:
    // jointinstructions first, then debtorsdetails.
    EXPECT_EQ(names[names.size() - 2], "jointinstructions");
    EXPECT_EQ(names.back(), "debtorsdetails");
    EXPECT_EQ(XmlSerialize(root.child("debtorsdetails")),
              XmlSerialize(XMLLoadElement(Template(), "tvqform").node.child("debtorsdetails")));
    // A section is completed when its record is attached.
    for (const char* section : {"clientdetails", "communications", "detailsofmonies"})
        EXPECT_EQ(XmlSerialize(root.child(section)),
                  XmlSerialize(XMLLoadElement(Template(), "tvqform").node.child(section)));
    // An item keeps what it had, in its place, and gains the rest after it.
    EXPECT_EQ(claim.FeeEarner(1)->XMLOutput(),
              "<feeearner><orderid>1</orderid><lettersin>4</lettersin><uniqueid>ID3</uniqueid>"
              "<reference/><groupuniqueid/><calls>0</calls><lettersout>0</lettersout></feeearner>");
    // The kept lettersin child still parses as the integer 4 after completion.
    EXPECT_EQ(claim.FeeEarner(1)->LettersIn(), 4);

    // Upgrading once is enough: saving and reopening changes nothing more.
    const std::string upgraded = claim.XMLOutput();
    clsQX3Form again;
    ASSERT_TRUE(Open(again, upgraded, "again.qx3"));
    // A second open of the upgraded text changes nothing, so completion does not add elements
    // twice.
    EXPECT_EQ(again.XMLOutput(), upgraded);
}

TEST_F(ClaimDocumentTest, UnknownElementsStayWhereTheyAre) {
    const std::string file = EditedTemplate([](pugi::xml_node root) {
        // An unknown root element after version; the output must still show it between version and
        // idcounter.
        root.insert_child_after("futuresetting", root.child("version")).text().set("x");
        root.child("clientdetails").prepend_child("futurefield").text().set("y");
        // The expected output puts futureflag right after escapedno, the section's last template
        // child, so an unknown element at the end stays at the end.
        root.child("counselunderfgf").append_child("futureflag").text().set("True");
        pugi::xml_node item = root.child("counsel").append_child("counsel");
        item.append_child("future").text().set("z");
        item.append_child("name").text().set("Miss+A");
    });
    clsQX3Form claim;
    ASSERT_TRUE(Open(claim, file));
    const std::string out = claim.XMLOutput();
    EXPECT_NE(out.find("<version/><futuresetting>x</futuresetting><idcounter>"), std::string::npos);
    EXPECT_NE(out.find("<clientdetails><futurefield>y</futurefield>"), std::string::npos);
    EXPECT_NE(out.find("<escapedno>False</escapedno><futureflag>True</futureflag>"),
              std::string::npos);
    // The unknown "future" child and the given name stay first, and the template's missing
    // children follow them.
    EXPECT_EQ(claim.Counsel(1)->XMLOutput(),
              "<counsel><future>z</future><name>Miss+A</name><orderid/><uniqueid/>"
              "<accountnumber/><vat>False</vat></counsel>");
    // '+' in stored text reads back as a space: "Miss+A" gives "Miss A".
    EXPECT_EQ(claim.Counsel(1)->Name(), "Miss A");
}

TEST_F(ClaimDocumentTest, FilesThatAreNotClaimsAreRefusedWithOneMessage) {
    std::string junk;
    // A fixed seed makes the 4096 junk bytes the same on every run.
    std::mt19937 random(7);
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>(random() & 0xFF);
    const std::string claimText = Template();
    const std::vector<std::pair<std::string, std::string>> files = {
        {"zero bytes", ""},
        {"blank", " \r\n\t "},
        {"not XML", "This is not a claim."},
        {"another root", "<preferencesdatabase><vat>True</vat></preferencesdatabase>"},
        {"root in another case", "<TVQFORM/>"},
        {"truncated", claimText.substr(0, claimText.size() / 2)},
        {"two roots", claimText + claimText},
        {"binary junk", junk},
        {"junk with NUL bytes", std::string("<tvqform>\0\0\x01</tvqform>", 22)},
        {"declaration only", "<?xml version=\"1.0\"?>"},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        // Cleared for each case, so the size check counts only this open's message.
        services.messages.clear();
        clsQX3Form claim;
        // A value that a partial load would overwrite or lose.
        claim.SetNotes("kept");
        const std::string before = claim.XMLOutput();
        EXPECT_FALSE(Open(claim, bytes));
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].message, kNotAClaim);
        EXPECT_EQ(services.messages[0].title, "Error");
        EXPECT_EQ(services.messages[0].buttons, mbOK);
        EXPECT_EQ(services.messages[0].icon, miError);
        // The claim is left whole (the shell replaces it), never half loaded.
        EXPECT_EQ(claim.XMLOutput(), before);
        EXPECT_EQ(claim.Notes(), "kept");
    }
}

// Covers a missing file, a directory, a file one byte over kMaxTextDocumentBytes, and a path
// inside a missing folder.
TEST_F(ClaimDocumentTest, UnreadablePathsAreReportedThenRefused) {
    // A huge file is refused by the reader before anything is parsed.
    const std::string huge = dir.file("huge.qx3");
    WriteRaw(huge, "");
    // Sets the size without writing content, so the test stays quick.
    fs::resize_file(huge, kMaxTextDocumentBytes + 1);
    for (const std::string& path :
         {dir.file("missing.qx3"), dir.path(), huge, dir.file("no/such/folder/c.qx3")}) {
        SCOPED_TRACE(path);
        services.messages.clear();
        clsQX3Form claim;
        EXPECT_FALSE(claim.LoadXML(path));
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].message, kNotAClaim);
        // A refused path leaves a new claim equal to the template.
        EXPECT_EQ(claim.XMLOutput(), Template());
    }
}

TEST_F(ClaimDocumentTest, DeeplyNestedValuesReadAndSaveWithoutHarm) {
    constexpr int depth = 200000;
    std::string nested;
    for (int i = 0; i < depth; ++i)
        nested += "<a>";
    nested += "deep";
    for (int i = 0; i < depth; ++i)
        nested += "</a>";
    // Sets notes to "@" so the marker ">@<" can be found and replaced by 200000 nested elements.
    const std::string file =
        EditedTemplate([](pugi::xml_node root) { root.child("notes").text().set("@"); });
    const auto at = file.find(">@<");
    ASSERT_NE(at, std::string::npos);
    clsQX3Form claim;
    // For "<notes>@</notes>", `at` is the '>' before '@'. substr(0, at + 1) ends at that '>', and
    // substr(at + 2) starts at the '<' after '@', so only the '@' is replaced.
    ASSERT_TRUE(Open(claim, file.substr(0, at + 1) + nested + file.substr(at + 2)));
    // The notes read back the innermost text, "deep", and both the save and the later set must
    // complete without failing.
    EXPECT_EQ(claim.Notes(), "deep");
    EXPECT_TRUE(claim.SaveXML(dir.file("saved.qx3")));
    claim.SetNotes("flat");
    EXPECT_EQ(claim.Notes(), "flat");
}

// Records held in shared pointers outlive the claim that made them.
TEST_F(ClaimDocumentTest, RecordsOutlivingTheirClaimFindNoClaim) {
    std::shared_ptr<clsQX3Counsel> counsel;
    std::shared_ptr<clsQX3ClientDetails> client;
    {
        clsQX3Form claim;
        counsel = claim.AddCounsel();
        client = claim.ClientDetails();
        EXPECT_EQ(counsel->OwnerClaim(), &claim);
        EXPECT_EQ(client->OwnerClaim(), &claim);
    }
    // Once the claim is destroyed, each record's OwnerClaim is null instead of pointing at the
    // destroyed claim.
    EXPECT_EQ(counsel->OwnerClaim(), nullptr);
    EXPECT_EQ(client->OwnerClaim(), nullptr);
    // The record still reads and writes its own element after the claim is gone.
    counsel->SetName("Still readable");
    EXPECT_EQ(counsel->Name(), "Still readable");
}

} // namespace
