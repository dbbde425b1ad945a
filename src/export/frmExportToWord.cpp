/*
 * Builds the export dialog and the helpers it calls before and after an export. The dialog has a
 * header, a locked folder box with Browse and Open, a grid of page ticks bound to the claim's
 * per-page setters, and Close and Export buttons, all placed in twips and converted to pixels.
 * FolderChanged keeps the folder box and the claim's export path together and falls back to the
 * desktop whenever the box names no folder. ExportClicked checks, in order, the form type, a copy
 * open elsewhere, the folder, the page selection and overwriting. It then runs ExportClaim with
 * the dialog disabled and reports completion or the problems.
 */
#include "frmExportToWord.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStandardPaths>

#include "ExportWordClaim.h"
#include "FolderBrowsing.h"
#include "Log.h"
#include "MessageBox.h"
#include "Services.h"
#include "ShellExecute.h"
#include "TextBoxFrame.h"
#include "Units.h"
#include "clsQX3Form.h"
#include "oCustomButton.h"
#include "oFrame.h"
#include "oHeaderBar.h"

namespace qx3 {

namespace {

namespace fs = std::filesystem;

// The problems a message lists; the log has them all.
constexpr std::size_t kProblemsListed = 20;

bool IsFolder(const QString& path) {
    // An empty path is never a folder, whatever QFileInfo would make of it.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString WithoutTrailingSeparators(QString path) {
    // At least one character is kept, so "/" stays "/", while "/home/exports//" becomes
    // "/home/exports".
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return path;
}

QFont DialogFont() {
    QFont font;
    // The families are tried in order, the second used where the first is not installed.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8.25);
    return font;
}

QRect Twips(int left, int top, int width, int height) {
    // All layout figures in the constructor are in twips; each of the four is converted on its
    // own.
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

} // namespace

QString DesktopFolder() {
    Services().WriteLog("Begin Get Desktop Folder");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A desktop that does not exist would send the folder box round in circles.
    if (!IsFolder(folder))
        folder = QDir::homePath();
    if (!IsFolder(folder))
        folder.clear();
    Services().WriteLog("End Get Desktop Folder");
    return folder;
}

void ShowExportProblems(const ExportResult& result, const std::string& outputName) {
    std::vector<std::string> lines;
    lines.reserve(result.problems.size());
    for (const ExportProblem& p : result.problems)
        lines.push_back("Export Problem - " + ProblemLine(p));
    // Every problem is logged, however many the message lists.
    Services().WriteLogLines(lines);
    // With the log kept, the message stays a few lines long and the log has the rest; without
    // it, the message lists every problem, in a box that scrolls, so none is kept from the user.
    const std::size_t listed = LogKept() ? kProblemsListed : result.problems.size();
    QString message = QString::fromStdString(ProblemsMessage(result, outputName, listed));
    // Example: 35 problems with the log kept lists 20 and adds "…and 15 more."; a remainder of
    // 1234 prints as "1,234".
    if (result.problems.size() > listed) {
        const std::size_t more = result.problems.size() - listed;
        // The count is grouped in the UK form, whatever the user's locale.
        message += QStringLiteral("\u2026and %1 more.\n\nThe log lists every problem.")
                       .arg(QLocale(QLocale::English, QLocale::UnitedKingdom)
                                .toString(static_cast<qulonglong>(more)));
    }
    CustomMessage(message, QStringLiteral("Export Problems"), mbOK, miError);
}

fs::path ProgramTemplateFolder() {
    // Templates are looked for in a Templates folder beside the executable.
    return fs::path(QCoreApplication::applicationDirPath().toStdString()) / "Templates";
}

bool ExportAvailable(const std::string& formType, const fs::path& templateFolder) {
    // Available exactly when ExportUnavailableMessage has nothing to say, so the two never
    // disagree.
    return ExportUnavailableMessage(formType, templateFolder).isEmpty();
}

QString ExportUnavailableMessage(const std::string& formType, const fs::path& templateFolder) {
    // The first check that fails gives the message: no pages for the form type, then a template
    // that could not be read, then missing templates. An empty string means export can go ahead.
    if (PagesOfForm(formType).empty())
        return QStringLiteral("The claim's form type is neither Claim1 nor Claim1A, so it cannot "
                              "be exported.");
    const TemplatesCheck check = CheckTemplates(formType, templateFolder);
    if (!check.unreadable.empty())
        return QStringLiteral("Tolvex QX3 cannot read the export template \"%1\" of this "
                              "claim's form in the folder:\n\n%2\n\nThe error reported is:\n\n%3")
            .arg(QString::fromStdString(check.unreadable),
                 QString::fromStdString(templateFolder.string()),
                 QString::fromStdString(ErrorText(check.error)));
    if (!check.missing.empty())
        return QStringLiteral("Tolvex QX3 could not find the export templates of this claim's "
                              "form. Please reinstall Tolvex QX3 and try again.");
    return {};
}

bool DocumentOpenElsewhere(const fs::path& folder, const std::string& documentName) {
    // The lock files that word processors leave beside a document while they have it open.
    std::vector<std::string> locks = {".~lock." + documentName + "#", "~$" + documentName};
    if (documentName.size() > 1)
        locks.push_back("~$" + documentName.substr(1));
    if (documentName.size() > 2)
        locks.push_back("~$" + documentName.substr(2));
    for (const std::string& lock : locks) {
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link still counts as a lock; a
        // lookup error yields a status that exists treats as absent.
        if (fs::exists(fs::symlink_status(folder / lock, ec)))
            return true;
    }
    return false;
}

frmExportToWord::frmExportToWord(clsQX3Form& claim, fs::path templateFolder, QWidget* parent)
    : QX3Dialog(QStringLiteral("frmExportToWord"), parent), m_claim(claim),
      m_templateFolder(std::move(templateFolder)) {
    setWindowTitle(QStringLiteral("Tolvex QX3 : Export to Word"));
    setFont(DialogFont());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColourFromBGR(0xFFFFFF));
    setPalette(palette);

