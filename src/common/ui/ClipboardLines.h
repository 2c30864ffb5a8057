#pragma once

#include <QStringList>

// Line lists through the system clipboard as plain Unicode text.

// Normalises every line to end with CR LF (in place) and puts the joined
// text on the clipboard; an empty list puts an empty text there.
void CopyLinesToClipboard(QStringList& lines);

// Appends the lines of the clipboard's text; nothing when it holds no text.
void PasteLinesFromClipboard(QStringList& lines);
