#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ModelLibraries;
class CVarList;

// Turns a program's byte code (without its terminator) back into
// instruction-list lines: the mnemonic, then a TAB and the text of each
// operand. Devices are named through the device-kind table, local variables
// through `vars`.
//
// Uploaded code is outside input: decoding never reads past the code or the
// variable table and always ends. A leading byte, operand tag, instruction
// code or variable row that the format or the model does not know, and a
// unit cut short by the end of the code, stop it: the lines decoded before
// stay in `lines`, and the call returns false with a message naming the
// offset.
[[nodiscard]] bool DisassembleCode(const QByteArray& code, const CVarList& vars,
                                   const ModelLibraries& libs, QStringList& lines, QString* error);

// The text of a constant operand as the disassembler writes it: decimal,
// 16-bit unsigned types in their 16-bit range, REAL32 in a text that reads
// back to the same bits.
QString DisassembledConstantText(quint8 dataType, quint32 value, bool sixteenBit);
