// Local-variable rows posted on the clipboard under our own format, merged
// into a table as a paste does.
#include "program/VarClipboard.h"
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "program/CVarList.h"

KORVANE_FUZZ_TARGET(VarClipboard) {
    QList<VarRecord> records;
    QString error;
    if (VarClipboard::Decode(FuzzBytes(data, size), &records, &error)) {
        CVarList table;
        table.Reset();
        static_cast<void>(table.MergePasted(records, &error));
        static_cast<void>(VarClipboard::Encode(table.GetCurrentVars()));
    }
    return 0;
}
