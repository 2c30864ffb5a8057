#pragma once

#include <QString>
#include <QtGlobal>

#include "model/CMem.h"

// One operand of a ladder element: what the user typed, the library's name
// for it, and the working values of the checker and the compiler.
struct LdOperand {
    // Flag word layout.
    static constexpr quint16 NoOnlineValue = 0x0001;  // bit 0
    static constexpr int FormatShift = 1;             // bits 1-2: DisplayFormat
    static constexpr quint16 FormatMask = 0x0006;
    static constexpr int DirectionShift = 3;  // bits 3-4: 0 input, 1 output, 2 in-out
    static constexpr quint16 DirectionMask = 0x0018;
    static constexpr int ClassShift = 5;  // bits 5-8: DataType
    static constexpr quint16 ClassMask = 0x01E0;
    // What the checker leaves in the flag word (with FormatMask and ClassMask).
    static constexpr quint16 Constant = 0x0001;   // bit 0
    static constexpr quint16 TempLocal = 0x0200;  // bit 9
    static constexpr quint16 IoLocal = 0x0400;    // bit 10
    static constexpr quint16 Accepted = 0x0800;   // bit 11
    // Flags of an operand when it is made or read: decimal online value.
    static constexpr quint16 InitialFlags = 0x0004;

    CMem device;
    QString text = QStringLiteral("???");
    QString label;
    quint32 value1 = 0;
    quint32 value2 = 0;
    quint16 flags = InitialFlags;
    quint16 extra = 0;

    quint8 GetDirection() const {
        return static_cast<quint8>((flags & DirectionMask) >> DirectionShift);
    }
    quint8 GetClass() const { return static_cast<quint8>((flags & ClassMask) >> ClassShift); }
    void SetDirection(quint8 direction) {
        flags = static_cast<quint16>((flags & ~DirectionMask) |
                                     ((direction << DirectionShift) & DirectionMask));
    }
    void SetClass(quint8 dataClass) {
        flags =
            static_cast<quint16>((flags & ~ClassMask) | ((dataClass << ClassShift) & ClassMask));
    }
};
