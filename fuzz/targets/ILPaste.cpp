// Text pasted into an instruction-list program: split into lines, cleaned
// and inserted at a caret the input chooses, then every line split for the
// checker, and the paste undone and redone.
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "common/ClipboardText.h"
#include "program/CILData.h"
#include "program/ILEditActions.h"

KORVANE_FUZZ_TARGET(ILPaste) {
    if (size < 2) return 0;
    CILData il;
    il.InitEmpty();
    il.InsertTextAtCaret({QStringLiteral("LD\tX0"), QStringLiteral("OUT\tY0 ;out")});
    il.SetAnchor({qint32(data[0] >> 4), qint32(data[0] & 0x0F)});
    il.SetCaret({qint32(data[1] >> 4), qint32(data[1] & 0x0F)});
    const QString text = QString::fromUtf8(FuzzBytes(data + 2, size - 2));
    QStringList lines;
    SplitClipboardText(text, lines);
    ILEditActions::PasteLines(il, lines);
    for (qsizetype i = 0; i < il.GetLineCount(); ++i)
        static_cast<void>(il.SplitLine(i));
    static_cast<void>(il.GetSelectedText());
    il.Undo();
    il.Redo();
    ILEditActions::SelectAll(il);
    static_cast<void>(il.DeleteSelection());
    return 0;
}
