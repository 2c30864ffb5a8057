#pragma once

#include <QtGlobal>

class CILData;

// The bookmarks of an instruction-list program: bit 0 of a line's flags. The
// editor keeps their count, which decides whether the bookmark commands are
// enabled. A change of bookmarks takes no undo step but marks the project
// modified, since bookmarks are saved with the program.
namespace ILBookmarks {

// Lines of the current snapshot with a bookmark.
int Count(const CILData& il);
// Flips the bookmark of the caret's line; the new count.
int Toggle(CILData& il, int count);
// The first bookmarked line after the caret's line, wrapping to the start up
// to and including the caret's line; anchor and caret go to its column 0.
// -1 when no line has a bookmark.
int Next(CILData& il);
// The same backwards: before the caret's line down to the first line, then
// from the last line down to the caret's line.
int Previous(CILData& il);
// Clears every bookmark of the current snapshot; the count becomes 0.
void RemoveAll(CILData& il);

}  // namespace ILBookmarks
