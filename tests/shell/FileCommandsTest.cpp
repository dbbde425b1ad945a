// The claim file commands: saving, the questions before a claim is lost or a file overwritten,
// and opening, with the writer failing in the ways a user meets.
#include <QDir>
#include <QSignalSpy>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include <pugixml.hpp>

#include "LongNames.h"
#include "ShellTestSupport.h"
#include "Unprivileged.h"

namespace qx3::test {
namespace {

namespace fs = std::filesystem;

using FileCommandsTest = ShellTest;

// The parser's allocations of more than a megabyte fail while this lives, as they do when
// memory runs out while a large claim is parsed.
class ParserOutOfMemory {
public:
    ParserOutOfMemory()
        : m_allocate(pugi::get_memory_allocation_function()),
          m_deallocate(pugi::get_memory_deallocation_function()) {
        pugi::set_memory_management_functions(&Allocate, &std::free);
    }
    ~ParserOutOfMemory() { pugi::set_memory_management_functions(m_allocate, m_deallocate); }
    ParserOutOfMemory(const ParserOutOfMemory&) = delete;
    ParserOutOfMemory& operator=(const ParserOutOfMemory&) = delete;

private:
    static void* Allocate(std::size_t size) {
        return size > (std::size_t{1} << 20) ? nullptr : std::malloc(size);
    }
    pugi::allocation_function m_allocate;
    pugi::deallocation_function m_deallocate;
};

TEST_F(FileCommandsTest, ANewClaimIsStampedAndUnchangedAndAnEditMarksIt) {
    EXPECT_EQ(Claim().Version(), "3.0.0");
    EXPECT_TRUE(Claim().VAT());
    EXPECT_EQ(Claim().VATRate(), "20.00");
    EXPECT_EQ(Claim().path(), "");
    EXPECT_FALSE(commands.FormHasChanged());
    EXPECT_EQ(session.CaptionText(), "New QX3 File");

    QSignalSpy changed(&session, &ClaimSession::ChangedStateChanged);
    QSignalSpy caption(&session, &ClaimSession::CaptionChanged);
    Edit();
    session.Refresh();
    session.Refresh();
    EXPECT_TRUE(commands.FormHasChanged());
    EXPECT_EQ(session.CaptionText(), "New QX3 File*");
    ASSERT_EQ(changed.count(), 1); // announced once, not on every refresh
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    ASSERT_EQ(caption.count(), 1);
    EXPECT_EQ(caption.at(0).at(0).toString(), "New QX3 File*");
}

TEST_F(FileCommandsTest, SaveOnANewClaimAsksForAFileAndAddsTheExtension) {
    Edit();
    dialogs.Answer(QString::fromStdString(dir.file("Smith Costs")));
    QSignalSpy refreshed(&commands, &FileCommands::RefreshRequested);
    EXPECT_EQ(commands.SaveForm(false), SaveResult::Saved);

    const std::string path = dir.file("Smith Costs.qx3");
    ASSERT_EQ(dialogs.kinds, QStringList{"Save"});
    EXPECT_EQ(dialogs.requests[0].Filter, "Tolvex QX3 Files (*.qx3)");
    EXPECT_EQ(Claim().path(), path);
    EXPECT_FALSE(commands.FormHasChanged());
    EXPECT_EQ(session.SavedSnapshot(), RawBytes(path));
    EXPECT_EQ(session.CaptionText(), QString::fromStdString(path));
    EXPECT_EQ(refreshed.count(), 1);
}

TEST_F(FileCommandsTest, SaveWithAPathWritesWithoutAskingEvenWhenNothingChanged) {
    SaveAt("a.qx3");
    fs::remove(dir.file("a.qx3"));
    EXPECT_EQ(commands.SaveForm(false), SaveResult::Saved);
    EXPECT_TRUE(fs::exists(dir.file("a.qx3")));
    EXPECT_EQ(dialogs.kinds.size(), 1); // only the first save asked
}

TEST_F(FileCommandsTest, SaveStampsTheProgramVersion) {
    SaveAt("a.qx3");
    environment.version = "3.1.0";
    EXPECT_EQ(commands.SaveForm(false), SaveResult::Saved);
    EXPECT_EQ(Claim().Version(), "3.1.0");
    EXPECT_EQ(RawBytes(dir.file("a.qx3")), Claim().XMLOutput());
}

TEST_F(FileCommandsTest, OverwritingAnExistingFileIsAskedAndNoKeepsTheFile) {
    WriteRaw(dir.file("other.qx3"), "someone else's claim");
    Edit();
    box.Answer(mrNo);
    dialogs.Answer(QString::fromStdString(dir.file("other.qx3")));
    EXPECT_EQ(commands.SaveForm(true), SaveResult::Cancelled);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].Title, "Overwrite?");
    EXPECT_EQ(box.shown[0].Buttons, mbYesNo);
    EXPECT_EQ(RawBytes(dir.file("other.qx3")), "someone else's claim");
    EXPECT_EQ(Claim().path(), "");
    EXPECT_TRUE(commands.FormHasChanged());

