/*
 * Builds the report lines of compile and find and adds them to an output list. Each goes in as a
 * plain line without a locator, so it leads nowhere when followed.
 */
#include "output/OutputMessages.h"

#include "output/OutputList.h"
#include "output/OutputTexts.h"

void AddOutputMessage(OutputLine line) {
    TheOutputList().Add(std::move(line));
}

void ClearOutputPane() {
    TheOutputList().Clear();
}

namespace {

void AddPlain(const QString& text, bool contentVisible = true) {
    // A plain line with visibility 0 is dropped by OutputList::Add, so a protected program's name
    // never reaches the list.
    AddOutputMessage({text, std::nullopt, kImagePlain, contentVisible ? 1u : 0u});
}

}  // namespace

void ReportCompiling(const QString& programName, bool contentVisible) {
    AddPlain(OutputTexts::kCompiling.arg(programName), contentVisible);
}

void ReportFinding(const QString& programName, bool contentVisible) {
    AddPlain(OutputTexts::kFinding.arg(programName), contentVisible);
}

void ReportCompileResult(int errors, int warnings) {
    AddPlain(OutputTexts::kCompileResult.toString().arg(errors).arg(warnings));
}

void ReportCompileSummary(int errors, int warnings, quint32 codeBytes, quint32 commentBytes,
                          quint32 monitorBytes) {
    ReportCompileSummary(TheOutputList(), errors, warnings, codeBytes, commentBytes, monitorBytes);
}

void ReportCompileSummary(OutputList& out, int errors, int warnings, quint32 codeBytes,
                          quint32 commentBytes, quint32 monitorBytes) {
    // A step is two code bytes and an odd byte is cut off: 101 bytes give 50 steps. With errors
    // the count is 0 whatever the code size.
    const int steps = errors == 0 ? int(codeBytes / 2) : 0;
    // Each arg() fills the lowest-numbered placeholder left, so the calls must follow the order of
    // the text.
    out.Add({OutputTexts::kCompileSizes.toString().arg(steps).arg(commentBytes).arg(monitorBytes),
             std::nullopt, kImagePlain, 1u});
    out.Add({OutputTexts::kCompileResult.toString().arg(errors).arg(warnings), std::nullopt,
             kImagePlain, 1u});
}
