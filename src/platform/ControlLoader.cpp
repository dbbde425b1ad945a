#include "ControlLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "INimbletypeTypeAheadBox.h"

namespace qx3 {

namespace {

enum class Offer {
    None,           // the library does not make className
    OtherInterface, // it makes className, but not with the interface asked for
    Matches,
};

// What the plugin's metadata says the control library makes: read from the file, without
// loading it.
Offer Offered(const QJsonObject& metaData, const QString& className, const char* interfaceId) {
    if (metaData.value(QStringLiteral("IID")).toString() !=
        QLatin1String(NIMBLETYPE_CLASSFACTORY_IID))
        return Offer::None;
    const QJsonArray classes = metaData.value(QStringLiteral("MetaData"))
                                   .toObject()
                                   .value(QLatin1String(Nimbletype::kMetaDataClasses))
                                   .toArray();
    Offer offer = Offer::None;
    for (const QJsonValue& value : classes) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QLatin1String(Nimbletype::kMetaDataProgId)).toString() != className)
            continue;
        if (entry.value(QLatin1String(Nimbletype::kMetaDataInterface)).toString() ==
            QLatin1String(interfaceId))
            return Offer::Matches;
        offer = Offer::OtherInterface;
    }
    return offer;
}

QString NotFound(const QString& className, const QString& pluginsFolder, const QStringList& notes) {
    QString error = QStringLiteral("The control \"%1\" could not be created: no library in \"%2\" "
                                   "provides it.")
                        .arg(className, QDir::toNativeSeparators(pluginsFolder));
    for (const QString& note : notes)
        error += QLatin1Char('\n') + note;
    return error;
}

// Closes a descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why code from what st describes must not run in this process; empty when it may. Anyone who
// can write to the folder or the file could put their code there, so both must be writable by
// their owner alone, and the owner must be the user or root.
QString Untrusted(const struct stat& st, bool folder) {
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        return folder ? QStringLiteral("is not a folder") : QStringLiteral("is not a plain file");
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return QStringLiteral("belongs to another user");
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("can be written to by other users");
    return {};
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The entry names of an open folder, in name order.
QStringList EntryNames(int folderFd) {
    QStringList names;
    const int listFd = ::dup(folderFd);
    if (listFd < 0)
        return names;
    DIR* dir = ::fdopendir(listFd);
    if (dir == nullptr) {
        ::close(listFd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names << name;
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Tries one library: loads it only when its metadata names className with the interface asked
// for and the file judged through fd is the one at path, and keeps the control only when it
// really gives that interface.
QWidget* TryLibrary(const QString& path, const QString& name, const struct stat& judged,
                    const QString& className, const char* interfaceId, QWidget* parent,
                    QStringList& notes) {
    QPluginLoader loader(path);
    // Reading the metadata does not run any of the file's code.
    const QJsonObject metaData = loader.metaData();
    if (metaData.isEmpty()) {
        notes << QStringLiteral("%1 is not a plugin: %2").arg(name, loader.errorString());
        return nullptr;
    }
    switch (Offered(metaData, className, interfaceId)) {
    case Offer::None:
        return nullptr;
    case Offer::OtherInterface:
        // Another library may advertise the same class name: it is never loaded.
        notes << QStringLiteral("%1 was not loaded: it makes %2 without the interface %3.")
                     .arg(name, className, QLatin1String(interfaceId));
        return nullptr;
    case Offer::Matches:
        break;
    }
    struct stat atPath {};
    if (::stat(QFile::encodeName(path).constData(), &atPath) != 0 || !SameFile(atPath, judged)) {
        notes << QStringLiteral("%1 was not loaded: it changed while it was being checked.")
                     .arg(name);
        return nullptr;
    }
    // The library stays loaded for the rest of the run, as its controls may.
    auto* factory = qobject_cast<INimbletypeClassFactory*>(loader.instance());
    if (factory == nullptr) {
        notes << QStringLiteral("%1 could not be loaded: %2").arg(name, loader.errorString());
        return nullptr;
    }
    QWidget* control = factory->CreateInstance(className, parent);
    if (control == nullptr) {
        notes << QStringLiteral("%1 did not create the control.").arg(name);
        return nullptr;
    }
    // A library whose metadata is wrong is caught here, before its control is used.
    if (control->qt_metacast(interfaceId) == nullptr) {
        delete control;
        notes << QStringLiteral("%1 made a control without the interface %2.")
                     .arg(name, QLatin1String(interfaceId));
        return nullptr;
    }
    return control;
}

} // namespace

QString DefaultPluginsFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins");
}

ControlCreation CreateControl(const QString& className, const char* interfaceId, QWidget* parent,
                              const QString& pluginsFolder) {
    // Every decision is taken on what was opened, never on a path looked up again, so a file
    // swapped in between cannot slip through.
    const Descriptor folder(
        ::open(QFile::encodeName(pluginsFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        const int error = errno;
        return {nullptr,
                NotFound(className, pluginsFolder,
                         {error == ENOENT ? QStringLiteral("The folder is missing.")
                                          : QStringLiteral("The folder cannot be read: ") +
                                                SystemError(error)}),
                {}};
    }
    struct stat folderStat {};
    QString folderProblem = ::fstat(folder.get(), &folderStat) == 0
                                ? Untrusted(folderStat, true)
                                : QStringLiteral("cannot be examined: ") + SystemError(errno);
    // The libraries are loaded by path: the path must still lead to the folder that was judged.
    const QString canonical = QFileInfo(pluginsFolder).canonicalFilePath();
    struct stat atPath {};
    if (folderProblem.isEmpty() &&
        (canonical.isEmpty() || ::stat(QFile::encodeName(canonical).constData(), &atPath) != 0 ||
         !SameFile(atPath, folderStat)))
        folderProblem = QStringLiteral("changed while it was being checked");
    if (!folderProblem.isEmpty()) {
        const QString note =
            QStringLiteral("The folder was not searched: it %1.").arg(folderProblem);
        return {nullptr, NotFound(className, pluginsFolder, {note}), {note}};
    }

    QStringList notes;
    for (const QString& name : EntryNames(folder.get())) {
        if (!QLibrary::isLibrary(name))
            continue;
        // O_NOFOLLOW: a link is refused rather than judged by its target, which could change
        // after the check.
        const Descriptor file(::openat(folder.get(), QFile::encodeName(name).constData(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (file.get() < 0) {
            const int error = errno;
            notes
                << (error == ELOOP
                        ? QStringLiteral("%1 was not loaded: it is a symbolic link.").arg(name)
                        : QStringLiteral("%1 could not be read: %2").arg(name, SystemError(error)));
            continue;
        }
        struct stat fileStat {};
        const QString problem = ::fstat(file.get(), &fileStat) == 0
                                    ? Untrusted(fileStat, false)
                                    : QStringLiteral("cannot be examined: ") + SystemError(errno);
        if (!problem.isEmpty()) {
            notes << QStringLiteral("%1 was not loaded: it %2.").arg(name, problem);
            continue;
        }
        if (QWidget* control = TryLibrary(canonical + QLatin1Char('/') + name, name, fileStat,
                                          className, interfaceId, parent, notes))
            return {control, {}, notes};
    }
    return {nullptr, NotFound(className, pluginsFolder, notes), notes};
}

} // namespace qx3
