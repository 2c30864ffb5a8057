// A variable-comment file (".cmt") of the local-variable pane, read and
// applied to a table of a few variables.
#include <QBuffer>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "program/CVarList.h"
#include "program/VarCommentFile.h"

KORVANE_FUZZ_TARGET(VarCommentFile) {
    QBuffer buffer;
    buffer.setData(FuzzBytes(data, size));
    buffer.open(QIODevice::ReadOnly);
    QStringList lines;
    QString error;
    if (VarCommentFile::Read(buffer, &lines, &error)) {
        CVarList table;
        table.Reset();
        for (const VarClass varClass : {VC_INPUT, VC_OUTPUT, VC_INTERNAL})
            static_cast<void>(table.AddVar(varClass, &error));
        static_cast<void>(VarCommentFile::Apply(lines, table));
    }
    return 0;
}
