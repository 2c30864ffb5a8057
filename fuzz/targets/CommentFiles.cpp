// Device comment exchange files: the text form (".txt"), the comment archive
// (".cmt") and a fixed-comment file of a system device kind.
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "devtables/CMemCom.h"
#include "devtables/CommentTextFile.h"
#include "output/OutputList.h"

KORVANE_FUZZ_TARGET(CommentFiles) {
    FuzzWorld& world = FuzzWorld::Get();
    const QByteArray bytes = FuzzBytes(data, size);
    const ModelLibraries libs = world.Libraries();
    OutputList output;
    QString error;
    for (const char* extension : {"txt", "cmt"}) {
        CMemCom comments;
        const QString path = world.ScratchFile(bytes, QString::fromLatin1(extension));
        static_cast<void>(comments.ImportFile(path, libs.memLib, output, &error));
    }
    QList<CommentEntry> entries;
    static_cast<void>(
        LoadCommentTextFile(entries, world.ScratchFile(bytes, QStringLiteral("txt")), &error));
    return 0;
}