    // The dialog's width is fixed, and its height follows the number of page rows.
    constexpr int kWidth = 6600;
    // The pages frame without its rows of ticks: the caption band and the margin below them.
    constexpr int kPagesHeight = 480;
    m_header = new oHeaderBar(this);
    m_header->setObjectName(QStringLiteral("oHeader"));
    m_header->SetCaption(QStringLiteral("Export to Word"));
    m_header->SetSubCaption(QStringLiteral("Export the form to a Word Document"));
    m_header->SetIconGroup(8);
    m_header->setGeometry(Twips(0, 0, kWidth, 1200));

    auto* settings = new oFrame(this);
    settings->setObjectName(QStringLiteral("bxSettings"));
    settings->SetCaption(QStringLiteral("Export Settings"));
    settings->setGeometry(Twips(120, 1320, kWidth - 240, 1200));
    auto* label = new QLabel(QStringLiteral("Export to:"), settings);
    label->setObjectName(QStringLiteral("Label11"));
    label->setGeometry(Twips(120, 360, 900, 300));
    m_exportPath = new FramedLineEdit(QString(), settings);
    m_exportPath->setObjectName(QStringLiteral("txtExportPath"));
    ShowAsLocked(*m_exportPath);
    m_exportPath->setGeometry(Twips(1080, 330, 5040, 330));
    m_browse = new oCustomButton(QStringLiteral("Browse..."), settings);
    m_browse->setObjectName(QStringLiteral("cmdExportPathBrowse"));
    m_browse->setGeometry(Twips(3840, 720, 1095, 375));
    m_open = new oCustomButton(QStringLiteral("Open"), settings);
    m_open->setObjectName(QStringLiteral("cmdOpenExportFolder"));
    m_open->setGeometry(Twips(5025, 720, 1095, 375));

    auto* pages = new oFrame(this);
    pages->setObjectName(QStringLiteral("bxPages"));
    pages->SetCaption(QStringLiteral("Pages"));
    const std::vector<ExportPage>& formPages = PagesOfForm(m_claim.FormType());
    // Four ticks per row, rounded up: 6 pages make 2 rows, so the frame is 480 + 2 × 330 = 1140
    // twips tall.
    const int rows = (static_cast<int>(formPages.size()) + 3) / 4;
    // The ticks start below the caption, as the fields of every frame do.
    pages->setGeometry(Twips(120, 2640, kWidth - 240, kPagesHeight + rows * 330));
    for (size_t i = 0; i < formPages.size(); ++i) {
        const ExportPage& page = formPages[i];
        auto* tick = new QCheckBox(QStringLiteral("Page %1").arg(page.page), pages);
        tick->setObjectName(QStringLiteral("chkPage%1").arg(page.page));
        // Column i % 4 moves 1560 twips right per step and row i / 4 moves 330 down, starting 360
        // below the frame's top.
        tick->setGeometry(Twips(120 + static_cast<int>(i % 4) * 1560,
                                360 + static_cast<int>(i / 4) * 330, 1500, 300));
        // The tick is set before it is connected, so showing the claim's state does not call the
        // setter back.
        tick->setChecked((m_claim.*page.included)());
        const auto setter = page.setIncluded;
        // Toggling writes straight to the claim through the page's setter; claim is captured by
        // reference, so it must outlive the dialog.
        connect(tick, &QCheckBox::toggled, this,
                [&claim, setter](bool on) { (claim.*setter)(on); });
        m_pages[page.page] = tick;
    }

    // The buttons sit 120 twips below the pages frame; with 2 rows that is 2640 + 480 + 660 + 120
    // = 3900.
    const int buttonsTop = 2640 + kPagesHeight + rows * 330 + 120;
    m_close = new oCustomButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setGeometry(Twips(kWidth - 2430, buttonsTop, 1095, 495));
    m_export = new oCustomButton(QStringLiteral("Export"), this);
    m_export->setObjectName(QStringLiteral("cmdExport"));
    m_export->setGeometry(Twips(kWidth - 1215, buttonsTop, 1095, 495));
    // The height is the buttons' top plus their 495-twip height and a 120-twip margin below them.
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(buttonsTop + 615));
    SetDefaultButton(m_export);
    SetCancelButton(m_close);

