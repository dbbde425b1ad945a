#pragma once
// The Open and Save As file dialogs. Each returns the chosen path, or an empty text when the
// user cancels. Neither asks about overwriting: the caller does that itself.
#include <QString>

#include "Seam.h"

class QWidget;

namespace qx3 {

struct FileDialogRequest {
    QString Title;
    QString Filter;        // "Description (*.ext)"
    QString DefaultSuffix; // without the dot; added to a typed name that has no extension
    QString StartFolder;   // the folder the dialog shows first
};

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    virtual QString OpenFileName(const FileDialogRequest& request, QWidget* owner) = 0;
    virtual QString SaveFileName(const FileDialogRequest& request, QWidget* owner) = 0;
};

template <>
IFileDialogs& DefaultOf<IFileDialogs>();

inline IFileDialogs& FileDialogs() { return Seam<IFileDialogs>::Get(); }

} // namespace qx3
