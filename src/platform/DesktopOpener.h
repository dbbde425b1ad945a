#pragma once
// Hands a file or an address to the desktop's default application. Only the program's own paths
// and its fixed company texts are ever passed here, never a text read from a claim or settings.
#include <QString>
#include <QUrl>

#include <functional>

#include "Seam.h"

namespace qx3 {

class IDesktopOpener {
public:
    virtual ~IDesktopOpener() = default;
    // Starts opening url; false when nothing could be started. An opener that starts and then
    // fails (it exits with an error, as the desktop's opener does when nothing is set up for
    // the kind of file) calls failed later, from the event loop. One that keeps running, as
    // some do for as long as the viewer is open, has not failed.
    virtual bool Open(const QUrl& url, std::function<void()> failed) = 0;
};

template <>
IDesktopOpener& DefaultOf<IDesktopOpener>();

inline IDesktopOpener& DesktopOpener() { return Seam<IDesktopOpener>::Get(); }

namespace test_hooks {
// The real opener runs program in place of the desktop's opener ("" for the desktop's again),
// and takes an opener still running after watchMs milliseconds (-1: the usual time) as having
// opened.
void SetOpenerCommand(const QString& program, int watchMs = -1);
// The openers started by the real opener that have not yet ended or been given up watching.
int OpenersWatched();
} // namespace test_hooks

} // namespace qx3
