#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// Small readers and checks of number texts used by the dialogs, the model
// loaders and the value-text helpers.

// A non-empty text of decimal digits gives its value (modulo 2^32); "0x" or
// "0X" followed by at least one hexadecimal digit gives that value; any other
// text (empty, signed, with blanks) gives 0.
quint32 ParseNumberText(QStringView text);

// value = value * 10 + (character - '0') over every character, without any
// check (modulo 2^32); an empty text gives 0.
quint32 DecimalTextToUInt(QStringView text);

// Drops the first two characters when `hasPrefix` is set, then
// value = value * 16 + digit for each character; a character that is not a
// hexadecimal digit counts as 0.
quint32 HexTextToUInt(QStringView text, bool hasPrefix);

// Not empty and only '0'-'9'.
bool IsDecimalText(QStringView text);

// With `prefixRequired`: at least three characters, "0x" or "0X" first and
// hexadecimal digits after it. Without: every character a hexadecimal digit
// (an empty text passes).
bool IsHexText(QStringView text, bool prefixRequired);

// Reads an optional '+' or '-' and the decimal digits after it, stopping at
// the first other character (no digits read 0). A value beyond the signed
// 64-bit range sets `*overflow` (when given) and reads as the nearest limit.
qint64 ReadInt64Prefix(QStringView text, bool* overflow = nullptr);

// Reads the longest prefix of the form [sign] digits [. digits] [E [sign]
// digits] (letters of either case, at least one mantissa digit) as a double;
// no such prefix reads 0. A magnitude too large for a double reads as
// infinity, one too small as 0.
double ReadRealPrefix(QStringView text);
