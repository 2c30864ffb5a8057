/*
 * Finds a text in one program and adds an output line per hit. The local-variable table is
 * searched first, then the body by its language; a program in a language other than ladder or
 * instruction list yields table hits only. The lock state is read once and passed down, so a
 * locked program is still searched and its hits counted, with their content marked as not visible.
 */
#include "program/ProgramSearch.h"

#include "common/TextHelpers.h"
#include "ladder/LadderCode.h"
#include "output/OutputList.h"
#include "program/CProgram.h"
#include "program/EditorTexts.h"

int SearchILBody(const CProgram& program, const QString& text, bool matchCase, bool wholeWord,
                 bool contentVisible, OutputList& out) {
    const CILData& il = program.GetIL();
    // Padded to 6, as the row number is to 5, so that the columns of successive hits line up.
    const QString name = program.GetShortName().leftJustified(6);
    int hits = 0;
    const qsizetype count = il.GetLineCount();
    for (qsizetype i = 0; i < count; ++i) {
        const QString& lineText = il.GetLine(i).text;
        if (!FindWord(lineText, text, matchCase, wholeWord)) continue;
        OutputLine line;
        line.text =
            EditorTexts::kIlFindHit.arg(name, QString::number(i + 1).leftJustified(5), lineText);
        MsgLocator locator;
        locator.kind = MsgLocator::kFindHit;
        locator.program = program.GetProgramId();
        locator.part = 1;
        // The locator counts lines from 0, the printed text from 1: a hit in the first line shows
        // 1 and stores 0.
        locator.index = quint16(i);
        line.locator = locator;
        line.image = kImageFindHit;
        line.contentVisible = contentVisible ? 1 : 0;
        out.Add(line);
        ++hits;
    }
    return hits;
}

int SearchProgram(const CProgram& program, const QString& text, bool matchCase, bool wholeWord,
                  OutputList& out) {
    const bool visible = !program.IsLocked();
    int hits = program.GetVarList().FindInTable(text, matchCase, wholeWord, program.GetShortName(),
                                                program.GetProgramId(), visible, out);
    if (program.language == PL_IL)
        hits += SearchILBody(program, text, matchCase, wholeWord, visible, out);
    else if (program.language == PL_LADDER)
        hits += FindInLadderProgram(program.GetLadder(), text, matchCase, wholeWord, visible,
                                    program, out);
    return hits;
}
