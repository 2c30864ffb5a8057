#pragma once

#include <QString>
#include <QtGlobal>

#include "model/CMem.h"

// One operand token of an instruction-list line, filled by the checker.
struct ILOperand {
    // Flag word layout.
    static constexpr quint16 kConstant = 0x0001;  // bit 0
    static constexpr int kDataTypeShift = 1;      // bits 1-4
    static constexpr quint16 kDataTypeMask = 0x001E;
    static constexpr quint16 kTempLocal = 0x0020;  // bit 5
    static constexpr quint16 kIoLocal = 0x0040;    // bit 6
    static constexpr int kDisplayShift = 7;        // bits 7-8
    static constexpr quint16 kDisplayMask = 0x0180;
    static constexpr quint16 kAccepted = 0x0200;  // bit 9

    CMem address;
    quint32 value = 0;
    quint32 setValue = 0;
    quint16 flags = quint16(2u << kDisplayShift);  // decimal display
    quint16 slot = 0;
    quint32 column = 0;         // start of the token in the line's text
    quint32 displayColumn = 0;  // start of the token in the online text
    QString valueText;
    QString text;
};
