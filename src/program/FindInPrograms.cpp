/*
 * Runs one text search over a single program or the whole group and frames it in the output list
 * with a heading and a closing total. The programs are first collected as borrowed pointers, so
 * both cases share one loop and the group must stay unchanged until it ends.
 */
#include "program/FindInPrograms.h"

#include "output/OutputList.h"
#include "output/OutputTexts.h"
#include "program/CProGro.h"
#include "program/EditorTexts.h"
#include "program/ProgramSearch.h"

namespace {

void AddPlain(OutputList& out, const QString& text, bool visible = true) {
    OutputLine line;
    line.text = text;
    line.contentVisible = visible ? 1 : 0;
    out.Add(line);
}

}  // namespace

int FindInPrograms(const CProGro& programs, const CProgram* current, const QString& text,
                   bool matchCase, bool wholeWord, OutputList& out) {
    QList<const CProgram*> list;
    if (current) {
        list.append(current);
        // This heading contains the program's title, so a locked program gets contentVisible 0 on
        // it; the group heading names no program and stays visible.
        AddPlain(out, OutputTexts::kFinding.arg(current->GetTitle()), !current->IsLocked());
    } else {
        for (ProgramKind kind : {PK_MAIN, PK_FUNCTION_BLOCK, PK_INTERRUPT})
            for (const auto& program : programs.GetList(kind))
                list.append(program.get());
        AddPlain(out, EditorTexts::kFindingInPrograms.toString());
    }
    int count = 0;
    for (const CProgram* program : list)
        count += SearchProgram(*program, text, matchCase, wholeWord, out);
    AddPlain(out, EditorTexts::kFindDone.toString().arg(count));
    return count;
}
