#pragma once
// The library's root object, which the plugin loader hands to a host: it makes the library's
// controls by class name.
#include <QObject>

#include "INimbletypeTypeAheadBox.h"

namespace Nimbletype {

class NimbletypeLibrary : public QObject, public INimbletypeClassFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NIMBLETYPE_CLASSFACTORY_IID FILE "Nimbletype.json")
    Q_INTERFACES(INimbletypeClassFactory)

public:
    QWidget* CreateInstance(const QString& className, QWidget* parent) override;
};

} // namespace Nimbletype
