// The program's entry: the splash, then the main window, opening the claim named on the command
// line.
#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QStringList>

#include <filesystem>
#include <memory>

#include "EditorsRegistration.h"
#include "ExportRegistration.h"
#include "MinimisedModal.h"
#include "Preferences.h"
#include "PreferencesEnvironment.h"
#include "ProgramFolders.h"
#include "Services.h"
#include "ShellServices.h"
#include "SpellChecker.h"
#include "ClaimSession.h"
#include "clsMSWord.h"
#include "clsQX3PreferencesDatabase.h"
#include "frmAbout.h"
#include "frmExportToWord.h"
#include "frmMain.h"
#include "frmSplash.h"

namespace {

// The export of the open claim's form can run when its page templates are installed; the
// document engine is built in.
qx3::ExportStatus CurrentExportStatus() {
    qx3::ExportStatus status;
    const qx3::ClaimSession* session = qx3::ProgramSession();
    const std::string formType =
        session && session->HasClaim() ? session->CurrentClaim().FormType() : "Claim1";
    const std::filesystem::path folder = qx3::ProgramTemplateFolder();
    // Looked at once, for whether they are there and whether they can be read.
    const qx3::TemplatesCheck check = qx3::CheckTemplates(formType, folder);
    status.templatesPresent = !qx3::PagesOfForm(formType).empty() && check.Usable();
    if (!check.unreadable.empty()) {
        status.templatesUnreadable = QString::fromStdString(qx3::ErrorText(check.error));
        status.templateFolder = QString::fromStdString(folder.string());
    }
    qx3::clsMSWord engine;
    status.engineVersion = QString::fromStdString(engine.VersionNumber());
    return status;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvex QX3"));
    QApplication::setApplicationVersion(QStringLiteral(QX3_VERSION_TEXT));

    qx3::InstallMinimisedModalReturn();
    qx3::InstallShellServices();
    qx3::PrepareProgramFolders();
    qx3::SetExportStatusProvider(&CurrentExportStatus);
    qx3::PreferencesEnvironment environment;

    // Everything after the program's name is one claim path, however the shell split it.
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const QString commandLine = arguments.join(QLatin1Char(' '));

    std::unique_ptr<qx3::frmMain> window;
    qx3::frmSplash splash([&] {
        // Everything after this reads the user's preferences; a missing database folder ends
        // the program here. The set-up keys of the splash have had their say by now.
        const qx3::clsQX3PreferencesDatabase& preferences = qx3::CreatePreferencesDatabase();
        // The user's own words live beside the preferences, in the database folder.
        if (!preferences.LoadedPath().empty())
            qx3::SpellChecker::SetCustomWordsFolder(
                QFileInfo(QFile::decodeName(preferences.LoadedPath().c_str())).absolutePath());
        window = std::make_unique<qx3::frmMain>(environment);
        qx3::RegisterEditors(window->Dispatcher());
        qx3::RegisterExport(window->Dispatcher());
        window->UpdateAvailability();
        // Maximised before the claim is loaded, so the preview is drawn at its final size; the
        // whole screen also where no window manager maximises it.
        window->setGeometry(window->screen()->availableGeometry());
        window->setWindowState(Qt::WindowMaximized);
        window->Load(commandLine);
        window->showMaximized();
    });
    splash.show();
    const int result = QApplication::exec();
    window.reset();
    qx3::SetServices(nullptr);
    return result;
}
