#pragma once
// What the claim file commands and the backups read from the rest of the shell: the program's
// version text, the preferences they use, the folder the file dialogs last used, and the log.
// Read at each use, never cached, so a change made in the preferences dialog takes effect at the
// next command or backup.
#include <string>

namespace qx3 {

class IShellEnvironment {
public:
    virtual ~IShellEnvironment() = default;
    // The program's version text ("3.0.0"), stamped into every saved claim.
    virtual std::string VersionInfo() const = 0;
    // The VAT rate a new claim starts with ("17.50").
    virtual std::string DefaultVATRate() const = 0;
    // The automatic-backup switch, the backup folder and the pruning switch.
    virtual bool AutoBackup() const = 0;
    virtual std::string AutoBackupPath() const = 0;
    virtual bool AutoDeleteBackups() const = 0;
    // Whether the main window rebuilds its preview each time it refreshes.
    virtual bool AutoRefreshPreview() const = 0;
    // The folder of the claim file last chosen or opened, kept from one run to the next; empty
    // when there is none.
    virtual std::string LastClaimFolder() const = 0;
    virtual void SetLastClaimFolder(const std::string& folder) = 0;
    // One line in the day's log when logging is on.
    virtual void WriteLog(const std::string& text) = 0;
    // As WriteLog, followed by the log's separator line of 110 "#".
    virtual void WriteLogWithSeparator(const std::string& text) = 0;
};

} // namespace qx3
