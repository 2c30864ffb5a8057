// Find in programs over an instruction-list body.

#include "common/TextHelpers.h"
#include "output/OutputList.h"
#include "program/CILData.h"
#include "program/CProgram.h"
#include "program/CompileTexts.h"

// Searches a program's current lines and adds one result entry with a locator for each matching
// line, however often the text occurs in it, then returns the number of such lines.
int CILData::FindInProgram(const QString& text, bool matchCase, bool wholeWord, bool contentVisible,
                           const CProgram& program, OutputList& out) const {
    const QString name = program.GetShortName().leftJustified(6);
    int hits = 0;
    qsizetype i = 0;
    GetCurrentLines().lines.ForEach([&](const ILLine& line) {
        // Counted before the test, so lines without a match keep later indexes right. The locator
        // counts from 0, the shown number from 1.
        const qsizetype index = i++;
        if (!FindWord(line.text, text, matchCase, wholeWord)) return;
        MsgLocator locator;
        locator.kind = MsgLocator::kFindHit;
        locator.program = program.GetProgramId();
        locator.part = 1;
        locator.index = quint16(index);
        out.Add({CompileTexts::kIlFindHit.arg(name, QString::number(index + 1).leftJustified(5),
                                              line.text),
                 locator, kImageFindHit, contentVisible ? 1u : 0u});
        ++hits;
    });
    return hits;
}
