/*
 * Checks how clsQX3PreferencesDatabase loads, completes and saves the preferences file in a
 * temporary database folder. It covers the template's defaults, settings in their stored forms,
 * text outside the code page, and rate sets and replacements with positions counted from 1. It
 * also covers unknown elements being kept, saves through symbolic and hard links, damaged files
 * set aside at the first save, and a folder that is missing or cannot be written. The fixture
 * hands the database a function that logs each use it is put to and returns the current value of
 * folder, so a test can change or empty folder between load and save. Messages to the user are
 * collected in services.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CodePage.h"
#include "FileBytes.h"
#include "RecordingServices.h"
#include "Resources.h"
#include "TempDir.h"
#include "XmlDom.h"
#include "clsQX3PreferencesDatabase.h"

namespace qx3 {
namespace {

namespace fs = std::filesystem;
using test::RawBytes;
using test::WriteRaw;

class PreferencesDatabaseTest : public ::testing::Test {
protected:
    // A database over the temporary folder; `folder` can be emptied to act as a folder that
    // has gone.
    std::unique_ptr<clsQX3PreferencesDatabase> Open() {
        // The lambda reads folder at each call, not at construction, which is what lets later
        // tests redirect or clear it before SaveXML.
        return std::make_unique<clsQX3PreferencesDatabase>([this](DatabaseFolderUse use) {
            uses.push_back(use);
            return folder;
        });
    }
    // Always the path inside dir, whatever folder currently holds.
    std::string File() const { return PreferencesFilePath(dir.path()); }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        // Sorted so the listing compares the same whatever order the directory yields.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Template() {
        return GetResourceData("xmlQX3PreferencesDatabase", kXmlResourceType);
    }

    test::RecordingServices services;
    // dir must stay declared above folder, whose initialiser reads dir.path(); members are built
    // in declaration order.
    test::TempDir dir;
    std::string folder = dir.path();
    std::vector<DatabaseFolderUse> uses;
};

void ExpectTemplateValues(const clsQX3PreferencesDatabase& db) {
    EXPECT_EQ(db.DefaultVATRate(), "17.50");
    EXPECT_FALSE(db.AutoBackup());
    EXPECT_EQ(db.AutoBackupPath(), "");
    EXPECT_FALSE(db.AutoDeleteBackups());
    EXPECT_FALSE(db.AutoRefreshPreview());
    EXPECT_TRUE(db.PlaySound());
    EXPECT_FALSE(db.Log());
    EXPECT_EQ(db.ReplacementsCollection()->Count(), 0);
    EXPECT_EQ(db.RateSetsCollection()->Count(), 0);
}

// A file that is exactly the template must be written back byte for byte, and loading asks for the
// folder once, for a Load.
TEST_F(PreferencesDatabaseTest, TheTemplateItselfLoadsWithItsDefaults) {
    WriteRaw(File(), Template());
    const auto db = Open();
    EXPECT_EQ(db->LoadOutcome(), PreferencesLoad::Loaded);
    ExpectTemplateValues(*db);
    EXPECT_EQ(db->XMLOutput(), Template());
    EXPECT_EQ(uses, std::vector<DatabaseFolderUse>{DatabaseFolderUse::Load});
}

// The template's source, with its line breaks, must give the same values and find both list nodes.
TEST_F(PreferencesDatabaseTest, TheTemplateAsWrittenWithLineBreaksLoadsAlike) {
    WriteRaw(File(), RawBytes(QX3_PREFERENCES_TEMPLATE_SOURCE));
    const auto db = Open();
    EXPECT_EQ(db->LoadOutcome(), PreferencesLoad::Loaded);
    ExpectTemplateValues(*db);
    EXPECT_TRUE(db->XMLReplacementsNode());
    EXPECT_TRUE(db->XMLRateSetsNode());
}

TEST_F(PreferencesDatabaseTest, AFileWithOneSettingGainsTheOthersAfterItInTemplateOrder) {
    WriteRaw(File(), "<preferencesdatabase><log>True</log></preferencesdatabase>");
    auto db = Open();
    EXPECT_TRUE(db->Log());
    EXPECT_EQ(db->DefaultVATRate(), "17.50");
    EXPECT_TRUE(db->PlaySound());
    ASSERT_TRUE(db->SaveXML());
    // The missing settings go after log in the template's order: the empty path as a self-closing
    // element, and the two lists empty.
    const std::string expected =
        "<preferencesdatabase><log>True</log><defaultvatrate>17.50</defaultvatrate>"
        "<autobackup>False</autobackup><autobackuppath/><autodeletebackups>False"
        "</autodeletebackups><autorefreshpreview>False</autorefreshpreview><playsound>True"
        "</playsound><replacements/><ratesets/></preferencesdatabase>";
    EXPECT_EQ(RawBytes(File()), expected);
    EXPECT_EQ(uses.back(), DatabaseFolderUse::Save);
}

TEST_F(PreferencesDatabaseTest, SettingsAreStoredInTheirFormsAndReadBack) {
    auto db = Open();
    db->SetDefaultVATRate("17.5");
    db->SetAutoBackupPath("/srv/backups/Claims & Co");
    db->SetAutoBackup(true);
    db->SetPlaySound(false);
    db->SetLog(true);
    const std::string out = db->XMLOutput();
    // Stored forms are encoded, with '.' as %2E, '/' as %2F, '&' as %26 and a space as '+', and
    // booleans as True and False; the getters give back the plain text.
    EXPECT_NE(out.find("<defaultvatrate>17%2E5</defaultvatrate>"), std::string::npos);
    EXPECT_NE(out.find("<autobackuppath>%2Fsrv%2Fbackups%2FClaims+%26+Co</autobackuppath>"),
              std::string::npos);
    EXPECT_NE(out.find("<autobackup>True</autobackup>"), std::string::npos);
    EXPECT_NE(out.find("<playsound>False</playsound>"), std::string::npos);
    EXPECT_EQ(db->DefaultVATRate(), "17.5");
    EXPECT_EQ(db->AutoBackupPath(), "/srv/backups/Claims & Co");
    EXPECT_TRUE(db->AutoBackup());
    EXPECT_FALSE(db->PlaySound());
    EXPECT_TRUE(db->Log());
}

TEST_F(PreferencesDatabaseTest, TextsBeyondTheCodePageAreKeptAcrossASave) {
    const std::string backups = "/srv/kopie/\u0141\u00F3d\u017A ja\u0142";
    const std::string team = "Zesp\u00F3\u0142 \u021B \u5317";
    {
        auto db = Open();
        db->SetAutoBackupPath(backups);
        db->AddRateSet()->SetName(team);
        const auto replacement = db->AddReplacement();
        replacement->SetInputText("\u0142\U0001F600");
        // A text that looks like a character reference is kept literally, not read as the
        // character it names.
        replacement->SetOutputText("&#x142;");
        ASSERT_TRUE(db->SaveXML());
    }
    // Every character beyond the code page, even one outside the Basic Multilingual Plane, is
    // written as ASCII and read back as it was.
    EXPECT_TRUE(IsAscii(RawBytes(File())));
    const auto db = Open();
    EXPECT_EQ(db->AutoBackupPath(), backups);
    EXPECT_EQ(db->RateSet(1)->Name(), team);
    EXPECT_EQ(db->Replacement(1)->InputText(), "\u0142\U0001F600");
    EXPECT_EQ(db->Replacement(1)->OutputText(), "&#x142;");
}

TEST_F(PreferencesDatabaseTest, ARateSetWithOnlyANameGainsTheSevenRates) {
    WriteRaw(File(), "<preferencesdatabase><ratesets><rateset><name>Legal+Aid</name></rateset>"
                     "</ratesets></preferencesdatabase>");
    const auto db = Open();
    ASSERT_EQ(db->RateSetsCollection()->Count(), 1);
    const auto set = db->RateSet(1);
    // A '+' in the file reads as a space, and each of the seven rates the set lacks is filled in
    // as 0.00.
    EXPECT_EQ(set->Name(), "Legal Aid");
    for (const auto& rate :
         {set->HourlyRate(), set->CallsRate(), set->LettersInRate(), set->LettersOutRate(),
          set->AdvocacyRate(), set->CounselRate(), set->TravelAndWaitingRate()})
        EXPECT_EQ(rate, "0.00");
    EXPECT_EQ(set->Index(), 1);
}

TEST_F(PreferencesDatabaseTest, AddingTwoRateSetsAndDeletingTheFirstLeavesTheSecondAlone) {
    auto db = Open();
    db->AddRateSet()->SetName("First");
    const auto second = db->AddRateSet();
    second->SetName("Second");
    second->SetHourlyRate("12.50");
    EXPECT_EQ(second->Index(), 2);
    // Deleting position 1 renumbers the rest: the same second object answers at position 1, and
    // its node is the only child left under ratesets.
    ASSERT_TRUE(db->DeleteRateSet(1));
    ASSERT_EQ(db->RateSetsCollection()->Count(), 1);
    EXPECT_EQ(db->RateSet(1), second);
    EXPECT_EQ(second->Index(), 1);
    const auto ratesets = db->XMLRateSetsNode().node;
    EXPECT_EQ(ratesets.first_child(), second->XMLNode().node);
    EXPECT_EQ(ratesets.first_child().next_sibling(), pugi::xml_node());
    EXPECT_NE(db->XMLOutput().find("<hourlyrate>12%2E50</hourlyrate>"), std::string::npos);
}

TEST_F(PreferencesDatabaseTest, ReplacementsKeepFileOrderAndAddAtTheEnd) {
    WriteRaw(File(), "<preferencesdatabase><replacements>"
                     "<replacement><inputtext>abc</inputtext><outputtext>alpha+beta</outputtext>"
                     "</replacement><replacement><inputtext>a1</inputtext></replacement>"
                     "</replacements></preferencesdatabase>");
    auto db = Open();
    ASSERT_EQ(db->ReplacementsCollection()->Count(), 2);
    EXPECT_EQ(db->Replacement(1)->InputText(), "abc");
    EXPECT_EQ(db->Replacement(1)->OutputText(), "alpha beta");
    EXPECT_EQ(db->Replacement(2)->OutputText(), ""); // completed from the item template
    const auto added = db->AddReplacement();
    added->SetInputText("qx");
    added->SetOutputText("Tolvex QX3");
    // An added replacement takes the next position, 3 here, and its node goes last under
    // replacements.
    EXPECT_EQ(added->Index(), 3);
    EXPECT_EQ(db->XMLReplacementsNode().node.last_child(), added->XMLNode().node);
    EXPECT_EQ(added->PropertyByName("outputtext"), "Tolvex QX3");
}

TEST_F(PreferencesDatabaseTest, PositionsOutsideTheListFindAndDeleteNothing) {
    auto db = Open();
    db->AddReplacement();
    // With one replacement and no rate sets, 0, -1 and 2 all lie outside both lists: nothing is
    // found, nothing is deleted, and the count stays 1.
    for (const int index : {0, -1, 2}) {
        EXPECT_EQ(db->Replacement(index), nullptr) << index;
        EXPECT_FALSE(db->DeleteReplacement(index)) << index;
        EXPECT_EQ(db->RateSet(index), nullptr) << index;
        EXPECT_FALSE(db->DeleteRateSet(index)) << index;
    }
    EXPECT_EQ(db->ReplacementsCollection()->Count(), 1);
}

TEST_F(PreferencesDatabaseTest, ADeletedReplacementStillReadsWhatItHeld) {
    auto db = Open();
    const auto item = db->AddReplacement();
    item->SetInputText("abc");
    ASSERT_TRUE(db->DeleteReplacement(1));
    // The item held here still reads its text after deletion, though the output no longer contains
    // it.
    EXPECT_EQ(item->InputText(), "abc");
    EXPECT_EQ(db->XMLOutput().find("abc"), std::string::npos);
}

TEST_F(PreferencesDatabaseTest, ElementsTheProgramDoesNotKnowAreWrittenBackUntouched) {
    WriteRaw(File(), "<preferencesdatabase><future a=\"1\">x<y/></future></preferencesdatabase>");
    auto db = Open();
    ASSERT_TRUE(db->SaveXML());
    // rfind from position 0 returning 0 means the output starts with the unknown element, its
    // attribute, text and child as they were read.
    EXPECT_EQ(RawBytes(File()).rfind("<preferencesdatabase><future a=\"1\">x<y/></future>", 0), 0u);
}

// The user keeps the preferences elsewhere and links them into the database folder: a save goes
// through the link, which stays, and the file it leads to receives the change.
TEST_F(PreferencesDatabaseTest, AFileBehindALinkOfTheUsersIsSavedThroughIt) {
    test::TempDir elsewhere;
    const std::string kept = elsewhere.file("my preferences.tvp");
    WriteRaw(kept, Template());
    fs::create_symlink(kept, File());
    auto db = Open();
    ASSERT_EQ(db->LoadOutcome(), PreferencesLoad::Loaded);
    db->SetDefaultVATRate("20.00");
    ASSERT_TRUE(db->SaveXML());
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(RawBytes(kept), db->XMLOutput());
    EXPECT_NE(RawBytes(kept).find("<defaultvatrate>20%2E00</defaultvatrate>"), std::string::npos);
    // The folder holds nothing but the link, so no temporary or replacement file is left beside
    // it.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{kPreferencesFileName});
}

// The preferences file with a second name stays one file under both names when the change is
// saved to the file the preferences were read from or last saved to.
TEST_F(PreferencesDatabaseTest, TheFileReadOrLastSavedKeepsAllItsNames) {
    // One pass loads an existing file; the other first creates the file by a save. In both, the
    // second name is made only afterwards, so the later save must write into that same file.
    for (const bool read : {true, false}) {
        SCOPED_TRACE(read ? "read from the file" : "saved there once before");
        test::TempDir elsewhere;
        const std::string second = elsewhere.file("my preferences.tvp");
        fs::remove(File());
        if (read)
            WriteRaw(File(), Template());
        auto db = Open();
        if (!read) {
            ASSERT_TRUE(db->SaveXML());
        }
        fs::create_hard_link(File(), second);
        db->SetDefaultVATRate("20.00");
        ASSERT_TRUE(db->SaveXML());
        EXPECT_EQ(RawBytes(File()), db->XMLOutput());
        EXPECT_EQ(RawBytes(second), db->XMLOutput());
        // Both names still lead to one file, so the save did not put a new file in place of the
        // old one.
        EXPECT_TRUE(fs::equivalent(File(), second));
    }
    // Neither pass may have raised a message to the user.
    EXPECT_TRUE(services.systemMessages.empty());
}

TEST_F(PreferencesDatabaseTest, AChangeNeverSavedIsGoneAfterARestart) {
    WriteRaw(File(), Template());
    {
        auto db = Open();
        db->SetDefaultVATRate("20.00");
        db->AddReplacement()->SetInputText("abc");
    }
    // The first database was dropped without SaveXML, so the file on disk still holds the
    // template.
    const auto again = Open();
    EXPECT_EQ(again->DefaultVATRate(), "17.50");
    EXPECT_EQ(again->ReplacementsCollection()->Count(), 0);
}

TEST_F(PreferencesDatabaseTest, AMissingFileGivesTheTemplateAndCreatesNothingUntilASave) {
    auto db = Open();
    EXPECT_EQ(db->LoadOutcome(), PreferencesLoad::Missing);
    ExpectTemplateValues(*db);
    // A missing file is not created on load; the template answers until the first save writes the
    // file.
    EXPECT_TRUE(FolderEntries().empty());
    EXPECT_TRUE(services.systemMessages.empty());
    EXPECT_EQ(db->DamagedFileKeptAs(), "");
    db->SetLog(true);
    ASSERT_TRUE(db->SaveXML());
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{kPreferencesFileName});
    EXPECT_TRUE(Open()->Log());
}

struct DamagedCase {
    const char* name;
    const char* content;
};

// Each DamagedCase runs the test below, and its name becomes the test's suffix.
class DamagedFileTest : public PreferencesDatabaseTest,
                        public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, GivesTheTemplateAndIsKeptAsideAtTheFirstSaveOnly) {
    const std::string damaged = GetParam().content;
    WriteRaw(File(), damaged);
    auto db = Open();
    EXPECT_EQ(db->LoadOutcome(), PreferencesLoad::Damaged);
    ExpectTemplateValues(*db);
    // The name the file will be kept under is known at load, before anything is moved.
    const std::string keptAs = File() + ".damaged";
    EXPECT_EQ(db->DamagedFileKeptAs(), keptAs);
    // Nothing is touched until the user saves.
    EXPECT_EQ(RawBytes(File()), damaged);
    EXPECT_EQ(FolderEntries().size(), 1u);

    db->SetDefaultVATRate("20.00");
    ASSERT_TRUE(db->SaveXML());
    // The first save moves the damaged bytes aside under keptAs and writes the new settings;
    // afterwards there is nothing left to keep aside.
    EXPECT_EQ(RawBytes(keptAs), damaged);
    EXPECT_EQ(Open()->DefaultVATRate(), "20.00");
    EXPECT_EQ(db->DamagedFileKeptAs(), "");

    // A later save replaces the good file in the ordinary way.
    ASSERT_TRUE(db->SaveXML());
    // After the second save the folder holds just these two names, so nothing further was set
    // aside.
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{kPreferencesFileName,
                                        std::string(kPreferencesFileName) + ".damaged"}));
}

// The cases are a cut-off file, an empty one, bytes that are not XML, a file with another root
// element, and two roots.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(DamagedCase{"Truncated", "<preferencesdatabase><log>Tr"},
                      DamagedCase{"Empty", ""}, DamagedCase{"NotXml", "\x01\x02 binary \xff"},
                      DamagedCase{"AClaimFile", "<tvqform><path /></tvqform>"},
                      DamagedCase{"TwoRoots", "<preferencesdatabase /><preferencesdatabase />"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PreferencesDatabaseTest, AnEarlierKeptFileIsNeverOverwritten) {
    WriteRaw(File() + ".damaged", "older");
    WriteRaw(File(), "newer damage");
    auto db = Open();
    // With .damaged taken, the next name is .damaged2, and the earlier file keeps its content
    // after the save.
    EXPECT_EQ(db->DamagedFileKeptAs(), File() + ".damaged2");
    ASSERT_TRUE(db->SaveXML());
    EXPECT_EQ(RawBytes(File() + ".damaged"), "older");
    EXPECT_EQ(RawBytes(File() + ".damaged2"), "newer damage");
}

// A directory under the file's name counts as damaged and gives one message; at the save the whole
// directory, contents included, is moved aside and a regular file takes its place.
TEST_F(PreferencesDatabaseTest, AFolderInPlaceOfTheFileIsReportedAndKeptAside) {
    fs::create_directory(File());
    WriteRaw(File() + "/inside", "kept");
    auto db = Open();
    EXPECT_EQ(db->LoadOutcome(), PreferencesLoad::Damaged);
    ASSERT_EQ(services.systemMessages.size(), 1u);
    EXPECT_EQ(services.systemMessages[0].title, "File Not Read");
    ASSERT_TRUE(db->SaveXML());
    EXPECT_EQ(RawBytes(File() + ".damaged/inside"), "kept");
    EXPECT_TRUE(fs::is_regular_file(File()));
}

TEST_F(PreferencesDatabaseTest, WithTheFolderGoneAtSaveNothingIsWrittenAndSettingsStay) {
    auto db = Open();
    db->SetLog(true);
    // Cleared, folder makes the next save find no folder: it returns false, writes nothing and
    // keeps the setting in memory for the save after folder comes back.
    folder.clear();
    EXPECT_FALSE(db->SaveXML());
    EXPECT_TRUE(FolderEntries().empty());
    EXPECT_TRUE(db->Log());
    folder = dir.path();
    EXPECT_TRUE(db->SaveXML());
    EXPECT_TRUE(Open()->Log());
}

TEST_F(PreferencesDatabaseTest, WithNoFolderAtConstructionTheSettingsStillAnswer) {
    // With no folder at construction the outcome is NoFolder, the template's values answer, and no
    // path was loaded.
    folder.clear();
    const auto db = Open();
    EXPECT_EQ(db->LoadOutcome(), PreferencesLoad::NoFolder);
    ExpectTemplateValues(*db);
    EXPECT_EQ(db->LoadedPath(), "");
}

TEST_F(PreferencesDatabaseTest, AFailedWriteIsReportedAsNotSaved) {
    WriteRaw(File(), Template());
    auto db = Open();
    db->SetLog(true);
    fs::path blocked = fs::path(dir.path()) / "blocked";
    WriteRaw(blocked.string(), "a file where a folder should be");
    // folder now names a regular file, so nothing can be created under it; the failed save returns
    // false and raises one File Not Saved message.
    folder = blocked.string();
    EXPECT_FALSE(db->SaveXML());
    ASSERT_EQ(services.systemMessages.size(), 1u);
    EXPECT_EQ(services.systemMessages[0].title, "File Not Saved");
}

} // namespace
} // namespace qx3