    box.Answer(mrYes);
    dialogs.Answer(QString::fromStdString(dir.file("other.qx3")));
    EXPECT_EQ(commands.SaveForm(true), SaveResult::Saved);
    EXPECT_EQ(RawBytes(dir.file("other.qx3")), Claim().XMLOutput());
}

TEST_F(FileCommandsTest, SaveAsToTheClaimsOwnFileAsksToOverwriteLikeAnyOther) {
    SaveAt("a.qx3");
    box.Answer(mrYes);
    SaveAt("a.qx3");
    EXPECT_EQ(box.shown.at(0).Title, "Overwrite?");
}

// File names the path stored in a claim cannot hold as they are: characters beyond the code page
// (Łódź), and an acute accent and a tab, which every stored text replaces; and names of 255
// bytes, the file system's limit, which leave no room for the safety copy's usual "a".
class FileNameTest : public ShellTest, public ::testing::WithParamInterface<std::string> {
protected:
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_P(FileNameTest, SaveAndOpenUseTheFileTheUserChose) {
    const std::string name = GetParam();
    const std::string path = dir.file(name);
    SaveAt(name);
    EXPECT_EQ(session.CaptionText(), QString::fromStdString(path));
    Edit();
    EXPECT_EQ(commands.SaveForm(false), SaveResult::Saved);
    EXPECT_EQ(RawBytes(path), Claim().XMLOutput());
    EXPECT_EQ(Files(), std::vector<std::string>{name});

    // Opened from there, it is unchanged, and Save goes back to the same file.
    ASSERT_EQ(commands.LoadFormFromFile(QString::fromStdString(path)), OpenResult::Opened);
    EXPECT_FALSE(commands.FormHasChanged());
    EXPECT_EQ(session.CaptionText(), QString::fromStdString(path));
    Edit("Jones");
    EXPECT_EQ(commands.SaveForm(false), SaveResult::Saved);
    EXPECT_EQ(RawBytes(path), Claim().XMLOutput());
    EXPECT_EQ(Files(), std::vector<std::string>{name});
    EXPECT_EQ(dialogs.kinds.size(), 1);
}

const char* const kFileNameLabels[] = {"Lodz", "AccentAndTab", "Cjk255Bytes",
                                       "Cyrillic255Bytes"};

INSTANTIATE_TEST_SUITE_P(Names, FileNameTest,
                         ::testing::Values("\u0141\u00F3d\u017A claim.qx3",
                                           "O\u00B4Neil\tcosts.qx3", NameOfBytes(kCjkLetter),
                                           NameOfBytes(kCyrillicLetter)),
                         [](const auto& test) {
                             return std::string(kFileNameLabels[test.index]);
                         });

// How a write can fail where the user chose to save.
struct SaveFailure {
    const char* name;
    bool fullDisk;        // every write fails with "no space left"
    const char* target;   // the file chosen: in the temporary folder unless it starts with "/"
    bool readOnlyFolder;  // the folder is made read-only
};

void PrintTo(const SaveFailure& failure, std::ostream* os) { *os << failure.name; }

// What the user is left with after a Save As: read in the process that saved, and told back as
// text where that was another user's.
struct AfterSaveAs {
    int result = -1;
    int notSavedMessages = 0;
    int refreshed = 0;
    bool snapshotKept = false;
    bool changed = false;
    bool captionMarked = false;
    std::string path;
    std::string version;

