#include "ProgramFolders.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace qx3 {
namespace {

QString& Override() {
    static QString folder;
    return folder;
}

QString Inside(const QString& name) {
    return ProgramFolder() + QLatin1Char('/') + name;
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
    return Inside(QStringLiteral("Databases"));
}
QString LogsFolder() {
    return Inside(QStringLiteral("Logs"));
}
QString PluginsFolder() {
    return Inside(QStringLiteral("plugins"));
}

bool EnsureUserOnlyFolder(const QString& folder, QString* error) {
    if (QFileInfo(folder).isDir())
        return true;
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) == 0 || (errno == EEXIST && QFileInfo(folder).isDir()))
        return true;
    if (error)
        *error = QString::number(errno) + QStringLiteral(" - ") +
                 QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace qx3
