// Whole runs of the export: the sheets of the included pages joined in order into the one
// document, the work folder gone afterwards, and every failure collected into one result that
// never passes for a complete run.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DocxFixture.h"
#include "ExportFixture.h"
#include "FileAccess.h"
#include "RecordedFlushes.h"
#include "SharedFolders.h"
#include "Unprivileged.h"
#include "frmExportToWord.h"

using namespace qx3;
using namespace qx3::test;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// The installed templates copied into a folder of the test's own, less the named ones.
void CopyTemplates(const std::string& to, const Strings& without = {}) {
    for (const auto& e : fs::directory_iterator(QX3_TEMPLATES_DIR))
        if (std::find(without.begin(), without.end(), e.path().stem().string()) == without.end())
            fs::copy_file(e.path(), fs::path(to) / e.path().filename());
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Strings Between(const Strings& lines, const std::string& prefix) {
    Strings out;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0)
            out.push_back(l);
    return out;
}

// The id of a process that has ended (and been reaped).
pid_t DeadPid() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Files may grow no larger than `bytes` while it lives, as on a nearly full disk; a write
// beyond fails (EFBIG) rather than ending the process.
class SmallFiles {
public:
    explicit SmallFiles(rlim_t bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit small = m_old;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~SmallFiles() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    SmallFiles(const SmallFiles&) = delete;
    SmallFiles& operator=(const SmallFiles&) = delete;

private:
    rlimit m_old{};
    void (*m_signal)(int);
};

// What an export reads, the templates and the fonts, copied where every user can read them:
// a run as another user never reads them from the build, which may lie where that user cannot
// enter (a clone in a 0700 temporary folder or in root's home).
struct ExportNeeds {
    ReadableCopies copies;
    std::string templates = copies.Copy(QX3_TEMPLATES_DIR, "Templates");
    std::string fonts = copies.Copy(QX3_TEST_FONTS_CONF, "fonts.conf");

    ExportNeeds() {
        const std::string cache = copies.path() + "/fontcache";
        fs::create_directory(cache);
        ::chmod(cache.c_str(), 0777); // the run's user keeps the fonts' cache there
        std::string conf = Slurp(fonts);
        const size_t from = conf.find("<cachedir>"), to = conf.find("</cachedir>");
        if (from != std::string::npos && to != std::string::npos)
            conf.replace(from, to - from, "<cachedir>" + cache);
        std::ofstream(fonts, std::ios::trunc) << conf;
    }
};

// Runs `body` as the user `uid` (as the tester when the tests do not run as root) with the
// export's needs, and returns what it said: "" for all well. A child that could not run says so.
std::string ToldAs(uid_t uid, const std::vector<gid_t>& groups, const ExportNeeds& needs,
                   const std::function<std::string()>& body) {
    int told[2];
    if (::pipe(told) != 0)
        return "no pipe";
    const int result =
        RunAs(uid, uid, groups,
              [&] {
                  ::setenv("FONTCONFIG_FILE", needs.fonts.c_str(), 1);
                  std::string said = body();
                  said.resize(std::min<size_t>(said.size(), 4096)); // within the pipe's buffer
                  (void)!::write(told[1], said.data(), said.size());
                  return 0;
              },
              {needs.templates, needs.fonts});
    ::close(told[1]);
    std::string said(4096, '\0');
    const ssize_t got = ::read(told[0], said.data(), said.size());
    said.resize(got > 0 ? static_cast<size_t>(got) : 0);
    ::close(told[0]);
    if (result == kCannotReadItsNeeds)
        return "the user cannot read what the test gave it (the error output says what)";
    return result == 0 ? said : "cannot act as the user " + std::to_string(uid);
}

bool Shown(const RecordingProgressBar& bar, const std::string& state) {
    return std::find(bar.shown.begin(), bar.shown.end(), state) != bar.shown.end();
}

} // namespace

