#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "QStringPrinter.h"

namespace TestSupport {

// Absolute path of a file under tests/fixtures.
QString FixturePath(const QString& name);

// The directory holding the built sample model data (beside the korvane executable).
QString DataDir();

// Whole contents of a file; fails the current test when it cannot be read.
QByteArray ReadAll(const QString& path);

// Writes bytes to a file, creating directories as needed.
[[nodiscard]] bool WriteAll(const QString& path, const QByteArray& bytes);

// Parses "FF FE 00 ..." into bytes (blanks ignored).
QByteArray Hex(const char* text);

}  // namespace TestSupport
