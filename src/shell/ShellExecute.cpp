#include "ShellExecute.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include "DesktopOpener.h"
#include "FileWait.h"
#include "MessageBox.h"
#include "ProgramFolders.h"
#include "Services.h"

namespace qx3 {
namespace {

bool IsAddress(const QString& path) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (path.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

bool IsOwnFileOrAFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    if (!info.isFile())
        return false;
    const QString program = QFileInfo(ProgramFolder()).canonicalFilePath() + QLatin1Char('/');
    return info.canonicalFilePath().startsWith(program);
}

void SayWhy(const QString& path) {
    // An opener that fails while a save or an open waits for another is told of once the wait
    // is over: a message box now would take the user's input in the middle of the save. No
    // timer runs during the wait.
    if (FileWaitShown()) {
        QTimer::singleShot(100, QCoreApplication::instance(), [path] { SayWhy(path); });
        return;
    }
    Services().WriteLog("Open Failed - " + path.toStdString());
    const QString what = IsAddress(path)           ? QStringLiteral("link")
                         : QFileInfo(path).isDir() ? QStringLiteral("folder")
                                                   : QStringLiteral("file");
    CustomMessage(QStringLiteral("The following %1 could not be opened:\n\n").arg(what) + path +
                      QStringLiteral("\n\nPlease check that it exists and that a program on this "
                                     "computer is set to open it."),
                  QStringLiteral("Open Failed"), mbOK, miError);
}

} // namespace

bool ShellExecuteOpen(const QString& path, std::function<void()> failed) {
    if (IsAddress(path)) {
        const QUrl url(path, QUrl::StrictMode);
        return url.isValid() && DesktopOpener().Open(url, std::move(failed));
    }
    if (!IsOwnFileOrAFolder(path))
        return false;
    return DesktopOpener().Open(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()),
                                std::move(failed));
}

bool OpenOrSayWhy(const QString& path) {
    if (ShellExecuteOpen(path, [path] { SayWhy(path); }))
        return true;
    SayWhy(path);
    return false;
}

} // namespace qx3