TEST(ExportRunTest, AClaim1ExportJoinsItsPagesInOrderAndLeavesNoWorkFolder) {
    ExportFixture f("Claim1");
    f.claim.ClientDetails()->SetSurname("O'Brien");
    f.claim.LateSubmission()->SetExplanation(std::string(401, 'x'));
    RecordingProgressBar bar;
    const std::string before = f.claim.XMLOutput();

    const ExportResult result = f.Export();

    EXPECT_TRUE(result.Complete());
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(result.written, f.Output());
    EXPECT_TRUE(f.Leftovers().empty());
    EXPECT_TRUE(f.services.messages.empty());
    EXPECT_EQ(f.claim.XMLOutput(), before); // exporting writes nothing into the claim

    const docx::DocumentContent doc = f.Read();
    EXPECT_TRUE(TagsLeft(doc).empty());
    // Every page of the form's table makes one sheet, page 2 a continuation sheet too.
    Strings templates;
    Strings begins = {"Begin Export Word Claim1"}, ends;
    for (const ExportPage& page : Claim1Pages()) {
        templates.push_back(page.templates.front());
        if (page.page == 2)
            templates.push_back("Claim1 P2 Late Submission Cont");
        begins.push_back("Begin Export Word " + std::string(page.logName));
        ends.push_back("End Export Word " + std::string(page.logName));
    }
    ends.push_back("End Export Word Claim1");
    ASSERT_EQ(doc.sheets.size(), templates.size());
    std::vector<TagValues> sheets;
    for (size_t i = 0; i < templates.size(); ++i)
        sheets.push_back(ReadTags(doc.sheets[i], templates[i]));
    EXPECT_EQ(sheets[0]["{surname}"], "O'Brien");
    EXPECT_EQ(sheets[0]["{or}"], " ");
    EXPECT_EQ(sheets[1]["{explanation}"], "See Page 2 (2)");
    EXPECT_EQ(sheets[1]["{or}"], "(1)");
    EXPECT_EQ(sheets[2]["{explanation}"], std::string(401, 'x'));
    EXPECT_EQ(sheets[2]["{or}"], "(2)");
    EXPECT_EQ(sheets.back()["{or}"], " ");

    EXPECT_EQ(Between(f.services.log, "Begin Export Word Claim1"), begins);
    EXPECT_EQ(Between(f.services.log, "End Export Word Claim1"), ends);
    EXPECT_TRUE(Shown(bar, "1/11 Exporting Page 1"));
    EXPECT_TRUE(Shown(bar, "10/11 Exporting Page 10")); // the fullest before joining
    EXPECT_TRUE(Shown(bar, "2/" + std::to_string(templates.size()) + " Combining Documents"));
    EXPECT_EQ(bar.value, 0); // cleared at the end
    EXPECT_TRUE(bar.text.isEmpty());
}

TEST(ExportRunTest, OnlyTheJoinedDocumentIsFlushedToDiskNotTheScratchSheets) {
    ExportFixture f("Claim1");
    f.claim.LateSubmission()->SetExplanation(std::string(401, 'x')); // a continuation sheet too
    RecordedFlushes flushes;

    const ExportResult result = f.Export();

    ASSERT_TRUE(result.Complete());
    // The joined document in the work folder, then its copy beside the output, each a temporary
    // file and then the folder it is renamed in.
    ASSERT_EQ(flushes.names().size(), 4u);
    for (const size_t file : {0u, 2u})
        EXPECT_EQ(flushes.names()[file].rfind(result.written.filename().string() + ".~", 0), 0u)
            << flushes.names()[file];
    EXPECT_EQ(flushes.names()[1].rfind("~QX3Temp-", 0), 0u) << flushes.names()[1];
    EXPECT_EQ(flushes.names()[3], result.written.parent_path().filename().string());
}

