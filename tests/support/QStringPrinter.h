#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <ostream>

// Readable Qt values in test failure messages: texts in quotes, bytes in hex.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(QStringView text, std::ostream* os) {
    *os << '"' << text.toString().toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '[' << bytes.toHex(' ').toStdString() << ']';
}