    std::string Told() const {
        std::ostringstream out;
        out << result << ' ' << notSavedMessages << ' ' << refreshed << ' ' << snapshotKept << ' '
            << changed << ' ' << captionMarked << '\n'
            << path << '\n'
            << version;
        return out.str();
    }
    static AfterSaveAs Heard(const std::string& told) {
        AfterSaveAs after;
        std::istringstream in(told);
        in >> after.result >> after.notSavedMessages >> after.refreshed >> after.snapshotKept >>
            after.changed >> after.captionMarked;
        in.ignore();
        std::getline(in, after.path);
        std::getline(in, after.version);
        return after;
    }
};

class SaveFailureTest : public ShellTest, public ::testing::WithParamInterface<SaveFailure> {};

// The claim was saved at a.qx3 and then edited; Save As to the failing target must leave the
// user in no doubt and lose nothing.
TEST_P(SaveFailureTest, AFailedSaveAsIsNeverReportedAsSuccess) {
    const SaveFailure& failure = GetParam();
    SaveAt("a.qx3");
    const std::string saved = RawBytes(dir.file("a.qx3"));
    const std::string snapshot = session.SavedSnapshot();
    Edit();
    WriteRaw(dir.file("afile"), "a file where a folder is expected");
    const std::string locked = dir.file("locked");
    fs::create_directory(locked);
    // Root may write in any folder: there the save into the read-only one is made by a user the
    // group database knows, in a process of that user's, whose folders they are.
    const bool byAnotherUser = failure.readOnlyFolder && RunningAsRoot();
    if (byAnotherUser) {
        ASSERT_TRUE(GiveToUnprivileged(dir.path()) && GiveToUnprivileged(locked));
    }
    if (failure.readOnlyFolder)
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);

    const std::string target = failure.target[0] == '/' ? failure.target : dir.file(failure.target);
    dialogs.Answer(QString::fromStdString(target));
    const auto saveAs = [&] {
        QSignalSpy refreshed(&commands, &FileCommands::RefreshRequested);
        std::unique_ptr<FullDisk> full(failure.fullDisk ? new FullDisk : nullptr);
        AfterSaveAs after;
        after.result = static_cast<int>(commands.SaveForm(true));
        full.reset();
        after.notSavedMessages = CountOf(services.systemMessages, "File Not Saved");
        after.refreshed = static_cast<int>(refreshed.count());
        after.snapshotKept = session.SavedSnapshot() == snapshot;
        after.changed = commands.FormHasChanged();
        after.captionMarked = session.CaptionText().endsWith('*');
        after.path = Claim().path();
        after.version = Claim().Version();
        return after;
    };
    int ended = 0;
    const AfterSaveAs after =
        byAnotherUser ? AfterSaveAs::Heard(HearOut(StartTelling(kUnprivilegedId,
                                                                [&] { return saveAs().Told(); }),
                                                   &ended))
                      : saveAs();
    fs::permissions(locked, fs::perms::owner_all);
    if (byAnotherUser) {
        dialogs.answers.clear(); // the other user's process took it
        if (ended < 0)
            GTEST_SKIP() << "permissions do not stop root from writing, and no process could "
                            "take the identity of another user";
        ASSERT_EQ(ended, 0) << "the other user's process failed";
    }