TEST(ExportRunTest, AClaim1AExportGivesItsOwnDocumentAndAnExcludedPageNoSheet) {
    ExportFixture f("Claim1A");
    f.SetIncluded(13, false);
    f.claim.DetailsOfCostsAwarded()->SetTotalCostsAwarded("1500");
    RecordingProgressBar bar;

    const ExportResult result = f.Export();

    EXPECT_TRUE(result.Complete());
    EXPECT_EQ(f.Output().filename(), "Claim1A.docx");
    EXPECT_TRUE(f.Leftovers().empty());
    const docx::DocumentContent doc = f.Read();
    EXPECT_TRUE(TagsLeft(doc).empty());
    Strings templates; // one sheet for every page of the form's table but page 13
    for (const ExportPage& page : Claim1aPages())
        if (page.page != 13)
            templates.push_back(page.templates.front());
    ASSERT_EQ(doc.sheets.size(), templates.size());
    for (size_t i = 0; i < templates.size(); ++i)
        ReadTags(doc.sheets[i], templates[i]); // each sheet is the page it should be
    const size_t p12 = static_cast<size_t>(
        std::find(templates.begin(), templates.end(), "Claim1A P12") - templates.begin());
    ASSERT_LT(p12, templates.size());
    EXPECT_EQ(ReadTags(doc.sheets[p12], "Claim1A P12")["{totalcosts}"], "1,500.00");
    // An excluded page leaves only its begin line.
    EXPECT_EQ(Between(f.services.log, "Begin Export Word Claim1a Page 13").size(), 1u);
    EXPECT_TRUE(Between(f.services.log, "End Export Word Claim1a Page 13").empty());
    EXPECT_TRUE(Shown(bar, "12/13 Exporting Page 12"));
}

TEST(ExportRunTest, AMissingTemplateIsReportedAndNothingIsWrittenOrLeftBehind) {
    ExportFixture f("Claim1");
    TempDir templates;
    CopyTemplates(templates.path(), {"Claim1 P2", "Claim1 P10"});
    // An earlier export's document stays as it was when the run fails.
    std::ofstream(f.Output()) << "earlier";

    const ExportResult result = f.Export(templates.path());

    EXPECT_FALSE(result.Complete());
    EXPECT_TRUE(result.written.empty());
    ASSERT_EQ(result.problems.size(), 2u);
    EXPECT_EQ(result.problems[0].sheet, "2(1)");
    EXPECT_NE(result.problems[0].what.find("\"Claim1 P2\" is missing"), std::string::npos);
    EXPECT_EQ(result.problems[1].sheet, "10(1)");
    EXPECT_EQ(Slurp(f.Output()), "earlier");
    EXPECT_TRUE(f.Leftovers().empty());
    EXPECT_TRUE(f.services.messages.empty()); // shown once, by the window, not here
    const std::string message = ProblemsMessage(result, "Claim1.docx");
    EXPECT_EQ(message.rfind("The document was not exported.", 0), 0u);
    EXPECT_NE(message.find("Sheet 2(1): The page template \"Claim1 P2\" is missing"),
              std::string::npos);
}

TEST(ExportRunTest, ATemplateTheEngineCannotOpenIsOneProblemOfItsSheetNotAMessageBox) {
    ExportFixture f("Claim1", {1, 9});
    TempDir templates;
    CopyTemplates(templates.path(), {"Claim1 P9"});
    std::ofstream(fs::path(templates.path()) / "Claim1 P9.docx") << "not a document";

    const ExportResult result = f.Export(templates.path());

    EXPECT_FALSE(result.Complete());
    EXPECT_TRUE(result.written.empty());
    ASSERT_EQ(result.problems.size(), 1u); // one report per wrapper object, as a value
    EXPECT_EQ(result.problems[0].sheet, "9(1)");
    EXPECT_EQ(result.problems[0].what.rfind("The sheet could not be opened: ", 0), 0u);
    EXPECT_TRUE(f.services.messages.empty());
    EXPECT_FALSE(fs::exists(f.Output()));
    EXPECT_TRUE(f.Leftovers().empty());
}

