#pragma once
// The two faces the windows are drawn in. Linux has neither: the setup installs Wine's
// metric-compatible Tahoma, which also stands in for Trebuchet MS (nearly the same average
// character width); DejaVu Sans is the last resort. Captions that may wrap or clip are sized from
// the metrics of whichever face is found, not from fixed pixels.
#include <QFont>
#include <QStringList>

namespace qx3 {

inline QFont TahomaFont(qreal points) {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    return font;
}

inline QFont TrebuchetFont(qreal points) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Trebuchet MS"), QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    return font;
}

} // namespace qx3
