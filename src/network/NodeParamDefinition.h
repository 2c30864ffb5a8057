#pragma once

#include <QString>
#include <QStringView>
#include <vector>

#include "network/NodeParam.h"

class IniFile;

// The parameter definitions of a bus device: section "QZ-CAN" of the
// device's own ini file.
//
//   Index = P1, G1          top-level items; "P..." a parameter, else a group
//   P1    = mapped, fixed, kind, index, access, name
//   G1    = count, mapped, fixed, name      its parameters are G1P1 .. G1P<count>
//
// Fields are separated by commas and trimmed; numbers are decimal or "0x"
// hexadecimal (anything else reads 0); flags count only with their lowest
// bit; access "RO" and "WO" (any case) give read-only and write-only, any
// other text read-write; the name is the whole rest after its comma. A
// missing key reads as an empty text.
namespace NodeParamDefinition {

// A damaged definition cannot make a group longer than this.
inline constexpr int kMaxGroupCount = 1024;

// The tree of section "QZ-CAN", not yet numbered.
std::vector<NodeParam> ReadTree(const IniFile& ini);

NodeParam ParseParameter(QStringView definition);
// The group record with its flags and name; `count` receives the number of
// parameters under it (0 when below 1, at most kMaxGroupCount).
NodeParam ParseGroup(QStringView definition, int* count);

// Gives the mapped parameters the ND indexes 0, 1, ... in tree order.
void NumberMappedParams(std::vector<NodeParam>& tree);

}  // namespace NodeParamDefinition