TEST(ExportRunTest, AProblemNamesItsSheetOrTheDocumentAndWhatFailedInPlainWords) {
    // Never a step's name ("Sheet joining:") nor an operation's ("(OpenDocument)"): the sheet
    // or the joined document, what could not be done to it, and why.
    const std::string footnote =
        "<w:p><w:r><w:t>text</w:t></w:r><w:r><w:footnoteReference w:id=\"2\"/></w:r></w:p>";
    const struct {
        const char* name;
        std::vector<int> pages;
        std::string brokenTemplate; // replaced in the test's templates
        std::string body;           // its body; empty: not a document at all
        std::string explanation;    // of the late submission
        std::string line;           // the first problem's line starts so
        std::string then;           // and goes on to hold this
    } cases[] = {
        {"a template the engine cannot open",
         {1, 9},
         "Claim1 P9",
         "",
         "",
         "Sheet 9(1): The sheet could not be opened: the file ",
         "9(1).docx is not a word-processor document."},
        {"a continuation template that cannot be measured",
         {2},
         "Claim1 P2 Late Submission Cont",
         "",
         std::string(500, 'x'),
         "Sheet 2(1): The page template \"Claim1 P2 Late Submission Cont\" could not be "
         "measured: the file ",
         "Claim1 P2 Late Submission Cont.docx is not a word-processor document."},
        {"a sheet the joined document cannot take",
         {1, 9},
         "Claim1 P9",
         footnote,
         "",
         "Claim1.docx could not be made: sheet 9(1) could not be added to it: the document ",
         "has footnotes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f("Claim1", c.pages);
        f.claim.LateSubmission()->SetExplanation(c.explanation);
        TempDir templates;
        CopyTemplates(templates.path(), {c.brokenTemplate});
        const std::string broken = templates.file(c.brokenTemplate + ".docx");
        if (c.body.empty())
            std::ofstream(broken) << "not a document";
        else
            WriteDocx(broken, c.body);

        const ExportResult result = f.Export(templates.path());

        ASSERT_FALSE(result.problems.empty());
        const std::string line = ProblemLine(result.problems[0]);
        EXPECT_EQ(line.rfind(c.line, 0), 0u) << line;
        EXPECT_NE(line.find(c.then), std::string::npos) << line;
        EXPECT_TRUE(result.written.empty());
    }
}

TEST(ExportRunTest, AnUnreadableAmountCountsZeroAndIsListedButTheDocumentIsWritten) {
    ExportFixture f("Claim1", {1});
    f.claim.PreviousAdvice()->SetTotalCostsIncurred("12,5x");

    const ExportResult result = f.Export();

    EXPECT_FALSE(result.Complete());
    EXPECT_EQ(result.written, f.Output());
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].sheet, "1(1)");
    EXPECT_FALSE(result.problems[0].spoilsOutput);
    EXPECT_EQ(ReadTags(f.Read().sheets.at(0), "Claim1 P1")["{totalcostsincurred}"], " ");
    EXPECT_EQ(ProblemsMessage(result, "Claim1.docx")
                  .rfind("Claim1.docx was exported, but the following problems were found:", 0),
              0u);
    EXPECT_TRUE(f.Leftovers().empty());
}

TEST(ExportRunTest, TheRunNeverTouchesAnOldWorkFolderNorWhatALinkPointsTo) {
    ExportFixture f("Claim1", {1});
    TempDir elsewhere;
    const fs::path outside = fs::path(elsewhere.path()) / "precious.docx";
    std::ofstream(outside) << "precious";
    const fs::path old = fs::path(f.folder.path()) / "~QX3Temp";
    fs::create_directory(old);
    std::ofstream(old / "1(1).docx") << "old sheet";
    fs::create_symlink(outside, old / "2(1).docx");
    fs::create_directory_symlink(elsewhere.path(), fs::path(f.folder.path()) / "~QX3Temp-link");

    EXPECT_TRUE(f.Export().Complete());

    EXPECT_EQ(Slurp(old / "1(1).docx"), "old sheet");
    EXPECT_TRUE(fs::is_symlink(old / "2(1).docx"));
    EXPECT_EQ(Slurp(outside), "precious");
    Strings left = f.Leftovers();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Strings{"~QX3Temp", "~QX3Temp-link"}));
    EXPECT_EQ(fs::directory_iterator(elsewhere.path())->path(), outside);
}

