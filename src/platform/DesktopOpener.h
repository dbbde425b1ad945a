#pragma once
// Hands a file or an address to the desktop's default application. Only the program's own paths
// and its fixed company texts are ever passed here, never a text read from a claim or settings.
#include <QUrl>

#include "Seam.h"

namespace qx3 {

class IDesktopOpener {
public:
    virtual ~IDesktopOpener() = default;
    // False when the desktop could not open it.
    virtual bool Open(const QUrl& url) = 0;
};

template <>
IDesktopOpener& DefaultOf<IDesktopOpener>();

inline IDesktopOpener& DesktopOpener() { return Seam<IDesktopOpener>::Get(); }

} // namespace qx3
