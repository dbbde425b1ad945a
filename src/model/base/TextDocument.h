#pragma once
// Whole-file text reading and writing, in Windows-1252 bytes, with a safety copy.
#include <cstddef>
#include <string>

#include "AtomicFile.h"

namespace qx3 {

// The largest file read or written. The writer refuses more, so that everything it writes can
// be read back. A claim's lists are bounded only by memory: a schedule of time item with a
// long description takes under 1 KB, so 1 GiB is over a million items, far beyond any claim
// the program can edit (its document in memory is several times the size of its file).
inline constexpr std::size_t kMaxTextDocumentBytes = std::size_t{1} << 30;

// The limit in force: kMaxTextDocumentBytes unless a test has set a smaller one.
std::size_t MaxTextDocumentBytes();

// Writes the text as the file's whole content. While it writes, the previous content lies
// beside the target under the path with "a" appended; the new content goes to a temporary file
// in the same folder, is flushed and renamed over the target (or, where a new file could not
// keep the old one's owner, group, mode, access list and extended attributes, rewrites it in
// place), and the safety copy is deleted. A symbolic link at the path is replaced, unless
// `links` is Follow: only the user's own file, chosen or opened by the user, is written through
// a link to its target (see fileio::Links). The file keeps its permissions, or takes those of
// `permissionsOf` where that names a file. `file`, where given, is the file the text was read
// from or last written to (a claim's own file, whose names stay one file) and becomes the file
// written. A text beyond the size limit, a file at the path beyond it, or a target the user may
// not write to, is refused. A failure (a lack of memory included) shows "File Not Saved" with
// what the user needs to know (where the previous content is, should the file no longer hold
// it) and returns false. Files beside it under the names of a save's work that are not a save's
// work are left alone and named ("Files Left Alone": each once while the program runs, and
// never for a backup; every time in the log).
// Who a write is for: the user's own save, or the program's automatic backup, which shows
// nothing of the files it leaves alone beside the copy (they are logged).
enum class SaveFor { kUser, kBackup };

bool WriteTextDocument(const std::string& text, const std::string& path, bool log,
                       fileio::Links links = fileio::Links::Replace,
                       const std::string& permissionsOf = {}, fileio::FileId* file = nullptr,
                       SaveFor saveFor = SaveFor::kUser);

// Reads the file's whole content; `read`, where given, becomes the file read. A missing file
// reads as "" and creates nothing; any other failure (a folder, a pipe or device, no permission,
// an oversized file, a lack of memory) shows "File Not Read" and returns "", without ever
// blocking. A file that a save left half rewritten is never returned as it is: the save is
// finished where the user may write the file ("File Repaired"), else the whole content kept
// beside it is returned ("File Not Repaired" says where it lies, and why). Files beside it under
// the names of a save's work that are not a save's work are never used, and are named ("Files
// Left Alone", as for the writer).
// `error`, where given, becomes the failure reported (ENOMEM for a lack of memory), or 0.
std::string ReadTextDocument(const std::string& path, bool log, fileio::FileId* read = nullptr,
                             int* error = nullptr);

// The text of a failed write, as "File Not Saved" shows it, for writers that report on their own.
std::string WriteFailureMessage(const std::string& path, int error,
                                const fileio::WriteReport& report = {});
// The text of a failed read, as "File Not Read" shows it.
std::string ReadFailureMessage(const std::string& path, int error);

// What a save or an open that waits for another save or program waits for, for the window to
// show meanwhile: "Waiting for a save of this file by ... to finish (4 seconds)".
std::string WaitingText(const fileio::Holder& holder);

namespace test_hooks {
// Replaces the low-level write so a test can make a write fail part-way; nullptr restores it.
using WriteFunction = long (*)(int fd, const void* data, std::size_t size);
void SetWriteFunction(WriteFunction fn);
// Sets a smaller size limit for reading and writing; 0 restores kMaxTextDocumentBytes.
void SetMaxTextDocumentBytes(std::size_t bytes);
} // namespace test_hooks

} // namespace qx3
