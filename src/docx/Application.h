#pragma once
// The engine as a word processor: documents are opened into it one after another, the last one
// opened is active and its selection is the one that moves and types.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Document.h"
#include "Selection.h"

namespace qx3::docx {

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The engine's version number, such as "1.0".
    std::string Version() const;

    // Opens a document and makes it the active one (Error when it cannot be opened).
    Document& Open(const std::filesystem::path& path);
    // The active document (Error NoDocument when none is open, EngineClosed after Quit).
    Document& ActiveDocument();
    Selection& GetSelection() { return ActiveDocument().GetSelection(); }
    // Closes a document without saving it; the one opened before it becomes active.
    void Close(Document& doc);
    // Closes every document without saving; the engine takes no more work.
    void Quit();

private:
    void CheckRunning() const;

    std::vector<std::unique_ptr<Document>> m_documents;
    bool m_quit = false;
};

} // namespace qx3::docx
