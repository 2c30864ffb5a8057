// Device texts, constants and value texts as a user types them (or a file
// holds them): every line of the input through each parser.
#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "common/ConstantText.h"
#include "common/DataType.h"
#include "common/ValueText.h"
#include "model/CMem.h"
#include "model/CMemLib.h"

KORVANE_FUZZ_TARGET(DeviceText) {
    const ModelLibraries libs = FuzzWorld::Get().Libraries();
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    // Empty input still yields one empty line, so the parsers also meet empty text; "A\n\nB"
    // yields three lines, the middle one empty.
    for (const QString& line : text.split(u'\n')) {
        CMem device;
        QString error;
        static_cast<void>(device.Parse(line, &error, libs.memLib));
        // Only a device that came out valid is turned back into text.
        if (device.IsValid()) static_cast<void>(device.Format(libs.memLib));
        for (const DataType type :
             {DT_BOOL, DT_INT8, DT_UINT8, DT_BYTE, DT_INT16, DT_UINT16, DT_WORD, DT_INT32,
              DT_UINT32, DT_DWORD, DT_REAL32, DT_STR2, DT_STR4}) {
            // These start afresh for each type, so a value parsed as one type is not carried into
            // the next.
            quint32 value = 0;
            DisplayFormat format = DF_DECIMAL;
            QString message;
            static_cast<void>(ParseConstant(line, type, value, format, message));
            static_cast<void>(ParseDecimalForType(line, type, value));
            static_cast<void>(ParseValueText(line, type));
        }
        // The hexadecimal parser takes no data type, so it runs once per line, outside the type
        // loop.
        quint32 hex = 0;
        QString message;
        static_cast<void>(ParseHexConstant(line, hex, message));
    }
    return 0;
}