TEST(ExportRunTest, NoIncludedPageOrNoExportFolderWritesNothing) {
    {
        ExportFixture f("Claim1");
        for (int page = 1; page <= 13; ++page)
            f.SetIncluded(page, false);
        EXPECT_FALSE(AnyPageIncluded(f.claim));
        const ExportResult result = f.Export();
        EXPECT_TRUE(result.written.empty());
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_EQ(result.problems[0].what, "No pages are selected for export.");
        EXPECT_TRUE(f.Leftovers().empty());
    }
    {
        ExportFixture f("Claim1");
        f.claim.SetExportPath(f.folder.file("gone"));
        const ExportResult result = f.Export();
        EXPECT_TRUE(result.written.empty());
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_NE(result.problems[0].what.find("work folder could not be made"), std::string::npos);
        EXPECT_TRUE(f.Leftovers().empty());
    }
    {
        ExportFixture f("Claim2");
        const ExportResult result = f.Export();
        EXPECT_FALSE(result.Complete());
        EXPECT_TRUE(f.Leftovers().empty());
    }
}

TEST(ExportRunTest, TheTemplatesOfAFormAreCheckedBeforeExporting) {
    EXPECT_TRUE(CheckTemplates("Claim1", QX3_TEMPLATES_DIR).Usable());
    EXPECT_TRUE(CheckTemplates("Claim1A", QX3_TEMPLATES_DIR).Usable());
    TempDir templates;
    CopyTemplates(templates.path(), {"Claim1 P2 Late Submission Cont", "Claim1A P13"});
    EXPECT_EQ(CheckTemplates("Claim1", templates.path()).missing,
              (Strings{"Claim1 P2 Late Submission Cont"}));
    EXPECT_EQ(CheckTemplates("Claim1A", templates.path()).missing, (Strings{"Claim1A P13"}));
    EXPECT_EQ(CheckTemplates("Claim1A", templates.path()).unreadable, "");
    const QString why = ExportUnavailableMessage("Claim1A", templates.path());
    EXPECT_TRUE(why.contains("could not find") && why.contains("reinstall")) << why.toStdString();
    EXPECT_EQ(ExportUnavailableMessage("Claim1", QX3_TEMPLATES_DIR), "");
}

// Templates that are installed but that the user may not read (a program folder a colleague
// cannot enter) are not missing: the check before the export and the run both say that they
// cannot be read, why, and in which folder, and never to install the program again.
TEST(ExportRunTest, TemplatesTheUserMayNotReadAreNotCalledMissing) {
    struct Case {
        const char* name;
        mode_t folderMode;
        mode_t templateMode;
    };
    const std::vector<Case> cases{
        {"a templates folder the user may not enter", 0000, 0644},
        {"a template the user may not read", 0755, 0000},
    };
    // Root reads anything: a user of the suite's own acts, one in no group of the firm's.
    const uid_t user = ::geteuid() == 0 ? firm::kReader : ::geteuid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f("Claim1", {1});
        ASSERT_EQ(::chown(f.folder.path().c_str(), user, user), 0);
        const ExportNeeds needs;
        const std::string templates = needs.copies.path() + "/Unreadable";
        fs::copy(needs.templates, templates);
        ASSERT_EQ(::chmod((templates + "/Claim1 P1.docx").c_str(), c.templateMode), 0);
        ASSERT_EQ(::chmod(templates.c_str(), c.folderMode), 0);
        const std::string expected = "The page template \"Claim1 P1\" cannot be read from " +
                                     templates + ": 13 - Permission denied.";
        const std::string told = ToldAs(user, {}, needs, [&] {
            std::string said;
            const TemplatesCheck check = CheckTemplates("Claim1", templates);
            if (check.unreadable != "Claim1 P1" || check.error != EACCES || !check.missing.empty())
                said += "checked: \"" + check.unreadable + "\" " + std::to_string(check.error) +
                        ", " + std::to_string(check.missing.size()) + " missing\n";
            const QString why = ExportUnavailableMessage("Claim1", templates);
            if (!why.contains(QString::fromStdString(templates)) ||
                !why.contains("13 - Permission denied") || why.contains("reinstall") ||
                why.contains("could not find"))
                said += "told: " + why.toStdString() + "\n";
            const ExportResult run = f.Export(templates);
            if (run.problems.empty() || run.problems[0].what != expected || !run.written.empty())
                said += "run: " + (run.problems.empty() ? "" : ProblemLine(run.problems[0]));
            return said;
        });
        ::chmod(templates.c_str(), 0755); // for the folder to be removed
        EXPECT_EQ(told, "");
        EXPECT_TRUE(f.Leftovers().empty());
    }
}

