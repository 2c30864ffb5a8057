#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// Where the program finds what it reads (the program directory, with the model
// data beside the executable) and where it writes (a per-user directory and
// the user's settings). KORVANE_PROGRAM_DIR and KORVANE_USER_DIR override
// both, so tests never read or write the user's own files.
namespace ProgramPaths {

// The organisation and the application ("Morvik Industry Automation",
// "Korvane") that name the per-user directory,
// ~/.local/share/Morvik Industry Automation/Korvane, and the user's settings,
// ~/.config/Morvik Industry Automation/Korvane.conf. The application object
// sets them before anything reads or writes a file of the user.
void SetApplicationNames();

QString ProgramDir();
QString UserDataDir();  // created on first use

QString ProgramFile(const QString& name);
QString UserFile(const QString& name);

// The user's copy of a file the program writes; when it does not exist yet it
// is first copied from the program directory's default of the same name.
QString UserFileWithDefault(const QString& name);

// The user's settings (the recent-project list): those of the organisation
// and application above, or, when KORVANE_USER_DIR names the per-user
// directory, the file "Korvane.ini" inside it, so that runs with different
// user directories share nothing.
std::unique_ptr<QSettings> UserSettings();

}  // namespace ProgramPaths
