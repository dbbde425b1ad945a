#pragma once
// The export dialog: the export folder (the user's desktop when the claim has none or its
// folder is gone), the pages to export, and Export, which makes the claim's document and says
// once how it went. Open shows the folder in the box.
#include <QString>

#include <filesystem>
#include <map>

#include "ExportWordClaim.h"
#include "QX3Dialog.h"

class QCheckBox;
class QLineEdit;

namespace qx3 {

class clsQX3Form;
class oCustomButton;
class oHeaderBar;

// The user's desktop folder; the home folder when there is no desktop folder, and "" when
// neither exists. Logged as "Begin Get Desktop Folder" and "End Get Desktop Folder".
QString DesktopFolder();

// The program's page templates: the "Templates" folder beside the program.
std::filesystem::path ProgramTemplateFolder();

// In place of asking whether the word processor is installed: the export of a form is
// available when every template of its pages is present and can be read.
bool ExportAvailable(const std::string& formType,
                     const std::filesystem::path& templateFolder = ProgramTemplateFolder());
// Why the export of the form is not available, as the user is told; "" when it is. Only
// templates that are missing call for installing the program again; a folder or template that
// cannot be read is named with the reason.
QString ExportUnavailableMessage(const std::string& formType,
                                 const std::filesystem::path& templateFolder);

// True when a lock file beside the document says another program has it open.
bool DocumentOpenElsewhere(const std::filesystem::path& folder, const std::string& documentName);

// Tells the user of a run's problems in one message: what became of the document, the first
// problems and how many more there are. Every problem is written to the log, one line each.
void ShowExportProblems(const ExportResult& result, const std::string& outputName);

class frmExportToWord : public QX3Dialog {
    Q_OBJECT
public:
    explicit frmExportToWord(clsQX3Form& claim,
                             std::filesystem::path templateFolder = ProgramTemplateFolder(),
                             QWidget* parent = nullptr);

    // The document the last run wrote; empty before any run has written one.
    const std::filesystem::path& Written() const { return m_written; }

    void ExportClicked();

private:
    void FolderChanged();
    void BrowseClicked();
    void OpenClicked();

    clsQX3Form& m_claim;
    std::filesystem::path m_templateFolder;
    std::filesystem::path m_written;
    bool m_settingFolder = false;

    oHeaderBar* m_header = nullptr;
    QLineEdit* m_exportPath = nullptr;
    oCustomButton* m_browse = nullptr;
    oCustomButton* m_open = nullptr;
    oCustomButton* m_close = nullptr;
    oCustomButton* m_export = nullptr;
    std::map<int, QCheckBox*> m_pages;
};

} // namespace qx3
