/*
 * Searches program text line by line and replaces hits through the selection. FindReplaceStep
 * starts at the edge of the current selection, selects the hit and, when replacing, edits through
 * that selection and leaves it on the new text, so repeated calls walk through the program.
 * ReplaceAll is such a walk from the origin. A match cannot span lines, and a step stops at the
 * end or start of the program without wrapping round.
 */
#include "program/ILTextSearch.h"

#include "program/CILData.h"

namespace {

bool IsWholeWordAt(QStringView text, qsizetype at, qsizetype length) {
    // The start and end of the text count as word boundaries.
    const bool before = at > 0 && IsILWordChar(text[at - 1]);
    const bool after = at + length < text.size() && IsILWordChar(text[at + length]);
    return !before && !after;
}

Qt::CaseSensitivity Sensitivity(bool matchCase) {
    return matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

}  // namespace

bool IsILWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}

qsizetype FindInLineDown(QStringView text, QStringView find, qsizetype from, bool matchCase,
                         bool wholeWord) {
    if (find.isEmpty()) return -1;
    qsizetype at = qMax<qsizetype>(0, from);
    while (at <= text.size() - find.size()) {
        at = text.indexOf(find, at, Sensitivity(matchCase));
        if (at < 0) return -1;
        if (!wholeWord || IsWholeWordAt(text, at, find.size())) return at;
        // A rejected occurrence is passed by one character only, so overlapping ones are still
        // tried. Searching the whole word "X1" in "X10 X1" rejects column 0, because '0' follows,
        // and finds column 4.
        ++at;
    }
    return -1;
}

qsizetype FindInLineUp(QStringView text, QStringView find, qsizetype to, bool matchCase,
                       bool wholeWord) {
    if (find.isEmpty()) return -1;
    // Occurrences must end at or before `to`.
    qsizetype start = qMin(to, text.size()) - find.size();
    // A negative start must not reach lastIndexOf, which would count it from the end of the text.
    // It arises when the find text is longer than the part before `to`, or after a rejected hit at
    // column 0.
    while (start >= 0) {
        start = text.lastIndexOf(find, start, Sensitivity(matchCase));
        if (start < 0) return -1;
        if (!wholeWord || IsWholeWordAt(text, start, find.size())) return start;
        --start;
    }
    return -1;
}

bool FindReplaceStep(CILData& il, const FindReplaceRequest& request, bool replace) {
    if (request.findText.isEmpty() || !il.HasSnapshot()) return false;
    ILPosition start = il.GetAnchor();
    ILPosition end = il.GetCaret();
    CILData::OrderPositions(start, end);
    const qsizetype count = il.GetLineCount();
    const QString& find = request.findText;
    ILPosition hit{-1, -1};
    if (request.down) {
        for (qsizetype line = end.line; line < count; ++line) {
            // Only the first line searched is cut at the selection; later lines are searched in
            // full.
            const qsizetype from = line == end.line ? end.column : 0;
            const qsizetype at = FindInLineDown(il.GetLine(line).text, find, from,
                                                request.matchCase, request.wholeWord);
            if (at >= 0) {
                hit = {qint32(line), qint32(at)};
                break;
            }
        }
    } else {
        for (qsizetype line = qMin<qsizetype>(start.line, count - 1); line >= 0; --line) {
            const QString& text = il.GetLine(line).text;
            const qsizetype to = line == start.line ? start.column : text.size();
            const qsizetype at = FindInLineUp(text, find, to, request.matchCase, request.wholeWord);
            if (at >= 0) {
                hit = {qint32(line), qint32(at)};
                break;
            }
        }
    }
    if (hit.line < 0) return false;
    const ILPosition hitEnd{hit.line, hit.column + qint32(find.size())};
    il.SetAnchor(hit);
    il.SetCaret(hitEnd);
    if (!replace) return true;
    // The snapshot is taken after the hit is selected and before the text changes, so the deletion
    // and the insertion undo together.
    il.PushSnapshot();
    (void)il.DeleteSelection();
    il.InsertTextAtCaret({request.replaceText});
    const ILPosition replacedEnd{hit.line, hit.column + qint32(request.replaceText.size())};
    // The next step starts from the outer edge of this selection. Replacing "X" by "XX" at column
    // 4 selects 4 to 6; a search down goes on from 6, a search up from 4, and neither sees the new
    // text again.
    if (request.down) {
        il.SetAnchor(hit);
        il.SetCaret(replacedEnd);
    } else {
        il.SetAnchor(replacedEnd);
        il.SetCaret(hit);
    }
    return true;
}

int ReplaceAll(CILData& il, const FindReplaceRequest& request) {
    if (request.findText.isEmpty() || !il.HasSnapshot()) return 0;
    FindReplaceRequest down = request;
    down.down = true;
    // An empty selection at the origin makes the first step search from the very first character.
    il.SetAnchor({0, 0});
    il.SetCaret({0, 0});
    int replaced = 0;
    // Each pass pushes its own snapshot, so the run is as many undo steps as replacements.
    while (FindReplaceStep(il, down, true))
        ++replaced;
    return replaced;
}

QString FindTextFromSelection(const CILData& il) {
    ILPosition start = il.GetAnchor();
    ILPosition end = il.GetCaret();
    if (start == end || !il.HasSnapshot()) return {};
    CILData::OrderPositions(start, end);
    const QString& text = il.GetLine(start.line).text;
    if (start.line == end.line) return text.mid(start.column, end.column - start.column);
    return text.mid(start.column);
}
