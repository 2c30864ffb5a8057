#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Small text helpers shared by the editors, views, dialogs and loaders.

// Deletes every space and tab.
void RemoveBlanks(QString& text);

// Whether the first occurrence of `word` in `text` is a match. Only that
// first occurrence counts: with `wholeWord` it must not touch an ASCII letter
// or a character outside ASCII on either side (digits, '_' and punctuation do
// not join words). An empty word is never found.
bool FindWord(QStringView text, QStringView word, bool matchCase, bool wholeWord);

// Index of the first element equal to `text` (case-sensitive), -1 when none.
int FindStringInArray(const QStringList& array, QStringView text);

// Index of the last occurrence of `substring`, -1 when none or when it is
// empty.
int ReverseFindText(QStringView text, QStringView substring);

// Replaces every tab by `spaces` spaces.
void ExpandTabs(QString& text, int spaces);

// Replaces every tab by the spaces up to the next tab stop, one every
// `tabWidth` columns, as the instruction-list editor shows a line.
QString ExpandTabStops(QStringView text, int tabWidth = 8);

// False when the text holds any of / \ " : * ? < > | or a tab.
bool IsValidFileName(QStringView text);

// A copy with each of those characters replaced by '-'.
QString ReplaceInvalidNameChars(QStringView text);
