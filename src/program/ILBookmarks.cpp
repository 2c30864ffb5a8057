/*
 * Finds and changes bookmark flags line by line, relative to the caret. Functions that move the
 * caret or change a flag first require a snapshot. Both searches finish in the same jump to column
 * 0, and changes go through SetBookmark and then the modified notifier, if one is set.
 */
#include "program/ILBookmarks.h"

#include "program/CILData.h"

namespace {

bool IsMarked(const CILData& il, qsizetype line) {
    return (il.GetLine(line).flags & ILLine::kBookmark) != 0;
}

void MarkModified(const CILData& il) {
    if (il.GetModifiedNotifier()) il.GetModifiedNotifier()();
}

int GoTo(CILData& il, qsizetype line) {
    il.SetAnchor({qint32(line), 0});
    il.SetCaret({qint32(line), 0});
    return int(line);
}

}  // namespace

namespace ILBookmarks {

int Count(const CILData& il) {
    int count = 0;
    il.GetCurrentLines().lines.ForEach([&](const ILLine& line) {
        if (line.flags & ILLine::kBookmark) ++count;
    });
    return count;
}

// The new count is the caller's count moved by one, not a recount; qMax stops a stale 0 from
// becoming -1.
int Toggle(CILData& il, int count) {
    if (!il.HasSnapshot()) return count;
    const qsizetype line = il.GetCaret().line;
    const bool on = !IsMarked(il, line);
    il.SetBookmark(line, on);
    MarkModified(il);
    return qMax(0, count + (on ? 1 : -1));
}

int Next(CILData& il) {
    if (!il.HasSnapshot()) return -1;
    const qsizetype caret = il.GetCaret().line;
    const qsizetype count = il.GetLineCount();
    for (qsizetype line = caret + 1; line < count; ++line)
        if (IsMarked(il, line)) return GoTo(il, line);
    // Stopping at the caret's line itself lets a lone bookmark there be found again. With the
    // caret on 3 of 5 lines the order is 4, 0, 1, 2, 3.
    for (qsizetype line = 0; line <= caret && line < count; ++line)
        if (IsMarked(il, line)) return GoTo(il, line);
    return -1;
}

int Previous(CILData& il) {
    if (!il.HasSnapshot()) return -1;
    const qsizetype caret = il.GetCaret().line;
    for (qsizetype line = caret - 1; line >= 0; --line)
        if (IsMarked(il, line)) return GoTo(il, line);
    for (qsizetype line = il.GetLineCount() - 1; line >= caret && line >= 0; --line)
        if (IsMarked(il, line)) return GoTo(il, line);
    return -1;
}

void RemoveAll(CILData& il) {
    if (!il.HasSnapshot()) return;
    const qsizetype count = il.GetLineCount();
    bool changed = false;
    for (qsizetype line = 0; line < count; ++line) {
        if (!IsMarked(il, line)) continue;
        il.SetBookmark(line, false);
        changed = true;
    }
    // Notifies once, and not at all when no line was marked.
    if (changed) MarkModified(il);
}

}  // namespace ILBookmarks
