#pragma once
// Creates a control that a separately delivered library provides, by its class name, from the
// libraries in the program's plugins folder. The program never links such a library.
#include <QString>
#include <QStringList>

class QWidget;

namespace qx3 {

// The plugins folder beside the executable.
QString DefaultPluginsFolder();

struct ControlCreation {
    QWidget* Control = nullptr; // owned by the parent given; nullptr on failure
    QString Error;              // why there is no control; empty on success
    QStringList PassedOver;     // each library not used, and why, for the log (also on success)
};

// Tries the libraries of the folder in name order until one makes a control of className that
// gives the interface interfaceId (a Q_DECLARE_INTERFACE identity). A library is loaded only when
// its metadata, read from the file without running any of it, names that class with that
// interface, so a stray library's code never runs in the program. A library, or a folder, that
// a user other than its owner may write to, or that belongs to someone other than the user or
// root, is never loaded; nor is a symbolic link. Never throws and never crashes on a file that is
// not a control library: every failure comes back as Error.
ControlCreation CreateControl(const QString& className, const char* interfaceId, QWidget* parent,
                              const QString& pluginsFolder = DefaultPluginsFolder());

} // namespace qx3
