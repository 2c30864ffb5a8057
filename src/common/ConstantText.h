#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "common/DataType.h"

// Constant operands of instruction-list and ladder programs: checking and
// converting their texts for a data type, and writing values back as texts.
// Decimal, real, ON/OFF and "16#" texts are accepted; "2#" and "8#" are not.

// Checks a constant operand against its type. On success `value` holds the
// 32-bit value and `format` is DF_HEX for a "16#" text, else DF_DECIMAL. On
// failure `error` holds the message (an empty text fails without one).
[[nodiscard]] bool ParseConstant(QStringView text, DataType type, quint32& value,
                                 DisplayFormat& format, QString& error);

// Converts a decimal, real or character text for the type and returns true
// on overflow (the value is then left as it was, except for STR2 and STR4,
// which store the packed characters all the same). Integer types accept
// their range, whatever the number of digits; REAL32 stores the
// single-precision bit pattern of any real text; STR2 and STR4 pack up to two
// or four characters with the first one highest; other types store nothing.
[[nodiscard]] bool ParseDecimalForType(QStringView text, DataType type, quint32& value);

// Converts a "16#" constant ('_' allowed between digits, at most eight
// digits); false with the message in `error` otherwise.
[[nodiscard]] bool ParseHexConstant(QStringView text, quint32& value, QString& error);

// Text of a constant operand in binary, hexadecimal, decimal or octal. The
// non-decimal forms show the type's width; unless `keepLeadingZeros` is set,
// leading zeros are dropped as long as the top bit of the first remaining
// digit stays clear, so the sign of the value remains readable.
QString FormatConstantText(DataType type, quint32 value, DisplayFormat format,
                           bool keepLeadingZeros);
