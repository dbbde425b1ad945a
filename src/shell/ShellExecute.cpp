#include "ShellExecute.h"

#include <QUrl>

#include "DesktopOpener.h"

namespace qx3 {

bool ShellExecuteOpen(const QString& path) {
    const bool address = path.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
                         path.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive) ||
                         path.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
    return DesktopOpener().Open(address ? QUrl(path, QUrl::StrictMode) : QUrl::fromLocalFile(path));
}

} // namespace qx3
