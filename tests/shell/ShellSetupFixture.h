#pragma once
// Each shell test runs in a program folder and a settings file of its own under a temporary
// folder, with every modal thing faked and the program's end recorded instead of carried out.
#include <QFile>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "DatabasePath.h"
#include "FakeModals.h"
#include "Log.h"
#include "Preferences.h"
#include "ProgramFolders.h"
#include "RegistryKeys.h"
#include "Services.h"
#include "ShellServices.h"
#include "StoredSettings.h"
#include "TempDir.h"
#include "clsQX3PreferencesDatabase.h"

namespace qx3::test {

class ShellSetupTest : public ::testing::Test {
protected:
    ShellSetupTest() {
        std::filesystem::create_directory(app);
        SetProgramFolder(Q(app));
        SetStoredSettingsFile(Q(dir.file("settings.ini")));
        SetProgramEndHandler([this] { ++programEnds; });
        test_hooks::ResetLogFailureReport();
        InstallShellServices();
    }
    ~ShellSetupTest() override {
        SetPreferences(nullptr);
        SetServices(nullptr);
        SetProgramEndHandler({});
        SetStoredSettingsFile({});
        SetProgramFolder({});
    }

    static QString Q(const std::string& s) { return QString::fromStdString(s); }
    static int Mode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    }
    QString StoredDatabasePath() const {
        return ReadStoredValue(QString::fromLatin1(kDatabasePathKey));
    }
    void StoreDatabasePath(const std::string& folder) {
        ASSERT_FALSE(WriteStoredValue(QString::fromLatin1(kDatabasePathKey), Q(folder)));
    }
    // Preferences over a folder of the test's, not read through the stored value, logging on.
    clsQX3PreferencesDatabase& LoggingPreferences() {
        const std::string folder = dir.file("prefs");
        std::filesystem::create_directory(folder);
        SetPreferences(std::make_unique<clsQX3PreferencesDatabase>(
            [folder](DatabaseFolderUse) { return folder; }));
        Preferences()->SetLog(true);
        return *Preferences();
    }

    TempDir dir;
    std::string app = dir.file("app");
    int programEnds = 0;
    FakeMessageBox messageBox;
    FakeSystemMessageBox systemBox;
    FakeFolderChooser folderChooser;
    FakeClock clock;
};

} // namespace qx3::test
