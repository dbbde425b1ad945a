#pragma once
// The folder browser: file-system folders only. Returns the chosen folder, or an empty text when
// the user cancels.
#include <QString>

#include "Seam.h"

class QWidget;

namespace qx3 {

class IFolderChooser {
public:
    virtual ~IFolderChooser() = default;
    virtual QString ChooseFolder(const QString& title, QWidget* owner) = 0;
};

template <>
IFolderChooser& DefaultOf<IFolderChooser>();

inline IFolderChooser& FolderChooser() { return Seam<IFolderChooser>::Get(); }

} // namespace qx3
