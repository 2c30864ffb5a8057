#pragma once

#include <QString>
#include <QStringList>

// Splits an instruction text, trimmed at both ends, at blanks and TABs: the
// first word is the mnemonic, every further word an operand text.
void SplitInstructionWords(const QString& text, QString& mnemonic, QStringList& words);
