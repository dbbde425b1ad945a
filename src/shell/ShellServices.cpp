/*
 * Adapts the claim model's services to the shell, turning each std::string argument into a QString
 * and handing it to the shell's message box, log, footer progress bar or desktop message box.
 * InstallShellServices registers one static instance through SetServices, so the pointer stays
 * valid for the rest of the run. It also installs ShowFileWait as the file layer's wait watcher.
 */
#include "ShellServices.h"

#include "FileWait.h"
#include "Log.h"
#include "MessageBox.h"
#include "Progress.h"
#include "Services.h"
#include "SystemMessageBox.h"

namespace qx3 {
namespace {

class ShellServices final : public IModelServices {
public:
    MessageResult CustomMessage(const std::string& message, const std::string& title,
                                MessageButtons buttons, MessageIcon icon) override {
        // The shell's answer is cast straight to MessageResult, so the two enumerations must keep
        // the same values.
        return static_cast<MessageResult>(::qx3::CustomMessage(
            QString::fromStdString(message), QString::fromStdString(title), buttons, icon, 0));
    }
    void WriteLog(const std::string& text) override {
        ::qx3::WriteLog(QString::fromStdString(text));
    }
    void WriteLogLines(const std::vector<std::string>& texts) override {
        QStringList lines;
        // Reserving first avoids regrowth while one line is appended per text; an empty vector
        // still sends an empty list on.
        lines.reserve(static_cast<qsizetype>(texts.size()));
        for (const std::string& text : texts)
            lines << QString::fromStdString(text);
        ::qx3::WriteLogLines(lines);
    }
    void SetProgress(long value, long max, const std::string& text) override {
        ::qx3::SetProgress(value, max, QString::fromStdString(text), false);
    }
    void ClearProgress() override { ::qx3::ClearProgress(); }
    void SystemErrorMessage(const std::string& message, const std::string& title) override {
        // Only an OK button is offered, so the box's answer is not read.
        SystemMessageBox({QString::fromStdString(message), QString::fromStdString(title),
                          SystemIcon::Critical, SystemButtons::OK});
    }
};

} // namespace

void InstallShellServices() {
    // A function-local static outlives this call, so the pointer given to SetServices never
    // dangles; a second call re-installs the same object.
    static ShellServices services;
    SetServices(&services);
    fileio::SetWaitWatcher(&ShowFileWait);
}

} // namespace qx3
