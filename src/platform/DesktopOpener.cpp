#include "DesktopOpener.h"

#include <QDesktopServices>

namespace qx3 {
namespace {

class QtDesktopOpener : public IDesktopOpener {
public:
    bool Open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

} // namespace

template <>
IDesktopOpener& DefaultOf<IDesktopOpener>() {
    static QtDesktopOpener opener;
    return opener;
}

} // namespace qx3
