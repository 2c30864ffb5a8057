#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "devtables/CommentEntry.h"

// Text files of device comments in the Chinese code page: one comment a line,
// the device text, "=", the comment.

// Reads the lines of a code-page text file (LF or CR LF). False, with the
// path and the system's reason in `error`, when it cannot be read.
[[nodiscard]] bool ReadCodePageLines(const QString& path, QStringList& lines, QString* error);

// Writes the lines in the code page, each ending in CR LF; the file is
// replaced only when all of it was written. False, with the path and the
// system's reason in `error`, when it cannot be created or written.
[[nodiscard]] bool WriteCodePageLines(const QString& path, const QStringList& lines,
                                      QString* error);

// The fixed comments of a system device kind: empties `entries`, then
// appends one entry per line whose text before the first "=" (blanks
// removed) is a device of the current model, with the text after it,
// trimmed, as its comment. Other lines are skipped. False, with the file
// error in `error`, when the file cannot be read; `entries` stays empty.
[[nodiscard]] bool LoadCommentTextFile(QList<CommentEntry>& entries, const QString& path,
                                       QString* error);
