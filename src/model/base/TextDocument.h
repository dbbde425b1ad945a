#pragma once
// Whole-file text reading and writing, in Windows-1252 bytes, with a safety copy.
#include <cstddef>
#include <string>

namespace qx3 {

// Files larger than this are refused: no claim, preferences file or log comes near it.
inline constexpr std::size_t kMaxTextDocumentBytes = 64u * 1024u * 1024u;

// Writes the text as the file's whole content. While it writes, the previous content lies
// beside the target under the path with "a" appended; the new content goes to a temporary file
// in the same folder, is flushed and renamed over the target, and the safety copy is deleted.
// A symbolic link is written through to its target (see fileio::WriteFileAtomically).
// A failure shows "File Not Saved", leaves the previous file intact and returns false.
bool WriteTextDocument(const std::string& text, const std::string& path, bool log);

// Reads the file's whole content. A missing file reads as "" and creates nothing; any other
// failure (a folder, a pipe or device, no permission, an oversized file) shows "File Not Read"
// and returns "", without ever blocking.
std::string ReadTextDocument(const std::string& path, bool log);

namespace test_hooks {
// Replaces the low-level write so a test can make a write fail part-way; nullptr restores it.
using WriteFunction = long (*)(int fd, const void* data, std::size_t size);
void SetWriteFunction(WriteFunction fn);
} // namespace test_hooks

} // namespace qx3
