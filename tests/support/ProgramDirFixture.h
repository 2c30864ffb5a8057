#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "TestSupport.h"

// A throw-away program directory: KORVANE_PROGRAM_DIR points at it while the
// object lives, so model records resolve their files inside it. `name` is a
// QTemporaryDir template (its last "XXXXXX" made unique) below the system's
// temporary directory, for tests that need odd characters in the path.
class ProgramDirFixture {
public:
    explicit ProgramDirFixture(const QString& name = QString())
        : dir_(name.isEmpty() ? QDir::tempPath() + QStringLiteral("/korvane-XXXXXX")
                              : QDir::tempPath() + QLatin1Char('/') + name),
          previous_(qgetenv("KORVANE_PROGRAM_DIR")) {
        qputenv("KORVANE_PROGRAM_DIR", dir_.path().toUtf8());
    }
    ~ProgramDirFixture() {
        if (previous_.isNull())
            qunsetenv("KORVANE_PROGRAM_DIR");
        else
            qputenv("KORVANE_PROGRAM_DIR", previous_);
    }
    ProgramDirFixture(const ProgramDirFixture&) = delete;
    ProgramDirFixture& operator=(const ProgramDirFixture&) = delete;

    QString Path() const { return dir_.path(); }
    QString File(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }
    // Writes a text file (UTF-8) below the program directory.
    [[nodiscard]] bool Write(const QString& relative, const QString& text) const {
        return TestSupport::WriteAll(File(relative), text.toUtf8());
    }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};
