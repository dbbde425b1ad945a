#include "ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx3 {
namespace {

QString& Override() {
    static QString folder;
    return folder;
}

QString Inside(const QString& name) {
    return ProgramFolder() + QLatin1Char('/') + name;
}

bool UserMayWriteIn(const QString& folder) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) ==
           0;
}

// The program's own folder of that name when the user can write there (or create it), else
// the one in the user's data folder: a program installed by someone else keeps working.
QString ForUserData(const QString& name) {
    const QString own = Inside(name);
    const QFileInfo info(own);
    // Something else in the folder's place is the program's own trouble, reported when used.
    if (info.isDir() ? UserMayWriteIn(own) : info.exists() || UserMayWriteIn(ProgramFolder()))
        return own;
    return UserDataFolder() + QLatin1Char('/') + name;
}

} // namespace

QString ProgramFolder() {
    if (!Override().isEmpty())
        return Override();
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder) {
    Override() = folder;
}

QString TemplatesFolder() {
    return Inside(QStringLiteral("Templates"));
}
QString SoundsFolder() {
    return Inside(QStringLiteral("Sounds"));
}
QString DocumentationFolder() {
    return Inside(QStringLiteral("Documentation"));
}
QString DatabasesFolder() {
    return ForUserData(QStringLiteral("Databases"));
}
QString LogsFolder() {
    return ForUserData(QStringLiteral("Logs"));
}
QString UserDataFolder() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // Relative values are to be ignored, as the desktop's rules say.
    if (base.isEmpty() || !base.startsWith(QLatin1Char('/')))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/TolvexQX3");
}
QString PluginsFolder() {
    return Inside(QStringLiteral("plugins"));
}

bool EnsureUserOnlyFolder(const QString& folder, QString* error) {
    if (QFileInfo(folder).isDir())
        return true;
    // The user's data folder may not be there yet: its parents are made as the desktop
    // makes them.
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QFileInfo(parent).isDir())
        QDir().mkpath(parent);
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) == 0 || (errno == EEXIST && QFileInfo(folder).isDir()))
        return true;
    if (error)
        *error = QString::number(errno) + QStringLiteral(" - ") +
                 QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace qx3
