#pragma once
// Readable Qt values in GoogleTest's failure messages.
#include <ostream>

#include <QString>
#include <QStringList>

inline void PrintTo(const QString& value, std::ostream* os) {
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QStringList& value, std::ostream* os) {
    *os << '{' << value.join(QStringLiteral(", ")).toStdString() << '}';
}
