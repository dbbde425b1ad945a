#pragma once
// What the shell tests share: a scripted environment (version, preferences, log), the writer's
// failures, and a fixture with a new claim open and every modal thing faked.
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "ClaimSession.h"
#include "FakeModals.h"
#include "FileBytes.h"
#include "FileCommands.h"
#include "RecordingServices.h"
#include "ShellEnvironment.h"
#include "TempDir.h"
#include "TextDocument.h"

namespace qx3::test {

class FakeShellEnvironment : public IShellEnvironment {
public:
    std::string VersionInfo() const override { return version; }
    std::string DefaultVATRate() const override { return defaultVATRate; }
    bool AutoBackup() const override { return autoBackup; }
    std::string AutoBackupPath() const override { return autoBackupPath; }
    bool AutoDeleteBackups() const override { return autoDeleteBackups; }
    bool AutoRefreshPreview() const override { return autoRefreshPreview; }
    std::string LastClaimFolder() const override { return lastClaimFolder; }
    void SetLastClaimFolder(const std::string& folder) override { lastClaimFolder = folder; }
    void WriteLog(const std::string& text) override { log.push_back(text); }
    void WriteLogWithSeparator(const std::string& text) override {
        log.push_back(text);
        log.push_back(std::string(110, '#'));
    }

    std::string version = "3.0.0";
    std::string defaultVATRate = "20.00";
    bool autoBackup = false;
    std::string autoBackupPath;
    bool autoDeleteBackups = false;
    bool autoRefreshPreview = true;
    std::string lastClaimFolder;
    std::vector<std::string> log;
};

// Every write of the model's writer fails as on a full disk while this lives.
class FullDisk {
public:
    FullDisk() { test_hooks::SetWriteFunction(&Fail); }
    ~FullDisk() { test_hooks::SetWriteFunction(nullptr); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    static long Fail(int, const void*, std::size_t) {
        errno = ENOSPC;
        return -1;
    }
};

inline bool RunningAsRoot() { return ::geteuid() == 0; }

// The program started in a folder, as a shell starts it: the working folder, and $PWD naming it
// as the user did. Both are put back at the end.
class StartedIn {
public:
    explicit StartedIn(const std::string& folder)
        : m_previous(std::filesystem::current_path()), m_previousPwd(qgetenv("PWD")) {
        std::filesystem::current_path(folder);
        qputenv("PWD", QByteArray::fromStdString(folder));
    }
    ~StartedIn() {
        std::filesystem::current_path(m_previous);
        qputenv("PWD", m_previousPwd);
    }
    StartedIn(const StartedIn&) = delete;
    StartedIn& operator=(const StartedIn&) = delete;

private:
    std::filesystem::path m_previous;
    QByteArray m_previousPwd;
};

inline int CountOf(const std::vector<RecordedMessage>& shown, const std::string& title) {
    int n = 0;
    for (const auto& m : shown)
        n += m.title == title ? 1 : 0;
    return n;
}

// A new claim open, stamped "3.0.0"; the model's own messages recorded (answered OK), the
// shell's questions and file dialogs scripted.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(commands.NewForm(true)); }

    clsQX3Form& Claim() { return session.CurrentClaim(); }
    void Edit(const std::string& surname = "Smith") {
        Claim().ClientDetails()->SetSurname(surname);
    }
    // Saves the claim at a new path in the temporary folder, answering the dialog.
    void SaveAt(const std::string& name) {
        dialogs.Answer(QString::fromStdString(dir.file(name)));
        ASSERT_EQ(commands.SaveForm(true), SaveResult::Saved);
    }

    RecordingServices services;
    FakeMessageBox box;
    FakeFileDialogs dialogs;
    FakeShellEnvironment environment;
    ClaimSession session;
    FileCommands commands{session, environment};
    TempDir dir;
};

} // namespace qx3::test
