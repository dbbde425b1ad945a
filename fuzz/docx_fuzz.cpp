// Fuzzing the document engine: a document made from the input is opened, edited as the export
// edits its sheets, appended to a small document, and has documents appended to it. Whatever the
// engine saves must open again. The input is a .docx (zip) file, or, to reach the XML without
// the fuzzer first having to forge checksums, the parts of one as text:
//     @@ word/document.xml
//     <w:document ...>...
//     @@ [Content_Types].xml
//     ...
// The ordinary tests replay inputs that once failed through this same entry.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "Document.h"
#include "DocxError.h"
#include "DocxReader.h"
#include "Package.h"
#include "Selection.h"

namespace {

namespace fs = std::filesystem;
using qx3::docx::Document;
using qx3::docx::Error;
using qx3::docx::Package;

// A folder of this process's own, removed when it ends normally.
class Folder {
public:
    Folder() : m_path(fs::temp_directory_path() / ("qx3-docx-fuzz-" + std::to_string(getpid()))) {
        fs::create_directories(m_path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

const fs::path& WorkFolder() {
    static const Folder folder;
    return folder.Path();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The input as the bytes of a .docx file.
std::string InputFile(std::string_view input) {
    if (input.substr(0, 2) == "PK")
        return std::string(input);
    Package pkg;
    constexpr std::string_view kMark = "@@ ";
    size_t at = input.substr(0, kMark.size()) == kMark ? 0 : input.find("\n@@ ");
    while (at != std::string_view::npos) {
        const size_t nameBegin = at + (input[at] == '\n' ? 1 : 0) + kMark.size();
        const size_t nameEnd = input.find('\n', nameBegin);
        if (nameEnd == std::string_view::npos)
            break;
        const size_t next = input.find("\n@@ ", nameEnd);
        const size_t end = next == std::string_view::npos ? input.size() : next;
        const std::string name(input.substr(nameBegin, nameEnd - nameBegin));
        if (!name.empty())
            pkg.Set(name, std::string(input.substr(nameEnd + 1, end - nameEnd - 1)));
        at = next;
    }
    return pkg.ToZip();
}

// A small document to append to and from: a tag, a table, a list item, a bold style.
const std::string& BaseDocument() {
    static const std::string bytes = [] {
        const std::string w = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
        return Package::WordDocument(
                   "<w:document xmlns:w=\"" + w +
                       "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                       "relationships\"><w:body><w:p><w:r><w:t>Base {or}</w:t></w:r></w:p>"
                       "<w:tbl><w:tr><w:tc><w:p/></w:tc><w:tc><w:p><w:r><w:t>c</w:t></w:r>"
                       "</w:p></w:tc></w:tr></w:tbl><w:p><w:pPr><w:pStyle w:val=\"Strong\"/>"
                       "</w:pPr><w:bookmarkStart w:id=\"0\" w:name=\"b\"/><w:r><w:t>end</w:t>"
                       "</w:r><w:bookmarkEnd w:id=\"0\"/></w:p><w:sectPr><w:pgSz w:w=\"11906\" "
                       "w:h=\"16838\"/></w:sectPr></w:body></w:document>",
                   "<w:styles xmlns:w=\"" + w +
                       "\"><w:style w:type=\"paragraph\" w:styleId=\"Strong\"><w:rPr><w:b/>"
                       "</w:rPr></w:style></w:styles>")
            .ToZip();
    }();
    return bytes;
}

// Runs one edit; the engine's own refusals (no next cell, not in a table) are expected.
template <typename F> void Try(F f) {
    try {
        f();
    } catch (const Error&) {
    }
}

// The cursor work and typing a page exporter does on a sheet.
void Edit(Document& doc) {
    qx3::docx::Selection& sel = doc.GetSelection();
    Try([&] {
        if (sel.Find("{or}"))
            sel.TypeText("(1)");
    });
    Try([&] { sel.MoveDown(2); });
    Try([&] { sel.MoveRightCells(1); });
    Try([&] { sel.TypeText("a\tb\r\nc\x7F"); });
    Try([&] { sel.HomeRow(); });
    Try([&] {
        sel.SetBold(!sel.Bold());
        sel.SetFontName("Wingdings");
        sel.InsertSymbol("Wingdings", 0xF0FE);
        sel.TypeBackSpace();
        sel.InsertSymbol("Wingdings", 0xF0A8);
    });
    Try([&] { sel.TypeParagraph(); });
    Try([&] { sel.GoToPage(sel.PageCount()); });
    Try([&] { sel.InsertPageBreak(); });
    Try([&] {
        sel.HomeStory();
        sel.TypeBackSpace();
        sel.EndStory();
        sel.TypeBackSpace();
        sel.TypeBackSpace();
    });
}

// What the engine saved must be a document it can open.
void MustReopen(const fs::path& path, const char* what) {
    try {
        qx3::docx::ReadContent(path);
    } catch (const Error& e) {
        std::fprintf(stderr, "%s saved a document that does not open again: %s\n", what, e.what());
        std::abort();
    }
}

void SaveAndReopen(Document& doc, const char* what) {
    try {
        doc.Save();
    } catch (const Error&) {
        return;
    }
    MustReopen(doc.Path(), what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path input = WorkFolder() / "input.docx";
    const fs::path base = WorkFolder() / "base.docx";
    std::unique_ptr<Document> doc;
    try {
        WriteFile(input, InputFile(std::string_view(reinterpret_cast<const char*>(data), size)));
        doc = Document::Open(input);
        qx3::docx::ReadContent(input);
    } catch (const Error&) {
        return 0;
    }
    // The input appended to a document, as sheets are joined.
    WriteFile(base, BaseDocument());
    {
        std::unique_ptr<Document> joined = Document::Open(base);
        joined->GetSelection().EndStory();
        Try([&] { joined->GetSelection().InsertFile(input); });
        Try([&] { joined->GetSelection().TypeBackSpace(); });
        SaveAndReopen(*joined, "appending the input");
    }
    // The input edited, then a document and the input itself appended to it.
    Edit(*doc);
    Try([&] { doc->GetSelection().InsertFile(base); });
    Try([&] { doc->GetSelection().InsertFile(input); });
    Edit(*doc);
    SaveAndReopen(*doc, "editing and appending to the input");
    return 0;
}
