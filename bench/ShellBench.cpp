// The shell: the main window from nothing to shown, a claim of 10,000 schedule of time items
// opened through File > Open (the claim, the tabs and the preview), its previews redrawn, the
// unsaved-changes check that every refresh runs, and a log line into a busy day's log.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "FileDialogs.h"
#include "Log.h"
#include "Preferences.h"
#include "ProgramFolders.h"
#include "clsQX3PreferencesDatabase.h"
#include "MessageBox.h"
#include "ShellEnvironment.h"
#include "PreviewGrid.h"
#include "frmMain.h"

namespace {

namespace fs = std::filesystem;

class BenchEnvironment : public qx3::IShellEnvironment {
public:
    std::string VersionInfo() const override { return "3.0.0"; }
    std::string DefaultVATRate() const override { return "20.00"; }
    bool AutoBackup() const override { return false; }
    std::string AutoBackupPath() const override { return {}; }
    bool AutoDeleteBackups() const override { return false; }
    bool AutoRefreshPreview() const override { return true; }
    std::string LastClaimFolder() const override { return {}; }
    void SetLastClaimFolder(const std::string&) override {}
    void WriteLog(const std::string&) override {}
    void WriteLogWithSeparator(const std::string&) override {}
};

// The Open dialog always chooses the one file; any message box is answered No.
class BenchDialogs : public qx3::IFileDialogs, public qx3::IMessagePresenter {
public:
    explicit BenchDialogs(std::string path) : m_path(std::move(path)) {
        qx3::Seam<qx3::IFileDialogs>::Install(this);
        qx3::Seam<qx3::IMessagePresenter>::Install(this);
    }
    ~BenchDialogs() override {
        qx3::Seam<qx3::IFileDialogs>::Install(nullptr);
        qx3::Seam<qx3::IMessagePresenter>::Install(nullptr);
    }
    QString OpenFileName(const qx3::FileDialogRequest&, QWidget*) override {
        return QString::fromStdString(m_path);
    }
    QString SaveFileName(const qx3::FileDialogRequest&, QWidget*) override { return {}; }
    int Present(const qx3::MessageRequest&) override { return qx3::mrNo; }

private:
    std::string m_path;
};

// A claim of 10,000 schedule of time items over 50 fee earners, written to a temporary file.
std::string WriteLargeClaim() {
    const std::string path =
        (fs::temp_directory_path() / "qx3shellbench-").string() + std::to_string(::getpid()) +
        ".qx3";
    qx3::clsQX3Form claim;
    const auto group = claim.AddFeeEarnerGroup();
    group->SetHourlyRate("51.75");
    for (int f = 0; f < 50; ++f) {
        const auto fe = claim.AddFeeEarner();
        fe->SetReference("FE" + std::to_string(f));
        fe->SetGroupUniqueID(group->UniqueID());
    }
    for (int t = 0; t < 10000; ++t) {
        const auto item = claim.AddScheduleOfTimeItem();
        item->SetFeeEarnerUniqueID(claim.FeeEarner(t % 50 + 1)->UniqueID());
        item->SetdDate("12/12/2025");
        item->SetCode(t % 3 ? "ACL" : "HDI");
        item->SetDescription("Attendance on client to discuss the hearing, item " +
                             std::to_string(t));
        item->SetTTime("01:06");
    }
    claim.SaveXML(path);
    return path;
}

void BM_StartUpToMainWindowShown(benchmark::State& state) {
    BenchEnvironment environment;
    for (auto _ : state) {
        qx3::frmMain window(environment);
        window.Load(QString());
        window.show();
        QApplication::processEvents(); // the first refresh after showing
        benchmark::DoNotOptimize(window.HeaderSubCaption());
    }
}
BENCHMARK(BM_StartUpToMainWindowShown)->Unit(benchmark::kMillisecond);

void BM_OpenLargeClaimThroughFileOpen(benchmark::State& state) {
    const std::string path = WriteLargeClaim();
    BenchDialogs dialogs(path);
    BenchEnvironment environment;
    qx3::frmMain window(environment);
    window.Load(QString());
    QAction* open = window.findChild<QAction*>("mnuOpen");
    for (auto _ : state) {
        open->trigger();
        benchmark::DoNotOptimize(window.Session().CurrentClaim().ScheduleOfTimeItemsCollection());
    }
    fs::remove(path);
}
BENCHMARK(BM_OpenLargeClaimThroughFileOpen)->Unit(benchmark::kMillisecond);

// Redrawing each preview of the open 10,000-item claim, as the Preview menu and the automatic
// refresh do.
void BM_RefreshPreviewLargeClaim(benchmark::State& state) {
    const std::string path = WriteLargeClaim();
    BenchDialogs dialogs(path);
    BenchEnvironment environment;
    qx3::frmMain window(environment);
    window.resize(1280, 900);
    window.Load(QString::fromStdString(path));
    const char* command = state.range(0) == 0 ? "mnuPreviewScheduleOfTime"
                                              : "mnuPreviewAdditionalInformation";
    state.SetLabel(state.range(0) == 0 ? "schedule of time" : "additional information");
    QAction* preview = window.findChild<QAction*>(command);
    for (auto _ : state) {
        preview->trigger();
        benchmark::DoNotOptimize(window.Preview()->Rows());
    }
    fs::remove(path);
}
BENCHMARK(BM_RefreshPreviewLargeClaim)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What each refresh of the main window pays to know whether the claim has unsaved changes.
void BM_UnsavedChangesCheckLargeClaim(benchmark::State& state) {
    const std::string path = WriteLargeClaim();
    BenchDialogs dialogs(path);
    BenchEnvironment environment;
    qx3::ClaimSession session;
    qx3::FileCommands commands(session, environment);
    commands.LoadFormFromFile(QString::fromStdString(path));
    for (auto _ : state)
        benchmark::DoNotOptimize(session.FormHasChanged());
    fs::remove(path);
}
BENCHMARK(BM_UnsavedChangesCheckLargeClaim)->Unit(benchmark::kMillisecond);

// One log line when the day's log already holds 21 MB, as it does after a busy day with two
// copies of the program writing to it.
void BM_LogLineIntoALargeDaysLog(benchmark::State& state) {
    const std::string folder =
        (fs::temp_directory_path() / "qx3logbench-").string() + std::to_string(::getpid());
    fs::create_directories(folder + "/Logs");
    qx3::SetProgramFolder(QString::fromStdString(folder));
    qx3::SetPreferences(std::make_unique<qx3::clsQX3PreferencesDatabase>(
        [folder](qx3::DatabaseFolderUse) { return folder; }));
    qx3::Preferences()->SetLog(true);
    const std::string day =
        QFile::encodeName(qx3::LogFilePath(QDateTime::currentDateTime())).toStdString();
    std::ofstream(day, std::ios::binary) << std::string(21 * 1024 * 1024, 'x');
    for (auto _ : state)
        qx3::WriteLog(QStringLiteral("Begin Write Text Document - /home/user/claims/Smith.qx3"));
    qx3::SetPreferences(nullptr);
    qx3::SetProgramFolder({});
    fs::remove_all(folder);
}
BENCHMARK(BM_LogLineIntoALargeDaysLog)->Unit(benchmark::kMicrosecond);

} // namespace
