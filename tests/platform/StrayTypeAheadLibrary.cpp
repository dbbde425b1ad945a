// A library that advertises the type-ahead box's class name but makes a control without its
// interface: the loader must pass over it and go on to the genuine one.
#include <QObject>
#include <QWidget>

#include "INimbletypeTypeAheadBox.h"

class StrayTypeAheadLibrary : public QObject, public INimbletypeClassFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NIMBLETYPE_CLASSFACTORY_IID FILE "StrayTypeAheadLibrary.json")
    Q_INTERFACES(INimbletypeClassFactory)

public:
    QWidget* CreateInstance(const QString&, QWidget* parent) override {
        auto* control = new QWidget(parent);
        control->setObjectName(QStringLiteral("strayControl"));
        return control;
    }
};

#include "StrayTypeAheadLibrary.moc"
