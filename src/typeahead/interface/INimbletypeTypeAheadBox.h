#pragma once
// Everything a host needs of the Nimbletype library: its class factory, the type-ahead box's
// interface and the item class. A host includes this header only, finds the library at run time
// in its plugins folder by the class name, and never links it.
#include <functional>
#include <memory>

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtPlugin>

#include "clsTypeAheadBoxItem.h"

class QWidget;

// The identities below tie host and library together across the two deliverables; they never
// change. The factory's is the plugin's own; the box's is what a host casts a control to.
#define NIMBLETYPE_CLASSFACTORY_IID "Nimbletype/{AD6DF96F-FEC8-4C3E-A9AF-2B452D1D928C}/60.0"
#define NIMBLETYPE_TYPEAHEADBOX_IID                                                                \
    "Nimbletype._oTypeAheadBox/{5D02062D-DD2F-4F06-82F1-D3A3065CE49A}"

namespace Nimbletype {

// The class name by which a host creates the type-ahead box.
inline constexpr char kTypeAheadBoxClassName[] = "Nimbletype.oTypeAheadBox";
// The plugin metadata lists the classes a library creates under this key, each as an object
// whose "ProgID" is the class name and whose "Interface" is the identity of the interface its
// controls give, so a host can choose a library before any of its code runs.
inline constexpr char kMetaDataClasses[] = "Classes";
inline constexpr char kMetaDataProgId[] = "ProgID";
inline constexpr char kMetaDataInterface[] = "Interface";

using ItemPtr = std::shared_ptr<clsTypeAheadBoxItem>;

// Why the last AddItem added nothing. A text refused as a duplicate is no error.
enum class AddItemError {
    None,
    Overflow, // the box already holds the most items it can (32,767)
};

} // namespace Nimbletype

// The root object of a control library: makes its controls by class name.
class INimbletypeClassFactory {
public:
    virtual ~INimbletypeClassFactory() = default;
    // A new control of the named class, owned by parent; nullptr when this library has no such
    // class.
    virtual QWidget* CreateInstance(const QString& className, QWidget* parent) = 0;
};
Q_DECLARE_INTERFACE(INimbletypeClassFactory, NIMBLETYPE_CLASSFACTORY_IID)

// A text box that offers the suggestions added to it, under itself, as the user types.
class INimbletypeTypeAheadBox {
public:
    virtual ~INimbletypeTypeAheadBox() = default;

    // Adds a suggestion and returns it. Returns nullptr, adding nothing, when PurgeDuplicates is
    // on and an item with exactly this text is already present, or when the box already holds
    // the most items it can; LastAddItemError tells the two apart. Never throws: hosts call it
    // from their event handlers.
    virtual Nimbletype::ItemPtr AddItem(const QString& sText, const QString& sDescription = {},
                                        qint32 lItemData = -1,
                                        const QString& sFontName = QStringLiteral("Tahoma")) = 0;
    // Overflow after an AddItem that failed for want of room; None after any other.
    virtual Nimbletype::AddItemError LastAddItemError() const = 0;
    // Removes every suggestion.
    virtual void Clear() = 0;

    // The text in the box (the default property). Setting it offers the suggestions that match.
    virtual QString Text() const = 0;
    virtual void SetText(const QString& sVal) = 0;

    virtual bool PurgeDuplicates() const = 0;
    virtual void SetPurgeDuplicates(bool bVal) = 0;

    // The control's own widget, for the host to place in its window.
    virtual QWidget* hwnd() = 0;

    // The Click event: a suggestion was chosen, and the box already holds its text. The handler
    // runs on the user-interface thread until context goes.
    virtual QMetaObject::Connection
    ConnectClick(QObject* context, std::function<void(const Nimbletype::ItemPtr&)> handler) = 0;
};
Q_DECLARE_INTERFACE(INimbletypeTypeAheadBox, NIMBLETYPE_TYPEAHEADBOX_IID)
