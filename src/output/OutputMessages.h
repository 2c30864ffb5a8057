#pragma once

#include <QString>

#include "output/OutputLine.h"

class OutputList;

// The output-list operations that compilers, checkers and find use. They act
// on the one output list (TheOutputList()).

void AddOutputMessage(OutputLine line);
void ClearOutputPane();

// "正在编译“name”..." (left out for protected content).
void ReportCompiling(const QString& programName, bool contentVisible);
// "正在“name”中查找..." (left out for protected content).
void ReportFinding(const QString& programName, bool contentVisible);
// "编译完成, e个错误, w个警告."
void ReportCompileResult(int errors, int warnings);
// The two summary lines of a compile of the whole project: program steps
// (half the code bytes, 0 when there were errors), comment and monitor-table
// download bytes, then the result line.
void ReportCompileSummary(int errors, int warnings, quint32 codeBytes, quint32 commentBytes,
                          quint32 monitorBytes);
// The same two lines into a given list.
void ReportCompileSummary(OutputList& out, int errors, int warnings, quint32 codeBytes,
                          quint32 commentBytes, quint32 monitorBytes);
