#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One operand of an instruction: its name, what may stand there and its
// direction and data type, packed in the flag word.
struct OperandSpec {
    // Flag word layout.
    static constexpr quint16 DirectionMask = 0x0003;  // bits 0-1
    static constexpr int DataTypeShift = 2;           // bits 2-5
    static constexpr quint16 DataTypeMask = 0x003C;
    static constexpr quint16 ConstantAllowed = 0x0040;    // bit 6
    static constexpr quint16 IndexAllowed = 0x0080;       // bit 7
    static constexpr quint16 FbInOutVarAllowed = 0x0100;  // bit 8
    static constexpr quint16 LocalVarAllowed = 0x0200;    // bit 9

    enum Direction : quint8 { Input = 0, Output = 1, InOut = 2, NoDirection = 3 };

    QString name;
    QString secondText;
    QList<quint8> deviceKinds;
    quint16 flags = 0;

    quint8 GetDirection() const { return flags & DirectionMask; }
    quint8 GetDataType() const { return (flags & DataTypeMask) >> DataTypeShift; }

    bool operator==(const OperandSpec&) const = default;
};
