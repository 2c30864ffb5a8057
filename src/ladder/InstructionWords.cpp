/*
 * Collects characters into a word in one pass; flush closes it at each separator and once more
 * after the last character.
 */
#include "ladder/InstructionWords.h"

void SplitInstructionWords(const QString& text, QString& mnemonic, QStringList& words) {
    mnemonic.clear();
    words.clear();
    QString word;
    auto flush = [&] {
        // Runs of separators add no empty words.
        if (word.isEmpty()) return;
        if (mnemonic.isEmpty())
            mnemonic = word;
        else
            words.append(word);
        word.clear();
    };
    for (QChar c : text) {
        if (c == u' ' || c == u'\t')
            flush();
        else
            word.append(c);
    }
    flush();
}
