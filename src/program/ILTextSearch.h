#pragma once

#include <QString>
#include <QStringView>

#include "program/ILPosition.h"
#include "shell/FindReplaceRequest.h"

class CILData;

// Find and replace inside one instruction-list program, as the editor's
// find-or-replace dialog asks for it.

// Letters, digits, '_' and '.': the characters a word of the editor is made of.
bool IsILWordChar(QChar c);

// The first (down) or last (up) occurrence of `find` in `text` that starts at
// or after `from` (down) or ends at or before `to` (up); with `wholeWord` an
// occurrence touching a word character on either side does not count and the
// search goes on past it. -1 when there is none.
qsizetype FindInLineDown(QStringView text, QStringView find, qsizetype from, bool matchCase,
                         bool wholeWord);
qsizetype FindInLineUp(QStringView text, QStringView find, qsizetype to, bool matchCase,
                       bool wholeWord);

// One search step from the selection: down from its end or up from its
// start. A hit is selected; with `replace` it is replaced (one undo step) and
// the selection covers the replacement, its caret at the side the search goes
// on from. True when a hit was found.
[[nodiscard]] bool FindReplaceStep(CILData& il, const FindReplaceRequest& request, bool replace);

// Replaces every occurrence from the start of the program, whatever the
// request's direction; each step goes on behind the previous replacement, so
// a replacement that contains the find text ends too. The number replaced.
int ReplaceAll(CILData& il, const FindReplaceRequest& request);

// The find text a find or replace command takes from the selection: the
// selected text when it lies within one line, the rest of its first line from
// the start column when it spans lines; empty without a selection.
QString FindTextFromSelection(const CILData& il);
