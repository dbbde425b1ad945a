#pragma once
// What the file commands, the backups and the main window read of the shell: the version, the
// user's preferences as they stand at each read, and the log.
#include "ShellEnvironment.h"

namespace qx3 {

class PreferencesEnvironment : public IShellEnvironment {
public:
    std::string VersionInfo() const override;
    // Before the preferences exist these give the preferences template's values.
    std::string DefaultVATRate() const override;
    bool AutoBackup() const override;
    std::string AutoBackupPath() const override;
    bool AutoDeleteBackups() const override;
    bool AutoRefreshPreview() const override;
    // Kept in the user's stored settings; a value that cannot be kept is only lost for later runs.
    std::string LastClaimFolder() const override;
    void SetLastClaimFolder(const std::string& folder) override;
    void WriteLog(const std::string& text) override;
    void WriteLogWithSeparator(const std::string& text) override;
};

} // namespace qx3
