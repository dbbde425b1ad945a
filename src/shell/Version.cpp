/*
 * Builds the dotted version text from the three build-time version numbers.
 */
#include "Version.h"

namespace qx3 {

QString GetVersionInfo() {
    return QStringLiteral("%1.%2.%3")
        .arg(QX3_VERSION_MAJOR)
        .arg(QX3_VERSION_MINOR)
        .arg(QX3_VERSION_REVISION);
}

} // namespace qx3
