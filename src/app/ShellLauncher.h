#pragma once

#include <QString>
#include <QStringList>

#include "common/GlobalObject.h"

// Starts companion programs and opens documents. Programs get their path and
// arguments as separate items, never a command line for a shell to split;
// documents go to the desktop's handler. Neither is waited for; each says
// whether it started, and the caller decides what a failure shows.
class ShellLauncher {
public:
    virtual ~ShellLauncher() = default;
    virtual bool StartProgram(const QString& program, const QStringList& arguments);
    virtual bool OpenDocument(const QString& path);

    // The first desktop calculator found on the search path; empty when none.
    static QString FindCalculator();
};

inline ShellLauncher& TheLauncher() {
    return GlobalObject<ShellLauncher>::Get();
}
