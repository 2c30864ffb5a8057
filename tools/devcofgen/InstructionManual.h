#pragma once

#include <QString>

class CInsLib;

// The instruction manual of a series ("InstructionManual.html", opened by
// 帮助 > 指令使用手册): one HTML page in UTF-8 made from the series' own
// instruction library and help texts. The instructions stand in the
// categories and sub-folders of the project tree's instruction set, in its
// order, behind a contents list; each instruction shows its help text as the
// tree's tooltip shows it.
namespace InstructionManual {

// `library` carries its help-text file (CInsLib::SetHelpTextFile); `series`
// names the series in the title. A help-text file that cannot be read gives
// `error` and an empty result.
QString Build(const CInsLib& library, const QString& series, QString* error);

}  // namespace InstructionManual
