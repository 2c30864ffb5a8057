#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// Helpers shared by the value-text and constant-text functions.
namespace ValueTextDetail {

// Inserts '_' after every `groupSize` digits counted from the right, never in
// front of the first digit.
QString GroupDigitsFromRight(QStringView digits, int groupSize);

// A real truncated towards zero. Values outside the 32-bit range become the
// nearest limit and NaN becomes 0, so no input is undefined; a negative real
// read as unsigned keeps the two's complement of its signed value.
quint32 RealToUnsigned(double real);
qint32 RealToSigned(double real);

// Single-precision bit pattern of a real, and back.
quint32 FloatBits(double real);
float BitsToFloat(quint32 bits);

// The text of a single-precision bit pattern as printf's "%G" (`upper`) or
// "%g" writes it, minus zero included as "-0".
QString RealText(quint32 bits, bool upper);

}  // namespace ValueTextDetail