TEST(ExportRunTest, ADocumentThatCannotBeReplacedIsAProblemAndTheWorkFolderStillGoes) {
    ExportFixture f("Claim1", {1});
    fs::create_directory(f.Output()); // something of that name that a file cannot replace

    const ExportResult result = f.Export();

    EXPECT_FALSE(result.Complete());
    EXPECT_TRUE(result.written.empty());
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].sheet, "");
    EXPECT_EQ(result.problems[0].what.rfind("Claim1.docx could not be written in ", 0), 0u);
    EXPECT_TRUE(fs::is_directory(f.Output()));
    EXPECT_TRUE(f.Leftovers().empty());
}

TEST(ExportRunTest, AKilledRunsWorkFolderIsRemovedAndNothingElse) {
    ExportFixture f("Claim1", {1});
    const fs::path folder = f.folder.path();
    const std::string dead = "~QX3Temp-" + std::to_string(DeadPid());
    // A run under way in another process namespace: its process id means nothing here.
    const std::string live = dead + "-n5S8x2";
    TempDir elsewhere;
    std::ofstream(fs::path(elsewhere.path()) / "1(1).docx") << "precious";
    const auto makeFolder = [&](const std::string& name, const Strings& files) {
        fs::create_directory(folder / name);
        for (const std::string& file : files)
            std::ofstream(folder / name / file) << "client data";
    };
    makeFolder(dead + "-a1B2c3", {"1(1).docx", "5(12).docx", "Claim1.docx", "2(1).docx.~77-0.tmp"});
    makeFolder(dead + "-zzzzzz", {}); // an empty one too
    makeFolder(live, {"1(1).docx"});
    makeFolder(dead + "-a1B2c", {"1(1).docx"});               // too short a suffix
    makeFolder(dead + "-a1B2c3x", {"1(1).docx"});             // too long
    makeFolder("~QX3Temp-a1B2c3", {"1(1).docx"});             // no process id
    makeFolder(dead + "-other1", {"1(1).docx", "notes.txt"}); // only the run's own kinds go
    fs::create_directory_symlink(elsewhere.path(), folder / (dead + "-link12"));
    std::ofstream(folder / (dead + "-file12")) << "a file, not a folder";
    // A run under way, in whatever process namespace or on whatever machine, holds its folder's
    // lock; a killed one's is free, whatever its process id says.
    const HeldLock run((folder / live).string());
    ASSERT_TRUE(run.held());

    EXPECT_TRUE(f.Export().Complete());

    Strings left = f.Leftovers();
    std::sort(left.begin(), left.end());
    Strings expected = {dead + "-a1B2c",  dead + "-a1B2c3x", dead + "-file12", dead + "-link12",
                        dead + "-other1", live,  "~QX3Temp-a1B2c3"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    for (const std::string& kept : {dead + "-a1B2c", live, dead + "-a1B2c3x"})
        EXPECT_TRUE(fs::exists(folder / kept / "1(1).docx")) << kept;
    EXPECT_FALSE(fs::exists(folder / (dead + "-other1") / "1(1).docx"));
    EXPECT_TRUE(fs::exists(folder / (dead + "-other1") / "notes.txt"));
    EXPECT_TRUE(fs::is_symlink(folder / (dead + "-link12")));
    EXPECT_EQ(Slurp(fs::path(elsewhere.path()) / "1(1).docx"), "precious");
}

TEST(ExportRunTest, TheWorkFolderCarriesTheProcessId) {
    ExportFixture f("Claim1", {1});
    ExportRun run(f.folder.path(), QX3_TEMPLATES_DIR);
    const std::string name = run.WorkFolder().filename().string();
    const std::string prefix = "~QX3Temp-" + std::to_string(::getpid()) + "-";
    EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
    EXPECT_EQ(name.size(), prefix.size() + 6) << name;
}

TEST(ExportRunTest, ACopyThatFailsOnAFullDiskLeavesNoPartialFileAndTheFolderGoes) {
    ExportFixture f("Claim1", {1});
    ExportResult result;
    {
        SmallFiles full(512); // smaller than any template
        result = f.Export();
    }
    EXPECT_FALSE(result.Complete());
    ASSERT_FALSE(result.problems.empty());
    EXPECT_EQ(result.problems[0].sheet, "1(1)");
    EXPECT_NE(result.problems[0].what.find("could not be copied"), std::string::npos);
    EXPECT_TRUE(f.Leftovers().empty());
    EXPECT_FALSE(fs::exists(f.Output()));
}

// The people who could open an earlier export open the new one, by its mode, its group and its
// access list; a first document is made as any file in its folder.
TEST(ExportRunTest, ARunThatReplacesADocumentKeepsItsPermissions) {
    // A group of the tester's own: one a user may give a file.
    const gid_t group = ::geteuid() == 0 ? 64010 : ::getegid();
    const struct {
        const char* name;
        mode_t earlier; // 0: no earlier document
        const char* acl; // of the earlier document; nullptr: none
        mode_t expected;
    } cases[] = {{"over a document its group may change", 0664, nullptr, 0664},
                 {"over a private document", 0600, nullptr, 0600},
                 {"a first document", 0, nullptr, 0644},
                 {"over a document shared with one colleague", 0640,
                  "u::rw-,u:64012:rw-,g::r--,m::rw-,o::---", 0660}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f("Claim1", {1});
        if (c.earlier != 0) {
            std::ofstream(f.Output()) << "earlier";
            ::chmod(f.Output().c_str(), c.earlier);
            ASSERT_EQ(::chown(f.Output().c_str(), static_cast<uid_t>(-1), group), 0);
        }
        if (c.acl && !SetAccessList(f.Output().string(), c.acl))
            GTEST_SKIP() << "the file system keeps no access lists";
        const FileAccess earlier = AccessOf(f.Output().string());
        const mode_t umask = ::umask(022);
        const bool complete = f.Export().Complete();
        ::umask(umask);
        EXPECT_TRUE(complete);
        const FileAccess now = AccessOf(f.Output().string());
        EXPECT_EQ(now.mode, c.expected);
        if (c.earlier != 0) {
            EXPECT_EQ(now, earlier);
        }
        EXPECT_NE(Slurp(f.Output()), "earlier");
    }
}

// A sticky folder open to all, where a colleague exported the claim before: the user, who may
// change that document (by its group), exports over it. The document is rewritten in place and
// stays the colleague's, with the new content, and nothing else is left in the folder.
TEST(ExportRunTest, AnExportOverAColleaguesDocumentInAStickyFolderSucceeds) {
    QX3_NEEDS_ROOT();
    using namespace qx3::test::firm;
    ExportFixture f("Claim1", {1});
    ASSERT_EQ(::chmod(f.Output().parent_path().c_str(), 01777), 0);
    File(f.Output().string(), "the colleague's earlier export", kStranger, kGroup, 0664);
    const FileAccess earlier = AccessOf(f.Output().string());
    const ExportNeeds needs;
    const std::string why = ToldAs(kColleague, {kGroup}, needs, [&] {
        const ExportResult run = f.Export(needs.templates);
        if (run.Complete() && run.written == f.Output())
            return std::string();
        return "written to \"" + run.written.string() + "\"\n" +
               ProblemsMessage(run, OutputDocumentName("Claim1"));
    });
    EXPECT_EQ(why, "");
    EXPECT_EQ(AccessOf(f.Output().string()), earlier);
    EXPECT_EQ(f.Read().sheets.size(), 1u);
    EXPECT_TRUE(f.Leftovers().empty()) << f.Leftovers().front();
}
