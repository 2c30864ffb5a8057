// A CNC program's lines, parsed one after the other as the line store does,
// each starting from the modal state of the previous valid line.
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "cnc/CncExtents.h"
#include "cnc/CncLine.h"
#include "cnc/GCodeDefinitions.h"
#include "cnc/GCodeParser.h"

KORVANE_FUZZ_TARGET(GCodeLines) {
    FuzzWorld::Get();
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    CncLine previous;
    CncExtents extents;
    for (const QString& source : text.split(u'\n')) {
        CncLine line = previous;
        line.sourceText = source;
        QString normalised;
        std::vector<quint32> errors;
        if (ParseGCodeLine(line, normalised, errors, extents, TheGCodeDefinitions()))
            previous = line;
    }
    return 0;
}
