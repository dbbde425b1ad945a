#pragma once
// Stand-ins for the shell's preferences and its implementation of the model's services, so the
// program runs before they are merged. To be replaced at merge by the preferences database, the
// log writer and the shell's own model services; nothing else depends on these two classes.
#include "Services.h"
#include "ShellEnvironment.h"

namespace qx3 {

// The program's version (the application's version text), the preferences template's
// defaults (no backups, no pruning, the preview refreshed), and no log.
class StandInEnvironment : public IShellEnvironment {
public:
    std::string VersionInfo() const override;
    std::string DefaultVATRate() const override { return "17.50"; }
    bool AutoBackup() const override { return false; }
    std::string AutoBackupPath() const override { return {}; }
    bool AutoDeleteBackups() const override { return false; }
    bool AutoRefreshPreview() const override { return true; }
    void WriteLog(const std::string&) override {}
};

// The model's messages through the program's message box; progress on the footer's bar.
class StandInModelServices : public IModelServices {
public:
    MessageResult CustomMessage(const std::string& message, const std::string& title,
                                MessageButtons buttons, MessageIcon icon) override;
    void WriteLog(const std::string&) override {}
    void SetProgress(long value, long max, const std::string& text) override;
    void ClearProgress() override;
    void SystemErrorMessage(const std::string& message, const std::string& title) override;
};

} // namespace qx3
