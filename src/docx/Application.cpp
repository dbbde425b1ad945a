/*
 * Keeps the open documents, each owned, in opening order; the back one is active, so closing it
 * makes the one opened before it active. Every call first checks that the engine has not quit.
 * After Quit has dropped all documents, any further call throws EngineClosed.
 */
#include "Application.h"

#include <algorithm>

#include "DocxError.h"

namespace qx3::docx {

Application::Application() = default;
Application::~Application() = default;

std::string Application::Version() const {
    CheckRunning();
    return "1.0";
}

void Application::CheckRunning() const {
    if (m_quit)
        throw Error(ErrorCode::EngineClosed, "The document engine has already quit.");
}

Document& Application::Open(const std::filesystem::path& path) {
    CheckRunning();
    m_documents.push_back(Document::Open(path));
    return *m_documents.back();
}

Document& Application::ActiveDocument() {
    CheckRunning();
    if (m_documents.empty())
        throw Error(ErrorCode::NoDocument, "No document is open.");
    return *m_documents.back();
}

void Application::Close(Document& doc) {
    CheckRunning();
    // Documents are matched by address, so a reference to a document not in the list throws
    // NoDocument.
    const auto it =
        std::find_if(m_documents.begin(), m_documents.end(),
                     [&](const std::unique_ptr<Document>& d) { return d.get() == &doc; });
    if (it == m_documents.end())
        throw Error(ErrorCode::NoDocument, "The document is not open.");
    m_documents.erase(it);
}

void Application::Quit() {
    CheckRunning();
    m_documents.clear();
    m_quit = true;
}

} // namespace qx3::docx
