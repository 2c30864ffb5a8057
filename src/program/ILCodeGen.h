#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct ILOperand;
struct InsRecord;
class CILData;
class CInsLib;

// The controller's program byte code: an instruction word (high byte first)
// and tagged operand words per instruction, and the program terminators.
namespace ILCode {

// Operand word tags.
inline constexpr quint8 kConst0 = 0x81;  // constant bits 0-7
inline constexpr quint8 kConst1 = 0x82;  // constant bits 8-15
inline constexpr quint8 kConst2 = 0x83;  // constant bits 16-23
inline constexpr quint8 kConst3 = 0x84;  // constant bits 24-31
inline constexpr quint8 kBitLow = 0x85;
inline constexpr quint8 kBitHigh = 0x86;
inline constexpr quint8 kWordLow = 0x87;
inline constexpr quint8 kWordHigh = 0x88;
inline constexpr quint8 kIndex = 0x89;
inline constexpr quint8 kIoLocal = 0x8A;
inline constexpr quint8 kGroupLow = 0x8B;
inline constexpr quint8 kGroupK1 = 0x8C;  // K1 to K4: 0x8C to 0x8F
inline constexpr quint8 kGroupK4 = 0x8F;
inline constexpr quint8 kTempLocal = 0x90;
inline constexpr quint8 kGeneralLow = 0x80;

// Program terminators.
inline constexpr quint8 kBlockEnd[2] = {0xFF, 0x06};  // function block, interrupt program
inline constexpr quint8 kMainEnd[2] = {0xFF, 0xFF};   // the last main program

// How an instruction code is encoded.
enum class Form { Special, CompactBit, GeneralBit, LocalVariable, Standard, Other };
Form FormOf(quint16 code);

// Whether the operands resolved for `record` can be encoded exactly in the
// record's form. Empty when they can; otherwise the message, and
// `operandIndex` the operand at fault (-1 for the record itself).
QString CheckEncodable(const InsRecord& record, const QList<ILOperand>& operands,
                       qsizetype& operandIndex);

// Appends one instruction unit for the record code `code` with the checked
// operands of its line.
void AppendUnit(quint16 code, const QList<ILOperand>& operands, QByteArray& out);

// The code (and, when `listing` is given, the listing: "%04d:   " then
// "%02X " per byte, one entry per line) of a checked program. Empties both
// first.
void GenerateCodeListing(const CILData& il, const CInsLib& insLib, QByteArray& code,
                         QStringList* listing);

}  // namespace ILCode
