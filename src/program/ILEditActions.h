#pragma once

#include <QString>
#include <QStringList>

#include "program/ILPosition.h"

class CILData;

// The text rules of the instruction-list editor's keys, mouse drags and
// commands, each acting on the program's current snapshot. Every change of
// text pushes an undo snapshot first.
namespace ILEditActions {

// Font heights of the editor's zoom.
inline constexpr int kStartFontHeight = 20;
inline constexpr int kZoomStep = 5;
// The height after one zoom notch: a step up is refused above 80, a step
// down below 11, so the heights run from 10 to 85.
int ZoomedFontHeight(int height, bool up);

// Line index that "go to line" number n (from 1) selects: min(n, line count) - 1.
int GotoLineIndex(quint32 number, int lineCount);

// A "//" stands before the caret on its line.
bool IsCaretInComment(const CILData& il);
// The characters of the caret's line back from the caret to the last space or TAB.
QString GetWordBeforeCaret(const CILData& il);
// Start and end column of the word around `position` (letters, digits, '_'
// and '.'); both equal the column when no word touches it.
void GetWordBounds(const CILData& il, ILPosition position, int* start, int* end);
// Selects the word around `position`.
void SelectWord(CILData& il, ILPosition position);

// A typed character: the selection is replaced; a space becomes a TAB unless
// the caret is in a comment.
void TypeCharacter(CILData& il, QChar c);
// Backspace: deletes the selection or the character before the caret.
// Nothing at the start of the text. Sets `joined` when two lines were joined.
[[nodiscard]] bool Backspace(CILData& il, bool* joined = nullptr);
// Delete: deletes the selection or the character after the caret; nothing at
// the end of the text.
[[nodiscard]] bool DeleteForward(CILData& il);
// Enter: the selection is deleted and the line split at the caret.
void Enter(CILData& il);

// A drag released at `target` outside the selection: the selected text moves
// there (its place computed as if the selection were already gone) or, with
// `copy`, a copy is inserted there. The inserted text ends selected.
void DropSelection(CILData& il, ILPosition target, bool copy);

// Paste: the selection is replaced by `lines`, cleaned first; anchor at the caret.
void PasteLines(CILData& il, QStringList lines);
// Text from the project tree: like a paste, one undo step of its own.
void InsertInstruction(CILData& il, const QString& text);

// Replaces the word around the caret by `word` (the completion popup's choice).
void ReplaceWordAtCaret(CILData& il, const QString& word);

// Anchor (0, 0) and the caret at the end of the last line.
void SelectAll(CILData& il);

}  // namespace ILEditActions
