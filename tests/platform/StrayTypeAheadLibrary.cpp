// A library that advertises the type-ahead box's class name but makes a control without its
// interface. Built twice: as a stray whose metadata names another interface, which the loader
// must never load, and as a mislabelled one whose metadata claims the genuine interface, whose
// control the loader must pass over. Loading either leaves a mark in the environment.
#include <QObject>
#include <QWidget>

#include "INimbletypeTypeAheadBox.h"

namespace {
// Runs the moment the library is loaded, before any of its functions is called.
[[maybe_unused]] const bool kLoaded = [] {
    qputenv("QX3_STRAY_LIBRARY_LOADED", "1");
    return true;
}();
} // namespace

class StrayTypeAheadLibrary : public QObject, public INimbletypeClassFactory {
    Q_OBJECT
#ifdef QX3_MISLABELLED
    Q_PLUGIN_METADATA(IID NIMBLETYPE_CLASSFACTORY_IID FILE "MislabelledTypeAheadLibrary.json")
#else
    Q_PLUGIN_METADATA(IID NIMBLETYPE_CLASSFACTORY_IID FILE "StrayTypeAheadLibrary.json")
#endif
    Q_INTERFACES(INimbletypeClassFactory)

public:
    QWidget* CreateInstance(const QString&, QWidget* parent) override {
        auto* control = new QWidget(parent);
        control->setObjectName(QStringLiteral("strayControl"));
        return control;
    }
};

#include "StrayTypeAheadLibrary.moc"
