#pragma once

#include <QString>

// Where the program finds what it reads (the program directory, with the model
// data beside the executable) and where it writes (a per-user directory).
// KORVANE_PROGRAM_DIR and KORVANE_USER_DIR override both, so tests never read
// or write the user's own files.
namespace ProgramPaths {

QString ProgramDir();
QString UserDataDir();  // created on first use

QString ProgramFile(const QString& name);
QString UserFile(const QString& name);

// The user's copy of a file the program writes; when it does not exist yet it
// is first copied from the program directory's default of the same name.
QString UserFileWithDefault(const QString& name);

}  // namespace ProgramPaths
