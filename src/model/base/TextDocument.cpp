#include "TextDocument.h"

#include <cerrno>
#include <cstring>

#include "AtomicFile.h"
#include "CodePage.h"
#include "Services.h"

namespace qx3 {
namespace {

std::string FailureMessage(const char* what, const std::string& path, int error) {
    return std::string("There was a problem ") + what + " the following path:\n\n" + path +
           "\n\nThe error reported is:\n\n" + std::to_string(error) + " - " + std::strerror(error);
}

void ReportWriteFailure(const std::string& path, int error) {
    Services().SystemErrorMessage(WriteFailureMessage(path, error), "File Not Saved");
}

void ReportReadFailure(const std::string& path, int error) {
    Services().SystemErrorMessage(FailureMessage("reading", path, error), "File Not Read");
}

std::size_t g_maxBytes = 0;

bool FolderExists(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string ignored;
    return fileio::ReadRegularFile(folder, 0, ignored) == EISDIR;
}

} // namespace

std::string WriteFailureMessage(const std::string& path, int error) {
    return FailureMessage("writing to", path, error);
}

namespace test_hooks {
void SetWriteFunction(WriteFunction fn) { fileio::test_hooks::SetWriteFunction(fn); }
void SetMaxTextDocumentBytes(std::size_t bytes) { g_maxBytes = bytes; }
} // namespace test_hooks

std::size_t MaxTextDocumentBytes() {
    return g_maxBytes != 0 ? g_maxBytes : kMaxTextDocumentBytes;
}

bool WriteTextDocument(const std::string& text, const std::string& path, bool log,
                       fileio::Links links) {
    if (log)
        Services().WriteLog("Begin Write Text Document - " + path);
    std::string converted;
    const std::string& bytes = IsAscii(text) ? text : (converted = Utf8ToCp1252(text));
    if (bytes.size() > MaxTextDocumentBytes()) {
        // Written, it could never be opened again.
        Services().SystemErrorMessage(
            WriteFailureMessage(path, EFBIG) + "\n\nThe file would be " +
                std::to_string(bytes.size()) + " bytes; the most the program can open is " +
                std::to_string(MaxTextDocumentBytes()) + " bytes. Nothing has been written.",
            "File Not Saved");
        return false;
    }
    if (const int e =
            fileio::WriteFileAtomically(path, bytes, {.safetyCopy = true, .links = links})) {
        ReportWriteFailure(path, e);
        return false;
    }
    if (log)
        Services().WriteLog("End Write Text Document - " + path);
    return true;
}

std::string ReadTextDocument(const std::string& path, bool log) {
    if (log)
        Services().WriteLog("Begin Read Text Document - " + path);
    std::string bytes;
    if (const int e = fileio::ReadRegularFile(path, MaxTextDocumentBytes(), bytes)) {
        if (e == ENOENT && FolderExists(path)) {
            // A file that is not there yet reads as empty (the first log line of a day).
            if (log)
                Services().WriteLog("End Read Text Document - " + path);
            return {};
        }
        ReportReadFailure(path, e);
        return {};
    }
    if (log)
        Services().WriteLog("End Read Text Document - " + path);
    if (IsAscii(bytes))
        return bytes;
    return Cp1252ToUtf8(bytes);
}

} // namespace qx3
