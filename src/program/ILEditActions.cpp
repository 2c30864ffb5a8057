/*
 * Carries out the editor's keys, drags and commands as caret, anchor and text changes on a
 * CILData. The selection lies between anchor and caret, so a deletion is made by placing these two
 * and calling DeleteSelection. The snapshot is pushed before the text changes, so one undo covers
 * both the deletion and the insertion that follows it.
 */
#include "program/ILEditActions.h"

#include "common/ClipboardText.h"
#include "program/CILData.h"
#include "program/ILTextSearch.h"

namespace ILEditActions {

int ZoomedFontHeight(int height, bool up) {
    if (up) return height > 80 ? height : height + kZoomStep;
    return height < 11 ? height : height - kZoomStep;
}

// Out-of-range numbers are clamped: in 120 lines, 0 gives index 0 and 500 gives 119.
int GotoLineIndex(quint32 number, int lineCount) {
    if (lineCount <= 0) return 0;
    const quint32 line = qMin<quint32>(qMax<quint32>(number, 1), quint32(lineCount));
    return int(line) - 1;
}

bool IsCaretInComment(const CILData& il) {
    if (!il.HasSnapshot()) return false;
    const ILPosition caret = il.GetCaret();
    return QStringView(il.GetLine(caret.line).text).left(caret.column).contains(u"//");
}

QString GetWordBeforeCaret(const CILData& il) {
    if (!il.HasSnapshot()) return {};
    const ILPosition caret = il.GetCaret();
    const QStringView before = QStringView(il.GetLine(caret.line).text).left(caret.column);
    qsizetype start = before.size();
    while (start > 0 && before[start - 1] != u' ' && before[start - 1] != u'\t')
        --start;
    return before.mid(start).toString();
}

// Grows both ways from the column, so a caret just behind a word still finds it. The line must
// exist; a column outside the text is clamped.
void GetWordBounds(const CILData& il, ILPosition position, int* start, int* end) {
    const QString& text = il.GetLine(position.line).text;
    int s = qBound(0, int(position.column), int(text.size()));
    int e = s;
    while (s > 0 && IsILWordChar(text[s - 1]))
        --s;
    while (e < text.size() && IsILWordChar(text[e]))
        ++e;
    *start = s;
    *end = e;
}

void SelectWord(CILData& il, ILPosition position) {
    if (!il.HasSnapshot()) return;
    int start = 0;
    int end = 0;
    GetWordBounds(il, position, &start, &end);
    il.SetAnchor({position.line, start});
    il.SetCaret({position.line, end});
}

void TypeCharacter(CILData& il, QChar c) {
    il.PushSnapshot();
    (void)il.DeleteSelection();
    // Tested after the deletion, which may have removed the "//" or moved the caret.
    if (c == u' ' && !IsCaretInComment(il)) c = u'\t';
    il.InsertChar(c);
}

bool Backspace(CILData& il, bool* joined) {
    if (joined) *joined = false;
    if (il.HasSelection()) {
        il.PushSnapshot();
        return il.DeleteSelection();
    }
    ILPosition before = il.GetCaret();
    // Leaves before the snapshot, so a refused key adds no undo step.
    if (!il.PrevPosition(before)) return false;
    il.PushSnapshot();
    // Read before the deletion, while the caret is still on its old line.
    if (joined) *joined = before.line != il.GetCaret().line;
    il.SetAnchor(before);
    return il.DeleteSelection();
}

bool DeleteForward(CILData& il) {
    if (!il.HasSelection()) {
        ILPosition after = il.GetCaret();
        if (!il.NextPosition(after)) return false;
        il.SetAnchor(after);
    }
    il.PushSnapshot();
    return il.DeleteSelection();
}

void Enter(CILData& il) {
    il.PushSnapshot();
    (void)il.DeleteSelection();
    il.InsertChar(u'\n');
}

void DropSelection(CILData& il, ILPosition target, bool copy) {
    if (!il.HasSelection()) return;
    il.PushSnapshot();
    // The text must be fetched before the deletion removes it.
    const QStringList text = il.GetSelectedText();
    if (!copy) {
        ILPosition start = il.GetAnchor();
        ILPosition end = il.GetCaret();
        CILData::OrderPositions(start, end);
        // Removing columns 2 to 5 moves a target at column 9 of that line to 6. The ends are
        // ordered first because the anchor may lie behind the caret.
        target = CILData::AdjustPositionAfterDelete(target, start, end);
        (void)il.DeleteSelection();
    }
    il.SetAnchor(target);
    il.SetCaret(target);
    il.InsertTextAtCaret(text);
}

void PasteLines(CILData& il, QStringList lines) {
    il.PushSnapshot();
    (void)il.DeleteSelection();
    CILData::NormalizeLines(lines);
    il.InsertTextAtCaret(lines);
    // Leaves the pasted text unselected, so the next typed character does not replace it.
    il.SetAnchor(il.GetCaret());
}

void InsertInstruction(CILData& il, const QString& text) {
    QStringList lines;
    SplitClipboardText(text, lines);
    PasteLines(il, lines);
}

// When no word touches the caret, the selection is empty and `word` is simply inserted.
void ReplaceWordAtCaret(CILData& il, const QString& word) {
    if (!il.HasSnapshot()) return;
    SelectWord(il, il.GetCaret());
    il.PushSnapshot();
    (void)il.DeleteSelection();
    il.InsertTextAtCaret({word});
    il.SetAnchor(il.GetCaret());
}

void SelectAll(CILData& il) {
    if (!il.HasSnapshot()) return;
    const qint32 last = qint32(il.GetLineCount() - 1);
    il.SetAnchor({0, 0});
    il.SetCaret({last, qint32(il.GetLine(last).text.size())});
}

}  // namespace ILEditActions
