#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "common/DataType.h"

// Names and widths of the data types and display formats, and the texts of
// 32-bit values as the monitor tables and the online value dialogs show and
// read them. A value always travels as 32 bits: integers in the low bits
// (negative values of signed types as 32-bit two's complement), REAL32 as the
// float's bit pattern.

// "BOOL", "INT8", "UINT8", "BYTE", "INT16", "UINT16", "WORD", "INT32",
// "UINT32", "DWORD", "REAL32"; empty for every other code.
QString DataTypeName(DataType type);
// The exact, case-sensitive inverse of DataTypeName; any other text is DT_NONE.
DataType DataTypeFromName(QStringView name);
// 1, 8, 16 or 32 bits; 0 for codes above DT_STR4.
int DataTypeBits(DataType type);
// "二进制", "十六进制", "整型十进制"; empty for other codes.
QString GetDisplayFormatName(DisplayFormat format);

// The value of a text typed by the user, without checks or messages: blanks
// and '_' are ignored, "ON"/"OFF" read 1/0, "2#", "8#" and "16#" texts are
// read from their rightmost digit, anything else as a decimal integer or real
// number converted for the type. Malformed text gives the value of what could
// be read, possibly 0.
quint32 ParseValueText(QStringView text, DataType type);

// Text of a monitored value in the binary, hexadecimal or decimal format;
// empty for other formats and for types without a text form.
QString FormatValueText(DataType type, DisplayFormat format, quint32 value);

// "2#" and the low `digits` bits of the value, '_' after every four digits
// from the right: 5 with 8 digits is 2#0000_0101.
QString FormatBinary(quint32 value, int digits);

// "16#" and the rightmost `digits` of the value's eight hexadecimal digits,
// '_' after every four digits from the right: 0x12AB with 8 digits is
// 16#0000_12AB.
QString FormatHex16(quint32 value, int digits);
