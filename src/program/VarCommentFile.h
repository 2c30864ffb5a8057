#pragma once

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include "program/VarRecord.h"

class CVarList;

// The variable-comment file (".cmt") of the local-variable pane: an archive
// of a u32 line count and one string per variable, first the input/output
// variables, each "EL<n>=" and its comment (n counted among them from 1),
// then the internal variables, each "L<n>=" and its comment.
namespace VarCommentFile {

QStringList BuildLines(const QList<VarRecord>& vars);
[[nodiscard]] bool Write(QIODevice& device, const QList<VarRecord>& vars, QString* error);
// Reads the count and as many strings; false with the reason on a damaged file.
[[nodiscard]] bool Read(QIODevice& device, QStringList* lines, QString* error);
// The i-th line's comment (the text after its first "=") goes to variable i
// when its key begins with "L" or "EL" and i is below the number of
// variables; other lines are skipped but keep their position. No undo step.
// The number of comments set.
int Apply(const QStringList& lines, CVarList& vars);

}  // namespace VarCommentFile
