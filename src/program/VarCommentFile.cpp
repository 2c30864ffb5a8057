/*
 * Writes the comments of a variable table to a comment file and applies the lines of such a file
 * to a table. Reading and applying are separate steps, so a damaged file fails in Read before a
 * variable is touched.
 */
#include "program/VarCommentFile.h"

#include "common/Archive.h"
#include "common/ArchiveError.h"
#include "program/CVarList.h"

namespace VarCommentFile {

// Two passes put the input/output variables first, each group numbered on its own: an internal, an
// input and another internal variable give "L1=", "EL1=", "L2=".
QStringList BuildLines(const QList<VarRecord>& vars) {
    QStringList lines;
    int io = 0;
    for (const VarRecord& var : vars)
        if (var.IsIo()) lines.append(QStringLiteral("EL%1=").arg(++io) + var.comment);
    int internal = 0;
    for (const VarRecord& var : vars)
        if (!var.IsIo()) lines.append(QStringLiteral("L%1=").arg(++internal) + var.comment);
    return lines;
}

bool Write(QIODevice& device, const QList<VarRecord>& vars, QString* error) {
    try {
        Archive ar(device, Archive::Mode::Store);
        const QStringList lines = BuildLines(vars);
        ar.WriteU32(quint32(lines.size()));
        for (const QString& line : lines)
            ar.WriteString(line);
    } catch (const ArchiveError& e) {
        if (error) *error = e.Message();
        return false;
    }
    return true;
}

// `lines` is replaced only after the last string has been read; on failure it keeps its old
// content.
bool Read(QIODevice& device, QStringList* lines, QString* error) {
    try {
        Archive ar(device, Archive::Mode::Load);
        // Every string takes at least its one-byte length.
        const quint32 count = ar.ReadCount(1);
        QStringList read;
        read.reserve(count);
        for (quint32 i = 0; i < count; ++i)
            read.append(ar.ReadString());
        *lines = std::move(read);
    } catch (const ArchiveError& e) {
        if (error) *error = e.Message();
        return false;
    }
    return true;
}

// Lines and variables are paired by position alone; the number in the key is not looked at.
// Surplus lines are ignored, and variables beyond the last line keep their comments.
int Apply(const QStringList& lines, CVarList& vars) {
    QList<VarRecord>& records = vars.CurrentVarsForUpdate();
    int set = 0;
    for (qsizetype i = 0; i < lines.size() && i < records.size(); ++i) {
        const QString& line = lines[i];
        const qsizetype equals = line.indexOf(u'=');
        const QStringView key = equals < 0 ? QStringView(line) : QStringView(line).left(equals);
        if (!key.startsWith(u"L") && !key.startsWith(u"EL")) continue;
        // Only the first "=" separates, so "EL1=a=b" sets "a=b". A line such as "L2" without one
        // empties the comment and still counts as set.
        records[i].comment = equals < 0 ? QString() : line.mid(equals + 1);
        ++set;
    }
    return set;
}

}  // namespace VarCommentFile
