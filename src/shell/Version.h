#pragma once
#include <QString>

namespace qx3 {

// The program's version: major, minor and revision in plain decimal, joined by "." ("3.0.0").
QString GetVersionInfo();

} // namespace qx3
