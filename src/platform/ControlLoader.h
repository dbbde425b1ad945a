#pragma once
// Creates a control that a separately delivered library provides, by its class name, from the
// libraries in the program's plugins folder. The program never links such a library.
#include <QString>

class QWidget;

namespace qx3 {

// The plugins folder beside the executable.
QString DefaultPluginsFolder();

struct ControlCreation {
    QWidget* Control = nullptr; // owned by the parent given; nullptr on failure
    QString Error;              // why there is no control; empty on success
};

// Never throws and never crashes on a file that is not a control library: every failure comes
// back as Error.
ControlCreation CreateControl(const QString& className, QWidget* parent,
                              const QString& pluginsFolder = DefaultPluginsFolder());

} // namespace qx3
