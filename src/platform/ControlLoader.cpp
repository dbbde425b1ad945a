#include "ControlLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QStringList>

#include "INimbletypeTypeAheadBox.h"

namespace qx3 {

namespace {

// True when the plugin's metadata says it is a control library that makes className.
bool ProvidesClass(const QJsonObject& metaData, const QString& className) {
    if (metaData.value(QStringLiteral("IID")).toString() !=
        QLatin1String(NIMBLETYPE_CLASSFACTORY_IID))
        return false;
    const QJsonArray classes = metaData.value(QStringLiteral("MetaData"))
                                   .toObject()
                                   .value(QLatin1String(Nimbletype::kMetaDataClasses))
                                   .toArray();
    for (const QJsonValue& entry : classes) {
        if (entry.toObject().value(QLatin1String(Nimbletype::kMetaDataProgId)).toString() ==
            className)
            return true;
    }
    return false;
}

QString NotFound(const QString& className, const QString& pluginsFolder, const QStringList& notes) {
    QString error = QStringLiteral("The control \"%1\" could not be created: no library in \"%2\" "
                                   "provides it.")
                        .arg(className, QDir::toNativeSeparators(pluginsFolder));
    for (const QString& note : notes)
        error += QLatin1Char('\n') + note;
    return error;
}

} // namespace

QString DefaultPluginsFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins");
}

ControlCreation CreateControl(const QString& className, QWidget* parent,
                              const QString& pluginsFolder) {
    const QDir folder(pluginsFolder);
    if (!folder.exists())
        return {nullptr,
                NotFound(className, pluginsFolder, {QStringLiteral("The folder is missing.")})};

    QStringList notes;
    const QStringList files = folder.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& file : files) {
        const QString path = folder.absoluteFilePath(file);
        if (!QLibrary::isLibrary(path))
            continue;
        QPluginLoader loader(path);
        // Reading the metadata does not run any of the file's code.
        const QJsonObject metaData = loader.metaData();
        if (metaData.isEmpty()) {
            notes << QStringLiteral("%1 is not a plugin: %2").arg(file, loader.errorString());
            continue;
        }
        if (!ProvidesClass(metaData, className))
            continue;
        // The library stays loaded for the rest of the run, as its controls may.
        auto* factory = qobject_cast<INimbletypeClassFactory*>(loader.instance());
        if (factory == nullptr) {
            notes << QStringLiteral("%1 could not be loaded: %2").arg(file, loader.errorString());
            continue;
        }
        if (QWidget* control = factory->CreateInstance(className, parent))
            return {control, {}};
        notes << QStringLiteral("%1 did not create the control.").arg(file);
    }
    return {nullptr, NotFound(className, pluginsFolder, notes)};
}

} // namespace qx3