    EXPECT_EQ(after.result, static_cast<int>(SaveResult::Failed));
    EXPECT_EQ(after.notSavedMessages, 1);     // the writer's message
    EXPECT_EQ(after.path, dir.file("a.qx3")); // the previous path
    EXPECT_EQ(after.version, "3.0.0");
    EXPECT_TRUE(after.snapshotKept); // no snapshot taken
    EXPECT_TRUE(after.changed);
    EXPECT_TRUE(after.captionMarked);
    EXPECT_EQ(after.refreshed, 0);
    EXPECT_EQ(RawBytes(dir.file("a.qx3")), saved);
    EXPECT_FALSE(fs::exists(target));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SaveFailureTest,
    ::testing::Values(SaveFailure{"FolderIsAFile", false, "afile/b.qx3", false},
                      SaveFailure{"FullDisk", true, "b.qx3", false},
                      SaveFailure{"ReadOnlyFolder", false, "locked/b.qx3", true},
                      // A folder that refuses new files even to root.
                      SaveFailure{"ProcFolder", false, "/proc/qx3-save-test.qx3", false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FileCommandsTest, AFailedSaveToTheClaimsOwnPathKeepsThePreviousFile) {
    SaveAt("a.qx3");
    const std::string saved = RawBytes(dir.file("a.qx3"));
    Edit();
    {
        FullDisk full;
        EXPECT_EQ(commands.SaveForm(false), SaveResult::Failed);
    }
    EXPECT_EQ(RawBytes(dir.file("a.qx3")), saved);
    EXPECT_TRUE(commands.FormHasChanged());
    EXPECT_EQ(CountOf(services.systemMessages, "File Not Saved"), 1);
}

// What New, Open and Exit do after the save question, by the answer and by how saving went.
struct QuestionCase {
    const char* name;
    int answer;          // to "Save?"
    const char* saveTo;  // the Save dialog's answer after Yes ("" cancels); nullptr: no dialog
    bool fullDisk;
    bool goesOn;
};

void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class SaveQuestionTest : public ShellTest, public ::testing::WithParamInterface<QuestionCase> {
protected:
    // Runs the question for a changed, never-saved claim; returns whether the caller went on.
    template <class Command> auto Ask(Command command) {
        const QuestionCase& c = GetParam();
        Edit();
        box.Answer(c.answer);
        if (c.saveTo)
            dialogs.Answer(*c.saveTo ? QString::fromStdString(dir.file(c.saveTo)) : QString());
        std::unique_ptr<FullDisk> full(c.fullDisk ? new FullDisk : nullptr);
        return command();
    }
    void ExpectQuestionShown() {
        ASSERT_GE(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].Title, "Save?");
        EXPECT_EQ(box.shown[0].Message, "Save changes to this form before closing?");
        EXPECT_EQ(box.shown[0].Buttons, mbYesNoCancel);
    }
};

TEST_P(SaveQuestionTest, New) {
    const auto before = session.CurrentClaimShared();
    const bool replaced = Ask([&] { return commands.NewForm(false); });
    ExpectQuestionShown();
    EXPECT_EQ(replaced, GetParam().goesOn);
    EXPECT_EQ(session.CurrentClaimShared() != before, GetParam().goesOn);
    if (!GetParam().goesOn) {
        EXPECT_TRUE(commands.FormHasChanged()); // the old claim stays, still changed
        EXPECT_EQ(Claim().ClientDetails()->Surname(), "Smith");
    }
}

TEST_P(SaveQuestionTest, Open) {
    const auto before = session.CurrentClaimShared();
    const OpenResult result = Ask([&] {
        if (GetParam().goesOn)
            dialogs.Answer(""); // the Open dialog comes only when the question lets it
        return commands.OpenForm();
    });
    ExpectQuestionShown();
    EXPECT_EQ(result, OpenResult::Cancelled);
    EXPECT_EQ(dialogs.kinds.contains("Open"), GetParam().goesOn);
    EXPECT_EQ(session.CurrentClaimShared(), before);
}

TEST_P(SaveQuestionTest, Exit) {
    const bool ends = Ask([&] { return commands.ConfirmExit(); });
    ExpectQuestionShown();
    EXPECT_EQ(ends, GetParam().goesOn);
    const bool logged = environment.log.size() >= 2 &&
                        environment.log.end()[-2] == "Program Ended" &&
                        environment.log.back() == std::string(110, '#');
    EXPECT_EQ(logged, GetParam().goesOn);
    if (GetParam().answer == mrNo) { // No writes nothing at all
        EXPECT_TRUE(fs::is_empty(dir.path()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveQuestionTest,
    ::testing::Values(QuestionCase{"Yes_Saved", mrYes, "c.qx3", false, true},
                      QuestionCase{"Yes_SaveDialogCancelled", mrYes, "", false, false},
                      QuestionCase{"Yes_SaveFailed", mrYes, "c.qx3", true, false},
                      QuestionCase{"No", mrNo, nullptr, false, true},
                      QuestionCase{"Cancel", mrCancel, nullptr, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FileCommandsTest, AnUnchangedClaimIsNotAskedAbout) {
    EXPECT_TRUE(commands.ConfirmExit());
    EXPECT_TRUE(commands.NewForm(false));
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(FileCommandsTest, OpeningAFileSavedHereShowsNoChangesAndAskNothingOnExit) {
    SaveAt("a.qx3");
    dialogs.Answer(QString::fromStdString(dir.file("a.qx3")));
    QSignalSpy replaced(&commands, &FileCommands::ClaimReplaced);
    EXPECT_EQ(commands.OpenForm(), OpenResult::Opened);
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(Claim().path(), dir.file("a.qx3"));
    EXPECT_FALSE(commands.FormHasChanged());
    EXPECT_TRUE(commands.ConfirmExit());
}

// Started in a claim's folder with the claim's name, or given a relative name by the dialog: the
// claim records where it lies, so it is unchanged and nothing is asked on exit.
TEST_F(FileCommandsTest, AClaimOpenedByARelativePathRecordsItsWholePathAndIsUnchanged) {
    fs::create_directories(dir.file("claims/sub"));
    fs::create_directory(dir.file("real"));
    fs::create_directory_symlink(dir.file("real"), dir.file("linked"));
    SaveAt("claims/a.qx3");
    SaveAt("linked/b.qx3");
    const struct {
        const char* label;
        const char* saved;   // where the claim was saved, in the temporary folder
        const char* started; // the working folder
        const char* given;
    } cases[] = {
        {"its name in its folder", "claims/a.qx3", "claims", "a.qx3"},
        {"with . and ..", "claims/a.qx3", "claims/sub", "./../a.qx3"},
        {"in a folder the user reached through a link", "linked/b.qx3", "linked", "b.qx3"},
    };
    for (const auto& c : cases)
        for (const bool fromDialog : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (fromDialog ? ", dialog" : ", command line"));
            const std::string whole = dir.file(c.saved);
            const StartedIn started(dir.file(c.started));
            if (fromDialog)
                dialogs.Answer(c.given);
            ASSERT_EQ(fromDialog ? commands.OpenForm() : commands.LoadFormFromFile(c.given),
                      OpenResult::Opened);
            EXPECT_EQ(Claim().path(), whole);
            EXPECT_EQ(session.CaptionText(), QString::fromStdString(whole));
            EXPECT_FALSE(commands.FormHasChanged());
            EXPECT_TRUE(commands.ConfirmExit()); // no "Save?" (an unscripted box fails)
        }
}

// A ".." after a link leads out of the link's target, not back beside the link: the file saved
// is the file opened.
TEST_F(FileCommandsTest, ADotDotAfterALinkIsKeptSoSaveWritesTheFileOpened) {
    fs::create_directories(dir.file("real/inner"));
    fs::create_directory_symlink(dir.file("real/inner"), dir.file("deep"));
    SaveAt("real/x.qx3");
    WriteRaw(dir.file("x.qx3"), "another file");
    const StartedIn started(dir.path());
    ASSERT_EQ(commands.LoadFormFromFile("deep/../x.qx3"), OpenResult::Opened);
    EXPECT_EQ(Claim().path(), dir.file("deep/../x.qx3"));
    Edit("Jones");
    ASSERT_EQ(commands.SaveForm(false), SaveResult::Saved);
    EXPECT_EQ(RawBytes(dir.file("real/x.qx3")), Claim().XMLOutput());
    EXPECT_EQ(RawBytes(dir.file("x.qx3")), "another file");
}

// Never the working folder, which is often the program's own: the current claim's folder, else
// the folder last used, else home.
TEST_F(FileCommandsTest, TheFileDialogsStartInTheClaimsFolderElseTheLastUsedElseHome) {
    for (const char* folder : {"one", "two", "program"})
        fs::create_directory(dir.file(folder));
    const StartedIn started(dir.file("program"));
    const auto startedIn = [&] {
        dialogs.Answer("");
        commands.OpenForm();
        return dialogs.requests.back().StartFolder.toStdString();
    };

    EXPECT_EQ(startedIn(), QDir::homePath().toStdString()) << "nothing used yet";
    environment.lastClaimFolder = dir.file("two");
    EXPECT_EQ(startedIn(), dir.file("two")) << "the folder an earlier run used";

    SaveAt("one/a.qx3");
    EXPECT_EQ(startedIn(), dir.file("one")) << "the claim's folder";
    EXPECT_EQ(environment.lastClaimFolder, dir.file("one")) << "kept for the next run";

    ASSERT_TRUE(commands.NewForm(false));
    environment.lastClaimFolder = dir.file("two"); // another run of the program meanwhile
    EXPECT_EQ(startedIn(), dir.file("one")) << "the folder this run used last";
}

// Memory runs out while a large claim is parsed: the user is told so, never that the file is
// not a claim, and the claim that was open stays open with its edits. With memory, it opens.
TEST_F(FileCommandsTest, MemoryRunningOutWhileAClaimIsReadLeavesTheOpenClaimOpen) {
    const std::string path = dir.file("large.qx3");
    {
        clsQX3Form large;
        large.SetNotes(std::string(std::size_t{2} << 20, 'x'));
        WriteRaw(path, large.XMLOutput());
    }
    Edit();
    const clsQX3Form* const open = &Claim();
    {
        const ParserOutOfMemory parser;
        EXPECT_EQ(commands.LoadFormFromFile(QString::fromStdString(path)),
                  OpenResult::OutOfMemory);
    }
    EXPECT_EQ(&Claim(), open);
    EXPECT_EQ(Claim().ClientDetails()->Surname(), "Smith");
    EXPECT_TRUE(commands.FormHasChanged());
    EXPECT_TRUE(services.messages.empty()) << services.messages.at(0).message;
    ASSERT_EQ(services.systemMessages.size(), 1u);
    EXPECT_EQ(services.systemMessages[0].title, "File Not Read");
    EXPECT_NE(services.systemMessages[0].message.find(path + "\n\nThe error reported is:\n\n"
                                                      "12 - Cannot allocate memory"),
              std::string::npos)
        << services.systemMessages[0].message;

    EXPECT_EQ(commands.LoadFormFromFile(QString::fromStdString(path)), OpenResult::Opened);
    EXPECT_EQ(Claim().Notes().size(), std::size_t{2} << 20);
}

// Only a claim opened or saved makes its folder the one last used: an open or save that failed,
// or a Save As given up at the overwrite question, leaves the folder used before, for this run
// and the next (a long path that failed is never stored).
TEST_F(FileCommandsTest, AnOpenOrSaveThatFailedLeavesTheFolderLastUsed) {
    for (const char* folder : {"used", "other"})
        fs::create_directory(dir.file(folder));
    WriteRaw(dir.file("other/damaged.qx3"), "not xml at all <<<");
    WriteRaw(dir.file("other/taken.qx3"), "someone else's claim");
    std::string longPath = dir.path();
    while (longPath.size() < 112 * 1024)
        longPath += "/" + std::string(200, 'f');
    longPath += "/claim.qx3";
    const auto open = [&](const std::string& path) {
        EXPECT_EQ(commands.LoadFormFromFile(QString::fromStdString(path)), OpenResult::NotAClaim);
    };
    const auto saveAs = [&](const std::string& path) {
        dialogs.Answer(QString::fromStdString(path));
        EXPECT_NE(commands.SaveForm(true), SaveResult::Saved);
    };
    struct Case {
        const char* name;
        std::function<void()> attempt;
    };
    const Case cases[] = {
        {"a missing file in an existing folder", [&] { open(dir.file("other/missing.qx3")); }},
        {"a damaged file", [&] { open(dir.file("other/damaged.qx3")); }},
        {"a 112 KB path", [&] { open(longPath); }},
        {"Save As answered No to Overwrite?",
         [&] {
             box.Answer(mrNo);
             saveAs(dir.file("other/taken.qx3"));
         }},
        {"Save As on a full disk",
         [&] {
             const FullDisk full;
             saveAs(dir.file("other/new.qx3"));
         }},
        {"Save As into a missing folder", [&] { saveAs(longPath); }},
    };
    // A failure shows the start of a long path, not 112 KB of it.
    const auto shortened = [](const std::string& path) {
        return path.size() <= 200 ? path : path.substr(0, 200) + "...";
    };
    SaveAt("used/a.qx3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(commands.NewForm(true));
        c.attempt();
        ASSERT_TRUE(commands.NewForm(true));
        dialogs.Answer("");
        commands.OpenForm();
        EXPECT_EQ(shortened(dialogs.requests.back().StartFolder.toStdString()), dir.file("used"));
        EXPECT_EQ(shortened(environment.lastClaimFolder), dir.file("used"));
    }
}

// A link the user made to a claim is the user's own: saving goes to the file it points to.
TEST_F(FileCommandsTest, AClaimOpenedThroughALinkIsSavedToWhereTheLinkPoints) {
    fs::create_directory(dir.file("real"));
    SaveAt("real/a.qx3");
    fs::create_symlink("real/a.qx3", dir.file("link.qx3"));
    ASSERT_EQ(commands.LoadFormFromFile(QString::fromStdString(dir.file("link.qx3"))),
              OpenResult::Opened);
    Edit("Through the link");
    ASSERT_EQ(commands.SaveForm(false), SaveResult::Saved);
    EXPECT_TRUE(fs::is_symlink(dir.file("link.qx3")));
    EXPECT_EQ(RawBytes(dir.file("real/a.qx3")), Claim().XMLOutput());
}

// A link another user made to the claim is not the user's: File > Save refuses it where that
// user may not write the file, says why, and the claim keeps its changes. A file gone since is
// not made again through another user's link, the folder owner's included.
TEST_F(FileCommandsTest, SaveThroughAnotherUsersLinkIsRefusedAndTheClaimStaysChanged) {
    if (!RunningAsRoot())
        GTEST_SKIP() << "a link of another user's needs root to make";
    constexpr uid_t kFolderOwner = 64011;
    const struct {
        const char* name;
        uid_t linkOwner;
        bool fileGone;
        const char* said;
    } cases[] = {
        {"another user's link to the claim", 64013, false,
         "belongs to another user, stranger (user 64013), and leads to a file that user may not "
         "write"},
        {"the folder owner's link, its file gone since", kFolderOwner, true,
         "belongs to another user, owner (user 64011), and leads to no file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.file("shared"));
        fs::create_directories(dir.file("shared/real"));
        SaveAt("shared/real/a.qx3");
        const std::string file = dir.file("shared/real/a.qx3");
        const std::string link = dir.file("shared/link.qx3");
        ASSERT_EQ(::chown(dir.file("shared").c_str(), kFolderOwner, kFolderOwner), 0);
        fs::create_symlink("real/a.qx3", link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(commands.LoadFormFromFile(QString::fromStdString(link)), OpenResult::Opened);
        const std::string saved = RawBytes(file);
        if (c.fileGone)
            fs::remove(file);
        Edit("Through the link");
        services.systemMessages.clear();

        EXPECT_EQ(commands.SaveForm(false), SaveResult::Failed);
        ASSERT_EQ(CountOf(services.systemMessages, "File Not Saved"), 1);
        EXPECT_NE(services.systemMessages[0].message.find(c.said), std::string::npos)
            << services.systemMessages[0].message;
        EXPECT_TRUE(commands.FormHasChanged());
        EXPECT_TRUE(session.CaptionText().endsWith('*'));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::exists(file), !c.fileGone);
        if (!c.fileGone) {
            EXPECT_EQ(RawBytes(file), saved);
        }
    }
}

TEST_F(FileCommandsTest, AFileOpenedFromAnotherPlaceShowsAsChangedAtOnce) {
    SaveAt("a.qx3");
    fs::rename(dir.file("a.qx3"), dir.file("moved.qx3"));
    EXPECT_EQ(commands.LoadFormFromFile(QString::fromStdString(dir.file("moved.qx3"))),
              OpenResult::Opened);
    EXPECT_EQ(Claim().path(), dir.file("moved.qx3"));
    EXPECT_TRUE(commands.FormHasChanged());
    EXPECT_EQ(session.CaptionText(), QString::fromStdString(dir.file("moved.qx3") + "*"));
}

TEST_F(FileCommandsTest, ADamagedFileIsReportedAndANewClaimTakesItsPlace) {
    for (const char* bytes : {"", "not xml at all <<<", "<other><a/></other>", "<tvqform><a>"}) {
        SCOPED_TRACE(bytes);
        services.messages.clear();
        WriteRaw(dir.file("bad.qx3"), bytes);
        Edit();
        QSignalSpy replaced(&commands, &FileCommands::ClaimReplaced);
        EXPECT_EQ(commands.LoadFormFromFile(QString::fromStdString(dir.file("bad.qx3"))),
                  OpenResult::NotAClaim);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].title, "Error");
        EXPECT_EQ(replaced.count(), 1);
        EXPECT_EQ(Claim().path(), "");
        EXPECT_EQ(Claim().ClientDetails()->Surname(), "");
        EXPECT_FALSE(commands.FormHasChanged());
        EXPECT_EQ(RawBytes(dir.file("bad.qx3")), bytes); // the file is left alone
    }
}

TEST_F(FileCommandsTest, OpeningAPathThatDoesNotExistCreatesNoFile) {
    for (const std::string& missing : {dir.file("missing.qx3"), dir.file("nofolder/missing.qx3")}) {
        EXPECT_EQ(commands.LoadFormFromFile(QString::fromStdString(missing)),
                  OpenResult::NotAClaim);
        EXPECT_FALSE(fs::exists(missing));
        EXPECT_FALSE(fs::exists(missing + "a"));
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
    // Nor does a later save go there: the new claim has no path.
    EXPECT_EQ(Claim().path(), "");
}

TEST_F(FileCommandsTest, CancellingTheOpenDialogLoadsNothingButRefreshes) {
    const auto before = session.CurrentClaimShared();
    dialogs.Answer("");
    QSignalSpy refreshed(&commands, &FileCommands::RefreshRequested);
    EXPECT_EQ(commands.OpenForm(), OpenResult::Cancelled);
    EXPECT_EQ(session.CurrentClaimShared(), before);
    EXPECT_EQ(refreshed.count(), 1);
}

TEST_F(FileCommandsTest, AFileFromANewerVersionWarnsAndStaysOpen) {
    struct Case {
        const char* stamped;
        bool warns;
    };
    environment.version = "1.1.140";
    for (const Case c : {Case{"1.2.0", true}, Case{"1.1.141", true}, Case{"1.1.139", false},
                         Case{"0.9.500", false}, Case{"1.1.140", false}, Case{"", false}}) {
        SCOPED_TRACE(c.stamped);
        box.shown.clear();
        Claim().SetVersion(c.stamped);
        WriteRaw(dir.file("v.qx3"), Claim().XMLOutput());
        if (c.warns)
            box.Answer(mrOK);
        EXPECT_EQ(commands.LoadFormFromFile(QString::fromStdString(dir.file("v.qx3"))),
                  OpenResult::Opened);
        EXPECT_EQ(Claim().Version(), c.stamped);
        ASSERT_EQ(box.shown.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(box.shown[0].Title, "Version Error");
            EXPECT_EQ(box.shown[0].Buttons, mbOK);
            const QStringList paragraphs = box.shown[0].Message.split("\r\n\r\n");
            ASSERT_EQ(paragraphs.size(), 4);
            EXPECT_EQ(paragraphs[1], QString("This file was created in version %1, you are "
                                             "currently running version 1.1.140")
                                         .arg(c.stamped));
        }
    }
}

// The loader's message runs while the claim is loading; whatever the program does meanwhile,
// the claim being loaded stays alive until the loader has finished with it.
class ReplacingServices : public RecordingServices {
public:
    MessageResult CustomMessage(const std::string& message, const std::string& title,
                                MessageButtons buttons, MessageIcon icon) override {
        if (onMessage)
            onMessage();
        return RecordingServices::CustomMessage(message, title, buttons, icon);
    }
    std::function<void()> onMessage;
};

TEST(FileCommandsLoading, ReplacingTheClaimWhileALoadFailsFreesNothingInUse) {
    ReplacingServices services;
    FakeShellEnvironment environment;
    ClaimSession session;
    FileCommands commands(session, environment);
    commands.NewForm(true);
    TempDir dir;
    WriteRaw(dir.file("bad.qx3"), "<nothing/>");
    services.onMessage = [&] { commands.NewForm(true); };
    EXPECT_EQ(commands.LoadFormFromFile(QString::fromStdString(dir.file("bad.qx3"))),
              OpenResult::NotAClaim);
    EXPECT_TRUE(session.HasClaim());
    EXPECT_FALSE(commands.FormHasChanged());
}

} // namespace
} // namespace qx3::test
