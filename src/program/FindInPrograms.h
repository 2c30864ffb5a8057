#pragma once

#include <QString>

class CProGro;
class CProgram;
class OutputList;

// Edit > Find in programs once the dialog is confirmed: the search of one
// program (`current`, when given) or of every program in the order main
// programs, function blocks, interrupt programs, framed by a start line and
// "查找结束, 共找到<n>处". The caller clears the output list first. The hits.
int FindInPrograms(const CProGro& programs, const CProgram* current, const QString& text,
                   bool matchCase, bool wholeWord, OutputList& out);
