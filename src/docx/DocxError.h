#pragma once
// The one kind of failure the document engine raises: a number that names the condition and a
// description a person can act on.
#include <stdexcept>
#include <string>

namespace qx3::docx {

enum class ErrorCode : int {
    CannotRead = 1001,        // the file is missing or cannot be read
    NotAPackage = 1002,       // not a zip package
    MissingPart = 1003,       // a part the document needs is absent
    BadXml = 1004,            // a part is not well-formed XML
    NotADocument = 1005,      // the main part is not a word-processing document
    TooLarge = 1006,          // beyond the sizes a page document can have
    CannotWrite = 1007,       // saving failed; the previous file is kept
    NoDocument = 1010,        // no document is open
    EngineClosed = 1011,      // the engine has quit
    NotInTable = 1012,        // a table move outside a table
    NoNextCell = 1013,        // a tab in the last cell of a table
    NotANumber = 1014,        // a money value that is not a number
    NotSupported = 1015,      // content the engine cannot carry into another document
    DocumentStillOpen = 1016, // a document was opened while another was still open
    Internal = 1099,          // anything else (out of memory and the like)
};

class Error : public std::runtime_error {
public:
    Error(ErrorCode code, const std::string& description)
        : std::runtime_error(description), m_code(code) {}
    ErrorCode Code() const { return m_code; }
    int Number() const { return static_cast<int>(m_code); }

private:
    ErrorCode m_code;
};

} // namespace qx3::docx
