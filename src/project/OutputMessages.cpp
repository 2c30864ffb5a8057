#include "project/OutputMessages.h"

#include "project/OutputList.h"
#include "project/ShellTexts.h"

void AddOutputMessage(OutputLine line) {
    TheOutputList().Add(std::move(line));
}

void ClearOutputPane() {
    TheOutputList().Clear();
}

namespace {

void AddPlain(const QString& text, bool contentVisible = true) {
    AddOutputMessage({text, std::nullopt, kImagePlain, contentVisible ? 1u : 0u});
}

}  // namespace

void ReportCompiling(const QString& programName, bool contentVisible) {
    AddPlain(QString::asprintf(ShellTexts::kCompilingFormat, qUtf8Printable(programName)),
             contentVisible);
}

void ReportFinding(const QString& programName, bool contentVisible) {
    AddPlain(QString::asprintf(ShellTexts::kFindingFormat, qUtf8Printable(programName)),
             contentVisible);
}

void ReportCompileResult(int errors, int warnings) {
    AddPlain(QString::asprintf(ShellTexts::kCompileResultFormat, errors, warnings));
}

void ReportCompileSummary(int errors, int warnings, quint32 codeBytes, quint32 commentBytes,
                          quint32 monitorBytes) {
    const int steps = errors == 0 ? int(codeBytes / 2) : 0;
    AddPlain(QString::asprintf(ShellTexts::kCompileSizesFormat, steps, int(commentBytes),
                               int(monitorBytes)));
    ReportCompileResult(errors, warnings);
}