    // Connected before the box is first filled, so setting its text below already runs
    // FolderChanged.
    connect(m_exportPath, &QLineEdit::textChanged, this, &frmExportToWord::FolderChanged);
    connect(m_browse, &QAbstractButton::clicked, this, &frmExportToWord::BrowseClicked);
    connect(m_open, &QAbstractButton::clicked, this, &frmExportToWord::OpenClicked);
    connect(m_export, &QAbstractButton::clicked, this, &frmExportToWord::ExportClicked);
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject);

    m_exportPath->setText(QString::fromStdString(m_claim.ExportPath()));
    if (m_exportPath->text().isEmpty())
        m_exportPath->setText(DesktopFolder());
    else if (!IsFolder(m_exportPath->text()))
        FolderChanged(); // a missing folder still falls back to the desktop
}

void frmExportToWord::FolderChanged() {
    // Set while FolderChanged writes the box itself, so the textChanged that write raises returns
    // here at once instead of running again.
    if (m_settingFolder)
        return;
    QString folder = WithoutTrailingSeparators(m_exportPath->text());
    // A missing folder is replaced by the desktop, which may itself be an empty path.
    if (!IsFolder(folder))
        folder = DesktopFolder();
    if (folder != m_exportPath->text()) {
        m_settingFolder = true;
        m_exportPath->setText(folder);
        m_settingFolder = false;
    }
    // The claim is written only when its path actually differs.
    if (m_claim.ExportPath() != folder.toStdString())
        m_claim.SetExportPath(folder.toStdString());
}

void frmExportToWord::BrowseClicked() {
    const QString folder =
        BrowseForFolder(QStringLiteral("Please select a folder to export to..."), this);
    // A cancelled browse returns empty and leaves the box unchanged; a chosen folder goes through
    // FolderChanged.
    if (!folder.isEmpty())
        m_exportPath->setText(folder);
}

void frmExportToWord::OpenClicked() {
    const QString folder = m_exportPath->text();
    if (!IsFolder(folder)) {
        CustomMessage(QStringLiteral("The selected Export Path does not exist. Please select a "
                                     "valid folder and try again."),
                      QStringLiteral("Export Path"), mbOK, miError);
        return;
    }
    // OpenOrSayWhy is given only a folder that exists at this point.
    OpenOrSayWhy(folder);
}

void frmExportToWord::ExportClicked() {
    const std::string formType = m_claim.FormType();
    const std::string outputName = OutputDocumentName(formType);
    const fs::path folder = m_exportPath->text().toStdString();
    // OutputDocumentName gives an empty name for a form type it does not know, and nothing further
    // is checked then.
    if (outputName.empty()) {
        CustomMessage(QStringLiteral("This claim's form type is neither Claim1 nor Claim1A, so "
                                     "it cannot be exported."),
                      QStringLiteral("Export"), mbOK, miError);
        return;
    }
    const QString document = QString::fromStdString(outputName);
    // The open-elsewhere warning comes first and only for an existing folder; OK carries on,
    // Cancel stops the export.
    if (IsFolder(m_exportPath->text()) && DocumentOpenElsewhere(folder, outputName) &&
        CustomMessage(document +
                          QStringLiteral(" appears to be open in another program. It is "
                                         "recommended that you close it before exporting.\n\n"
                                         "Exporting while it is open may fail to replace it.\n\n"
                                         "Click OK to continue."),
                      QStringLiteral("Document Open"), mbOKCancel, miNotice) == mrCancel)
        return;
    // A folder that does not exist stops the export here, before the pages or overwriting are
    // checked.
    if (!IsFolder(m_exportPath->text())) {
        CustomMessage(QStringLiteral("The selected Export Path does not exist. Please select a "
                                     "valid folder and try again."),
                      QStringLiteral("Export Path"), mbOK, miError);
        return;
    }
    if (!AnyPageIncluded(m_claim)) {
        CustomMessage(QStringLiteral("No pages are selected for export."),
                      QStringLiteral("No Pages"), mbOK, miNotice);
        return;
    }
    std::error_code ec;
    // Existence is tested without following links; Cancel on the prompt leaves the file and the
    // claim untouched.
    if (fs::exists(fs::symlink_status(folder / outputName, ec)) &&
        CustomMessage(QStringLiteral("The following file will be overwritten:\n\n") + document +
                          QStringLiteral("\n"),
                      QStringLiteral("Overwrite?"), mbOKCancel, miQuestion) == mrCancel)
        return;

    // The export runs inside this call with the dialog disabled, so no click can start a second
    // one meanwhile.
    setEnabled(false);
    const ExportResult result = ExportClaim(m_claim, m_templateFolder);
    setEnabled(true);
    // A run that wrote nothing keeps the list from an earlier run.
    if (!result.written.empty())
        m_written = result.written;
    // Anything short of complete shows the problems, all of which are logged.
    if (result.Complete())
        CustomMessage(QStringLiteral("Exporting is complete."), QStringLiteral("Export Complete"),
                      mbOK, miNotice);
    else
        ShowExportProblems(result, outputName);
}

} // namespace qx3
