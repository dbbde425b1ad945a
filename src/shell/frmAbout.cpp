/*
 * Builds the About dialog and fills it once from the registered export-status callback, the
 * version text and company texts embedded as resources. The support e-mail and web labels are
 * coloured as links, and this dialog filters their events so a left-button release opens them. The
 * callback is kept in a construct-on-first-use static that SetExportStatusProvider replaces; while
 * none is set, Load falls back to a default ExportStatus and shows "Not Found". The Help menu's
 * open commands live here too, built from the documentation folder and the company texts.
 */
#include "frmAbout.h"

#include <QLabel>
#include <QMouseEvent>

#include "DialogLook.h"
#include "ProgramFolders.h"
#include "Resources.h"
#include "ShellExecute.h"
#include "Units.h"
#include "Version.h"
#include "oCustomButton.h"
#include "oHeaderBar.h"

namespace qx3 {
namespace {

// Geometry in the units ApplyDialogLook, PlaceLabel and PlaceButton take. Row i's top is kFirstRow
// + i * kRowStep: 1440, 1770, 2100 and 2430, each 255 high, which leaves 75 between rows.
constexpr int kWidth = 7440;
constexpr int kHeight = 3600;
constexpr int kCaptionLeft = 240;
constexpr int kCaptionWidth = 1500;
constexpr int kValueLeft = 1860;
constexpr int kValueWidth = 5340;
constexpr int kRowHeight = 255;
constexpr int kFirstRow = 1440;
constexpr int kRowStep = 330;
constexpr std::uint32_t kLinkColour = 0xFF0000; // blue
constexpr std::uint32_t kNotFoundColour = 0x0000FF; // red

std::function<ExportStatus()>& StatusProvider() {
    // Empty until SetExportStatusProvider is called, and being local it exists whenever that call
    // comes.
    static std::function<ExportStatus()> provider;
    return provider;
}

QString CompanyText(const char* name) {
    // Trimmed so that whitespace or line breaks in the embedded data reach neither the labels nor
    // the mailto address.
    return QString::fromStdString(GetResourceData(name, "COMPANYINFO")).trimmed();
}

void Colour(QLabel* label, std::uint32_t bgr, bool underline) {
    // Only the text colour and the underline change; the label keeps the rest of its palette and
    // font.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ColourFromBGR(bgr));
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(underline);
    label->setFont(font);
}

} // namespace

void SetExportStatusProvider(std::function<ExportStatus()> provider) {
    StatusProvider() = std::move(provider);
}

QString SuggestionAddress() { return CompanyText("ciSuggestionURL"); }
QString SupportEmail() { return CompanyText("ciSupportEmail"); }
QString WebAddress() { return CompanyText("ciWebsite"); }

frmAbout::frmAbout(QWidget* parent) : QX3Dialog(QStringLiteral("frmAbout"), parent) {
    ApplyDialogLook(*this, QStringLiteral("About"), kWidth, kHeight);
    m_oHeader = PlaceHeaderBar(*this, kWidth, QStringLiteral("About Tolvex QX3"),
                               QStringLiteral("General and System Information"), 1);

    const char* captions[][2] = {{"Label1", "Version:"},
                                 {"Label2", "Export Status:"},
                                 {"Label3", "Support Email:"},
                                 {"Label5", "Web Address:"}};
    // Same order as captions, and filled follows it too: the four assignments below depend on that
    // order.
    const char* values[] = {"lblVersion", "lblWordStatus", "lblSupportEmail", "lblWebAddress"};
    QLabel* filled[4];
    for (int i = 0; i < 4; ++i) {
        const int top = kFirstRow + i * kRowStep;
        QLabel* caption = PlaceLabel(this, captions[i][0], QString::fromLatin1(captions[i][1]),
                                     kCaptionLeft, top, kCaptionWidth, kRowHeight, true);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        filled[i] = PlaceLabel(this, values[i], QString(), kValueLeft, top, kValueWidth,
                               kRowHeight);
    }
    m_lblVersion = filled[0];
    m_lblWordStatus = filled[1];
    m_lblSupportEmail = filled[2];
    m_lblWebAddress = filled[3];
    for (QLabel* link : {m_lblSupportEmail, m_lblWebAddress}) {
        Colour(link, kLinkColour, true);
        link->setCursor(Qt::PointingHandCursor);
        // Only these two labels send their events to eventFilter, which tells them apart by
        // pointer.
        link->installEventFilter(this);
    }

    // Right-aligned 240 + 1215 in from the right edge and 240 + 375 up from the bottom: left 5985,
    // top 2985 in a 7440 by 3600 dialog.
    m_cmdClose = PlaceButton(this, "cmdClose", QStringLiteral("Close"), kWidth - 240 - 1215,
                             kHeight - 240 - 375);
    connect(m_cmdClose, &oCustomButton::Click, this, &QDialog::accept);
    SetDefaultButton(m_cmdClose);
    SetCancelButton(m_cmdClose);
    // Runs only at construction, so the status is read once; a change while the box is open is not
    // shown.
    Load();
}

void frmAbout::Load() {
    // The provider is called once per Load.
    const ExportStatus status = StatusProvider() ? StatusProvider()() : ExportStatus{};
    // templatesPresent wins even when an unreadable reason is also set. Otherwise a non-empty
    // reason shows "Cannot Be Read", and only with neither does "Not Found" appear. The found case
    // keeps the label's normal colour.
    if (status.templatesPresent) {
        m_lblWordStatus->setText(QStringLiteral("Found - export templates present, document "
                                                "engine ") +
                                 status.engineVersion);
    } else if (!status.templatesUnreadable.isEmpty()) {
        // Installed, but not for this user to read: not "Not Found", which calls for installing.
        m_lblWordStatus->setText(QStringLiteral("Cannot Be Read - ") + status.templatesUnreadable);
        m_lblWordStatus->setToolTip(QStringLiteral("The export templates in %1 cannot be read: %2")
                                        .arg(status.templateFolder, status.templatesUnreadable));
        Colour(m_lblWordStatus, kNotFoundColour, false);
    } else {
        m_lblWordStatus->setText(QStringLiteral("Not Found"));
        Colour(m_lblWordStatus, kNotFoundColour, false);
    }
    m_lblVersion->setText(QStringLiteral("Tolvex QX3 ") + GetVersionInfo());
    m_lblSupportEmail->setText(SupportEmail());
    m_lblWebAddress->setText(WebAddress());
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    // Acts on a left-button release only, so a press that is dragged off still opens the address
    // on release.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_lblSupportEmail)
            OpenOrSayWhy(QStringLiteral("mailto:") + m_lblSupportEmail->text());
        else if (watched == m_lblWebAddress)
            OpenOrSayWhy(m_lblWebAddress->text());
    }
    // Clicks are acted on but never consumed: the base filter still decides, so the label gets its
    // usual handling.
    return QX3Dialog::eventFilter(watched, event);
}

QString UserGuidePath() {
    // A fixed PDF name under the documentation folder; whether it exists is only found out when it
    // is opened.
    return DocumentationFolder() + QStringLiteral("/Tolvex QX3 User Guide.pdf");
}

QString KeyboardShortcutsPath() {
    return DocumentationFolder() + QStringLiteral("/Tolvex QX3 Keyboard Shortcuts.pdf");
}

// Reporting a document or address that will not open is left entirely to OpenOrSayWhy.
void OpenUserGuide() { OpenOrSayWhy(UserGuidePath()); }
void OpenKeyboardShortcutsList() { OpenOrSayWhy(KeyboardShortcutsPath()); }
void OpenSuggestion() { OpenOrSayWhy(SuggestionAddress()); }

} // namespace qx3
