// The program's entry: the main window, opening the claim named on the command line.
#include <QApplication>
#include <QScreen>
#include <QStringList>

#include "EditorsRegistration.h"
#include "Preferences.h"
#include "PreferencesEnvironment.h"
#include "Services.h"
#include "ShellServices.h"
#include "frmMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvex QX3"));
    QApplication::setApplicationVersion(QStringLiteral(QX3_VERSION_TEXT));

    qx3::InstallShellServices();
    qx3::PrepareProgramFolders();
    // Everything after this reads the user's preferences; a missing database folder ends the
    // program here.
    qx3::CreatePreferencesDatabase();
    qx3::PreferencesEnvironment environment;

    // Everything after the program's name is one claim path, however the shell split it.
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    qx3::frmMain window(environment);
    qx3::RegisterEditors(window.Dispatcher());
    window.UpdateAvailability();
    window.Load(arguments.join(QLatin1Char(' ')));
    // The whole screen also where no window manager maximises it.
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
    const int result = QApplication::exec();
    qx3::SetServices(nullptr);
    return result;
}
