/*
 * Saves and opens the program's text documents through the fileio atomic-file layer, and turns
 * what that layer reports into messages for the user and lines in the log. WriteTextDocument
 * converts UTF-8 text to Windows-1252 unless it is ASCII, refuses anything over the size limit,
 * writes atomically, then reports either the failure or what an earlier interrupted save had left.
 * ReadTextDocument reads with the same limit, reports failures and interruptions, and converts the
 * bytes back. The message builders each pick their case from the report's fields in a fixed order.
 * A static set remembers which left-alone files the user has been told of, so each is shown once
 * per run but logged every time it is found.
 */
#include "TextDocument.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <set>
#include <tuple>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <sys/stat.h>

#include "AtomicFile.h"
#include "CodePage.h"
#include "Services.h"

namespace qx3 {
namespace {

// The message ends with the error number and the system's text for it.
std::string FailureMessage(const char* what, const std::string& path, int error) {
    return std::string("There was a problem ") + what + " the following path:\n\n" + path +
           "\n\nThe error reported is:\n\n" + std::to_string(error) + " - " + std::strerror(error);
}

// Declared ahead because ReportWriteFailure uses it before its definition.
void LogSetAside(const std::string& path, const fileio::Interrupted& found);

// Set-aside journals are logged before the message box is shown.
void ReportWriteFailure(const std::string& path, int error, const fileio::WriteReport& report) {
    LogSetAside(path, report.interrupted);
    Services().SystemErrorMessage(WriteFailureMessage(path, error, report), "File Not Saved");
}

// A user's login name, or their number where it has none.
std::string UserName(uid_t uid) {
    // The passwd lookup gets a 16384-byte buffer; when the lookup fails, or the user has no entry,
    // only the number is shown.
    std::string buffer(16384, '\0');
    struct passwd entry{};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return std::string(found->pw_name) + " (user " + std::to_string(uid) + ")";
    return "user " + std::to_string(uid);
}

// A number of whole seconds, never fewer than one.
std::string Seconds(double seconds) {
    // The seconds are rounded to the nearest whole and never shown as fewer than one: 0.3 reads "1
    // second", 2.6 reads "3 seconds".
    const long whole = std::max(1L, std::lround(seconds));
    return std::to_string(whole) + (whole == 1 ? " second" : " seconds");
}

// Who holds a file: a save (whose, where known), another program, or a reader.
std::string Who(const fileio::Holder& holder) {
    // Checked in order: a save, then a known process, then an unknown writer; anything else is
    // taken to be a reader.
    if (holder.save)
        return holder.userKnown ? "A save of this file by " + UserName(holder.user)
                                : std::string("Another save of this file");
    if (holder.process > 0)
        return "Another program (" +
               (holder.program.empty() ? std::string() : holder.program + ", ") + "process " +
               std::to_string(holder.process) +
               (holder.userKnown ? ", run by " + UserName(holder.user) : std::string()) + ")";
    if (holder.writer)
        return "Another program or save";
    return "Someone reading the file";
}

// Who held the file that a save or an open waited for in vain, and for how long.
std::string HolderText(const fileio::Holder& holder) {
    // A process that is not a save is only named. A save or writer is given how long it held the
    // file, with "at least" when it held it for about the whole wait: held 5.0 seconds of a
    // 5.02-second wait reads "at least 5 seconds".
    if (holder.process > 0 && !holder.save)
        return Who(holder) + " holds the file locked";
    // One held since before the wait began held it at least that long.
    if (holder.save || holder.writer)
        return Who(holder) + " held it for " +
               (holder.held + 0.05 >= holder.waited ? "at least " : "") + Seconds(holder.held) +
               ", longer than a save of its size takes";
    // What is left is a reader, given the length of the wait instead.
    return Who(holder) + " held it locked for longer than a save waits (" +
           Seconds(holder.waited) + ")";
}

// A sentence that goes on after a colon: its first letter in lower case.
std::string Continued(std::string text) {
    // Only an ASCII capital is lowered.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

// A kept content the user may not read, which is never taken for the file.
std::string UnreadableText(const fileio::Interrupted& found) {
    // Names the user whose save kept the content twice: as the one who saved and as one who may
    // repair it.
    return "A save of this file by " + UserName(found.savedBy) +
           " was interrupted, or is under way, and keeps the whole of what it saves in:\n\n" +
           found.keptIn +
           "\n\nwhich you may not read, so the file cannot be told whole and is not used. " +
           UserName(found.savedBy) + " or the file's owner may open or save it, which repairs it.";
}

// What the user needs to know beyond the error: why nothing was written, or where the previous
// content is when the file may no longer hold it.
std::string Explanation(const std::string& path, const fileio::WriteReport& report) {
    // The first six cases each return alone, in this order: a refused link, an oversized previous
    // file, a file with other names, a busy file, a volume with no locks, an unreadable kept
    // content. Otherwise sentences are built up about replacement or in-place rewriting, then the
    // kept copy and any earlier copy. The text may come back empty, which lets WriteFailureMessage
    // fall back to the error itself.
    if (!report.refusedLink.empty())
        return (report.refusedLink == path
                    ? std::string("The path")
                    : "The path leads through " + report.refusedLink + ", which") +
               " is a symbolic link that belongs to another user, " +
               UserName(report.refusedLinkOwner) +
               (report.refusedCreation
                    ? ", and leads to no file. No file is ever made through another user's link: "
                      "nothing has been written."
                    : ", and leads to a file that user may not write. A save never writes through "
                      "another user's link what that user could not write: nothing has been "
                      "written.");
    // Any nonzero previous size is reported as a file over the open limit.
    if (report.previousSize != 0)
        return "The file at the path is " + std::to_string(report.previousSize) +
               " bytes, more than the most the program can open (" +
               std::to_string(MaxTextDocumentBytes()) +
               " bytes), so it is not a file the program saved. It has been left as it is: "
               "nothing has been written.";
    if (report.otherNames != 0)
        return "The file at the path has " + std::to_string(report.otherNames) +
               " names, and it is not the file this was opened from or last saved to. A new file "
               "in its place could not keep its owner, group or permissions, and writing into it "
               "would change it under every other name too: nothing has been written.";
    if (report.busy)
        return HolderText(report.holder) + ": nothing has been written, and the file is as " +
               (report.holder.save ? "that save leaves it" : "it was") +
               ". Try again in a moment.";
    if (report.noLocks)
        return "The file can only be saved by rewriting it in place (a new file in its place "
               "could not keep its owner, group, permissions or other names), and the volume "
               "that holds it offers no locks, without which another save could rewrite it at "
               "the same moment: nothing has been written.";
    if (report.interrupted.unreadable)
        return UnreadableText(report.interrupted) + " Nothing has been written.";
    std::string text;
    // Replaced with nothing kept means the new file never went in; replaced with a copy kept means
    // the path now holds someone else's file.
    if (report.replaced && report.keptIn.empty())
        text = "The file being written was replaced by another while it was saved, so it was not "
               "put in place. The file at the path is as it was.";
    else if (report.replaced)
        text = "Another file was put at the path while it was being saved, so the path does not "
               "hold what was saved.";
    else if (report.inPlace && report.restored)
        text = "The file was being rewritten in place; its previous content has been put back.";
    else if (report.inPlace)
        text = "The file was being rewritten in place and may now be incomplete; whoever next "
               "opens or saves it has its previous content put back.";
    if (!report.keptIn.empty())
        text += " A copy of its previous content is kept in:\n\n" + report.keptIn;
    // The blank-line separator is added only when some text comes before it.
    if (!report.earlierCopy.empty())
        text += std::string(text.empty() ? "" : "\n\n") +
                "A copy that an earlier failed save of this file left is kept too, in:\n\n" +
                report.earlierCopy;
    return text;
}

// The folder that holds the file at `path`.
std::string FolderOf(const std::string& path) {
    // Example: "name" gives ".", "/name" gives "/", and "a/b" gives "a".
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Why the user may not save at the path, where the file or its folder says: the file may not
// be changed, or no file may be made or replaced in the folder.
std::string WhyNotPermitted(const std::string& path) {
    // Both checks use the effective ids: first whether an existing file may not be written, then
    // whether the folder lacks write or search permission. Empty when neither explains the
    // refusal.
    const std::string folder = FolderOf(path);
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0 &&
        ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return "You may not change this file: nothing has been written.";
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return "You may not make or replace files in the folder that holds it:\n\n" + folder +
               "\n\nso it cannot be saved there: nothing has been written. Save it in another "
               "folder, or ask whoever looks after that folder.";
    return {};
}

// What a file beside the claim is, as the user is told of it.
std::string WhatItIs(const fileio::LeftAlone& file) {
    // The type is compared with the S_IF constants, so it must hold the type bits alone. Links,
    // pipes, folders and sockets name their maker; devices do not.
    switch (file.type) {
    case S_IFLNK:
        return "a symbolic link, made by " + UserName(file.madeBy);
    case S_IFIFO:
        return "a pipe, made by " + UserName(file.madeBy);
    case S_IFDIR:
        return "a folder, made by " + UserName(file.madeBy);
    case S_IFSOCK:
        return "a socket, made by " + UserName(file.madeBy);
    case S_IFCHR:
    case S_IFBLK:
        return "a device";
    default:
        break;
    }
    // A regular file with more than one name is told as a second name of another file.
    if (file.names > 1)
        return "a second name of another file (it has " + std::to_string(file.names) +
               " names), owned by " + UserName(file.madeBy);
    return "a file of " + UserName(file.madeBy) + "'s";
}

// Who may remove a file beside the claim.
std::string WhoMayRemove(const fileio::LeftAlone& file) {
    // In a sticky folder only the file's owner or the folder's owner may remove it; the shorter
    // sentence is used when both are the same user.
    if (file.removable)
        return "You may remove it.";
    if (file.sticky)
        return file.madeBy == file.folderOwner
                   ? "Only " + UserName(file.madeBy) + " may remove it."
                   : "In this folder only " + UserName(file.madeBy) + " or its owner, " +
                         UserName(file.folderOwner) + ", may remove it.";
    return "Only someone who may change the folder (its owner is " + UserName(file.folderOwner) +
           ") may remove it.";
}

// One line per file: its path, what it is and who may remove it.
std::string Listed(const std::vector<fileio::LeftAlone>& files) {
    std::string text;
    for (const fileio::LeftAlone& file : files)
        text += file.path + ": " + WhatItIs(file) + ". " + WhoMayRemove(file) + "\n";
    return text;
}

// What an interrupted save that a read or a save came across was, and what became of it.
std::string InterruptionMessage(const std::string& path, const fileio::Interrupted& found,
                                bool beforeSave) {
    // Ends in one of three ways: repaired, not repaired because of a lock holder or a volume
    // without locks, or not repaired because the user may not change the file.
    std::string text = "A save of the following path was interrupted before it was complete:\n\n" +
                       path + "\n\n";
    text += found.untouched ? "The file still held its content from before that save."
                            : "The file held part of the new content and part of the old.";
    // Which content was opened or put in place: the previous content the failed save kept, or the
    // new content it was saving.
    const std::string what = found.putBack ? "its previous content, which the failed save kept"
                                           : "the new content that " + UserName(found.savedBy) +
                                                 " was saving";
    if (found.finished) {
        text += " The file has been repaired: " + what + " has been put in place";
        // Files listed as stayed are the ones the user was not allowed to remove.
        if (found.stayed.empty())
            text += ", and the copies kept beside it removed.";
        else
            text += ". What the interrupted save kept beside it stays, since you may not remove "
                    "it:\n\n" +
                    Listed(found.stayed) +
                    (found.record.empty()
                         ? std::string()
                         : "\nIt is recorded as done with in " + found.record +
                               ", so it is never put in place again.");
        // Only a call made before a save adds the closing sentence, and only in the repaired case.
        return text + (beforeSave ? " Your save was then made over it." : "");
    }
    if (found.held || found.noLocks)
        return text + " It has not been repaired now: " +
               (found.noLocks ? std::string("the volume that holds it offers no locks, without "
                                            "which it is never rewritten in place")
                              : Continued(Who(found.holder)) + " holds it locked") +
               ". What has been opened is " + what + ", kept whole in:\n\n" + found.keptIn +
               "\n\nThe file is repaired when it is next opened or saved.";
    return text + " You may not change the file, so it has not been repaired. What has been "
                  "opened is " + what + ", kept whole in:\n\n" + found.keptIn +
           "\n\nThe file is repaired when someone who may change it opens or saves it.";
}

// What lies beside the file under the names of a save's work and is none, left alone.
// `stoppedSave`: they took every name a save could give its work, so it could not be made.
std::string LeftAloneMessage(const std::string& path, const std::vector<fileio::LeftAlone>& files,
                             bool stoppedSave = false) {
    // `stoppedSave` picks the ending that says the save could not be made; otherwise the files are
    // said to be harmless.
    return "These files lie beside the following path under the names that a save gives its "
           "work, but they are not the work of a save by someone who may change the file, or "
           "others may change them:\n\n" +
           path + "\n\n" + Listed(files) +
           (stoppedSave
                ? "\nThey have been left alone and not used, but they hold every name this save "
                  "could give its work: where not everyone who may open the file may list its "
                  "folder, a save's work takes only names they can find. The file cannot be "
                  "saved there until they are removed."
                : "\nThey have been left alone and not used, and do not stop anyone saving the "
                  "file. You are told of each once while the program runs.");
}

// The files left alone beside the file at `path` not yet told of in this run; each is logged
// every time it is found.
std::vector<fileio::LeftAlone> NotYetTold(const std::string& path,
                                          const std::vector<fileio::LeftAlone>& files) {
    // A file counts as told by its document path, its own path and its device and inode, so a new
    // file under an old name, or an old name beside another document, is told again.
    static std::mutex lock;
    static std::set<std::tuple<std::string, std::string, dev_t, ino_t>> told;
    std::vector<fileio::LeftAlone> fresh;
    for (const fileio::LeftAlone& file : files) {
        // The log line is written for every file on every call, outside the lock; only the set is
        // guarded.
        Services().WriteLog("Files Left Alone - " + path + " - " + file.path + ": " + WhatItIs(file));
        const std::lock_guard<std::mutex> hold(lock);
        if (told.emplace(path, file.path, file.id.device, file.id.inode).second)
            fresh.push_back(file);
    }
    return fresh;
}

// Journals found beside the file that do not belong to it as it is: set aside, never put in
// place. Nothing was repaired, so the user is not told; the log keeps them.
void LogSetAside(const std::string& path, const fileio::Interrupted& found) {
    // Each journal set aside goes only to the log.
    for (const std::string& journal : found.setAside)
        Services().WriteLog("Journal Set Aside - " + path + " - " + journal +
                            ": no save of the file as it is could have left it");
}

void ReportInterruption(const std::string& path, const fileio::Interrupted& found,
                        bool beforeSave, bool tellLeftAlone) {
    // The interruption is shown only when some content was kept. NotYetTold runs even when
    // `tellLeftAlone` is false, so files found then are marked as told and are not shown by a
    // later call.
    LogSetAside(path, found);
    if (!found.keptIn.empty())
        Services().CustomMessage(InterruptionMessage(path, found, beforeSave),
                                 found.finished ? "File Repaired" : "File Not Repaired", mbOK,
                                 miNotice);
    const std::vector<fileio::LeftAlone> fresh = NotYetTold(path, found.leftAlone);
    if (tellLeftAlone && !fresh.empty())
        Services().CustomMessage(LeftAloneMessage(path, fresh), "Files Left Alone", mbOK,
                                 miNotice);
}

// With why a kept content that the user may not read stopped the read, where it did.
void ReportReadFailure(const std::string& path, int error,
                       const fileio::Interrupted& found = {}) {
    // The holder sentence is added only when the read failed with EWOULDBLOCK and someone held the
    // file.
    LogSetAside(path, found);
    Services().SystemErrorMessage(
        ReadFailureMessage(path, error) +
            (found.unreadable ? "\n\n" + UnreadableText(found) : std::string()) +
            (found.held && error == EWOULDBLOCK
                 ? "\n\n" + HolderText(found.holder) +
                       ": it has not been opened, since what is opened must be one save of it, "
                       "whole. Try again in a moment."
                 : std::string()),
        "File Not Read");
}

// Zero means the built-in limit; only the test hook sets another value.
std::size_t g_maxBytes = 0;

// The folder is taken to exist exactly when reading its path as a regular file fails with EISDIR;
// any other result counts as no folder.
bool FolderExists(const std::string& path) {
    std::string ignored;
    return fileio::ReadRegularFile(FolderOf(path), 0, ignored) == EISDIR;
}

} // namespace

// The fallbacks for ENOMEM and for EACCES or EPERM apply only when Explanation found nothing. The
// interruption text is added only when content was kept and it is neither unreadable nor held, and
// left-alone files count as having stopped the save when the error is EEXIST.
std::string WriteFailureMessage(const std::string& path, int error,
                                const fileio::WriteReport& report) {
    std::string explanation = Explanation(path, report);
    if (explanation.empty() && error == ENOMEM)
        explanation = "There was not enough memory for the save: nothing has been written.";
    if (explanation.empty() && (error == EACCES || error == EPERM))
        explanation = WhyNotPermitted(path);
    return FailureMessage("writing to", path, error) +
           (explanation.empty() ? "" : "\n\n" + explanation) +
           (report.interrupted.keptIn.empty() || report.interrupted.unreadable ||
                    report.interrupted.held
                ? ""
                : "\n\n" + InterruptionMessage(path, report.interrupted, false)) +
           (report.interrupted.leftAlone.empty()
                ? ""
                : "\n\n" + LeftAloneMessage(path, report.interrupted.leftAlone,
                                               error == EEXIST));
}

// The time held is shown only once it reaches one second.
std::string WaitingText(const fileio::Holder& holder) {
    const std::string who = Continued(Who(holder));
    return "Waiting for " + who + (holder.save || holder.writer ? " to finish" : " to let go") +
           (holder.held < 1 ? std::string() : " (" + Seconds(holder.held) + ")");
}

std::string ReadFailureMessage(const std::string& path, int error) {
    return FailureMessage("reading", path, error);
}

namespace test_hooks {
void SetWriteFunction(WriteFunction fn) { fileio::test_hooks::SetWriteFunction(fn); }
void SetMaxTextDocumentBytes(std::size_t bytes) { g_maxBytes = bytes; }
} // namespace test_hooks

std::size_t MaxTextDocumentBytes() {
    return g_maxBytes != 0 ? g_maxBytes : kMaxTextDocumentBytes;
}

bool WriteTextDocument(const std::string& text, const std::string& path, bool log,
                       fileio::Links links, const std::string& permissionsOf,
                       fileio::FileId* file, SaveFor saveFor) {
    if (log)
        Services().WriteLog("Begin Write Text Document - " + path);
    fileio::WriteReport report;
    int error = 0;
    try {
        std::string converted;
        // ASCII text is written as it is; any other text is converted into a local whose lifetime
        // covers every later use of `bytes`.
        const std::string& bytes = IsAscii(text) ? text : (converted = Utf8ToCp1252(text));
        // The limit is checked on the encoded bytes, since those are what a later read measures.
        if (bytes.size() > MaxTextDocumentBytes()) {
            // Written, it could never be opened again.
            Services().SystemErrorMessage(
                WriteFailureMessage(path, EFBIG) + "\n\nThe file would be " +
                    std::to_string(bytes.size()) + " bytes; the most the program can open is " +
                    std::to_string(MaxTextDocumentBytes()) + " bytes. Nothing has been written.",
                "File Not Saved");
            return false;
        }
        // A known file id is passed on only when the caller supplied one; otherwise an empty id is
        // passed.
        error = fileio::WriteFileAtomically(path, bytes,
                                            {.safetyCopy = true,
                                             .previousLimit = MaxTextDocumentBytes(),
                                             .links = links,
                                             .known = file != nullptr ? *file : fileio::FileId{},
                                             .permissionsOf = permissionsOf},
                                            &report);
    } catch (const std::bad_alloc&) {
        // A failed allocation, during conversion or inside the write, is reported like any other
        // write failure; other exceptions propagate to the caller.
        error = ENOMEM;
    }
    if (error) {
        ReportWriteFailure(path, error, report);
        return false;
    }
    // A successful save still reports what an earlier interrupted save left; left-alone files are
    // shown only for saves made for the user.
    ReportInterruption(path, report.interrupted, true, saveFor == SaveFor::kUser);
    // The caller's file id is replaced only after a successful save, so after a failure it still
    // holds the old id.
    if (file != nullptr)
        *file = report.written;
    if (log)
        Services().WriteLog("End Write Text Document - " + path);
    return true;
}

std::string ReadTextDocument(const std::string& path, bool log, fileio::FileId* read,
                             int* error) {
    int unused = 0;
    // `failure` refers to the caller's error when one is given, otherwise to a local, so later
    // code sets it without null checks.
    int& failure = error != nullptr ? *error : unused;
    failure = 0;
    if (log)
        Services().WriteLog("Begin Read Text Document - " + path);
    std::string bytes;
    fileio::Interrupted interrupted;
    if (const int e =
            fileio::ReadSavedFile(path, MaxTextDocumentBytes(), bytes, &interrupted, read)) {
        // A missing file in an existing folder reads as empty with no error; a missing folder is a
        // failure.
        if (e == ENOENT && FolderExists(path)) {
            // A file that is not there yet reads as empty (the first log line of a day).
            if (log)
                Services().WriteLog("End Read Text Document - " + path);
            return {};
        }
        failure = e;
        ReportReadFailure(path, e, interrupted);
        return {};
    }
    ReportInterruption(path, interrupted, false, true);
    if (log)
        Services().WriteLog("End Read Text Document - " + path);
    // ASCII bytes are already valid UTF-8 and are returned as they are.
    if (IsAscii(bytes))
        return bytes;
    try {
        return Cp1252ToUtf8(bytes);
    } catch (const std::bad_alloc&) {
        // The bytes are released before the report, which frees memory for building the message.
        bytes = std::string();
        failure = ENOMEM;
        ReportReadFailure(path, ENOMEM);
        return {};
    }
}

} // namespace qx3
