#pragma once
// The program's log: one time-stamped line per call in the day's file in the Logs folder, while
// the preferences' log setting is on.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qx3 {

// Appends "<date and time> : <text>" and CR LF to the day's file. Does nothing before the
// preferences exist or while logging is off. A line that cannot be written is reported to the
// user once a run; after that, failures pass silently.
void WriteLog(const QString& text);

// As WriteLog for each text, all in one write: a list of any length costs one opening of the
// day's file.
void WriteLogLines(const QStringList& texts);

// True while the log is written: the preferences exist and their log setting is on.
bool LogKept();

// As WriteLog, followed by the program's separator line of 110 "#" (no time stamp), in one
// write: how a run of the program ends in the log.
void WriteLogWithSeparator(const QString& text);

// The text as a log line holds it: every character below 32 written as "\x" and two upper-case
// hexadecimal digits ("\x0D" for a carriage return).
QString EscapedForLog(const QString& text);

// The day's log file for a date and time ("13-12-2026.txt" in the Logs folder).
QString LogFilePath(const QDateTime& when);

// Marks the main window's refresh after a modal window has closed. A log failure met inside it
// is reported only once the refresh is over, so a message box never starts another refresh.
class ActivationRefreshScope {
public:
    ActivationRefreshScope();
    ~ActivationRefreshScope();
    ActivationRefreshScope(const ActivationRefreshScope&) = delete;
    ActivationRefreshScope& operator=(const ActivationRefreshScope&) = delete;
};
bool InActivationRefresh();

namespace test_hooks {
// Forgets that a log failure was reported, so each test starts as a new run.
void ResetLogFailureReport();
} // namespace test_hooks

} // namespace qx3
