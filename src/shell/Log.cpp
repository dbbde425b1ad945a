#include "Log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>

#include "AtomicFile.h"
#include "Clock.h"
#include "CodePage.h"
#include "Preferences.h"
#include "ProgramFolders.h"
#include "SystemMessageBox.h"
#include "TextDocument.h"
#include "clsQX3PreferencesDatabase.h"

namespace qx3 {
namespace {

int g_refreshDepth = 0;
bool g_failureReported = false;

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

QString EscapedForLog(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 32)
            out += QStringLiteral("\\x") +
                   QString::number(c.unicode(), 16).rightJustified(2, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

namespace {

// Appends a time-stamped line for each text, then the program's own lines as they stand, in
// one write.
void AppendToLog(const QStringList& texts, const QString& ownLines) {
    if (!LogKept())
        return;
    EnsureUserOnlyFolder(LogsFolder()); // if this fails, the write below reports it
    const QDateTime now = Clock().Now();
    const QString path = LogFilePath(now);
    const QString stamp =
        now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" : ");
    // A text that could hold a line break of its own is escaped, so that every line of the log
    // is one the program wrote.
    QString lines;
    for (const QString& text : texts)
        lines += stamp + EscapedForLog(text) + QStringLiteral("\r\n");
    lines += ownLines;
    // Appended, never rewritten: another running copy of the program may be adding its own. On a
    // line of its own, should an earlier line have been left without its end.
    if (const int e = fileio::AppendToFile(QFile::encodeName(path).toStdString(),
                                           Utf8ToCp1252(lines.toStdString()), true))
        ReportFailureOnce({QString::fromStdString(WriteFailureMessage(path.toStdString(), e)),
                           QStringLiteral("File Not Saved"), SystemIcon::Critical,
                           SystemButtons::OK});
}

} // namespace

bool LogKept() {
    const clsQX3PreferencesDatabase* preferences = Preferences();
    return preferences != nullptr && preferences->Log();
}

void WriteLog(const QString& text) {
    AppendToLog({text}, {});
}

void WriteLogLines(const QStringList& texts) {
    if (!texts.isEmpty())
        AppendToLog(texts, {});
}

void WriteLogWithSeparator(const QString& text) {
    AppendToLog({text}, QString(110, QLatin1Char('#')) + QStringLiteral("\r\n"));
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
