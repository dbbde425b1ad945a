#include "Log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>

#include <optional>

#include "Clock.h"
#include "Preferences.h"
#include "ProgramFolders.h"
#include "Services.h"
#include "SystemMessageBox.h"
#include "TextDocument.h"
#include "clsQX3PreferencesDatabase.h"

namespace qx3 {
namespace {

int g_refreshDepth = 0;
bool g_failureReported = false;

// Holds back the file helpers' own failure messages while a log line is written, so that the
// log decides what the user hears; every other service goes through as before.
class FileMessageCapture final : public IModelServices {
public:
    FileMessageCapture() : m_previous(&Services()) { SetServices(this); }
    ~FileMessageCapture() override { SetServices(m_previous); }
    FileMessageCapture(const FileMessageCapture&) = delete;
    FileMessageCapture& operator=(const FileMessageCapture&) = delete;

    MessageResult CustomMessage(const std::string& message, const std::string& title,
                                MessageButtons buttons, MessageIcon icon) override {
        return m_previous->CustomMessage(message, title, buttons, icon);
    }
    void WriteLog(const std::string& text) override { m_previous->WriteLog(text); }
    void SetProgress(long value, long max, const std::string& text) override {
        m_previous->SetProgress(value, max, text);
    }
    void ClearProgress() override { m_previous->ClearProgress(); }
    void SystemErrorMessage(const std::string& message, const std::string& title) override {
        if (!m_failure)
            m_failure =
                SystemMessage{QString::fromStdString(message), QString::fromStdString(title),
                              SystemIcon::Critical, SystemButtons::OK};
    }

    const std::optional<SystemMessage>& Failure() const { return m_failure; }

private:
    IModelServices* m_previous;
    std::optional<SystemMessage> m_failure;
};

void ReportFailureOnce(SystemMessage message) {
    if (g_failureReported)
        return;
    g_failureReported = true;
    message.Text += QStringLiteral("\n\nFurther problems with the log will not be reported until "
                                   "the program is restarted.");
    if (!InActivationRefresh()) {
        SystemMessageBox(message);
        return;
    }
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [message] { SystemMessageBox(message); });
}

} // namespace

QString LogFilePath(const QDateTime& when) {
    return LogsFolder() + QLatin1Char('/') + when.toString(QStringLiteral("dd-MM-yyyy")) +
           QStringLiteral(".txt");
}

void WriteLog(const QString& text) {
    const clsQX3PreferencesDatabase* preferences = Preferences();
    if (preferences == nullptr || !preferences->Log())
        return;
    EnsureUserOnlyFolder(LogsFolder()); // if this fails, the write below reports it
    const QDateTime now = Clock().Now();
    const std::string path = QFile::encodeName(LogFilePath(now)).toStdString();

    const FileMessageCapture capture;
    std::string content = ReadTextDocument(path, false);
    if (capture.Failure()) {
        // Writing now would replace the day's lines with this one.
        ReportFailureOnce(*capture.Failure());
        return;
    }
    content += (now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" : ") + text +
                QStringLiteral("\r\n"))
                   .toStdString();
    if (!WriteTextDocument(content, path, false) && capture.Failure())
        ReportFailureOnce(*capture.Failure());
}

ActivationRefreshScope::ActivationRefreshScope() {
    ++g_refreshDepth;
}
ActivationRefreshScope::~ActivationRefreshScope() {
    --g_refreshDepth;
}
bool InActivationRefresh() {
    return g_refreshDepth > 0;
}

namespace test_hooks {
void ResetLogFailureReport() {
    g_failureReported = false;
}
} // namespace test_hooks

} // namespace qx3
