/*
 * Does the editor's text arithmetic on plain numbers and strings: finding the column under a
 * point, the word around a column and the new place of a dropped selection, and converting pieces
 * to and from clipboard text. The functions share no state. Pixel widths come only from the
 * caller's prefixWidth function.
 */
#include "cnc/GcodeTextLayout.h"

#include <algorithm>

GcodeColumnHit GcodeHitTestColumn(int lineLength, int x, int textLeft,
                                  const GcodePrefixWidth& prefixWidth) {
    if (lineLength <= 0) return {};
    const int whole = prefixWidth(lineLength);
    if (x >= textLeft + whole) return {lineLength, whole};
    int leftWidth = 0;
    for (int i = 0; i < lineLength; ++i) {
        const int rightWidth = prefixWidth(i + 1);
        const int left = textLeft + leftWidth;
        const int right = textLeft + rightWidth;
        if (right > x) {
            // With character edges at 10 and 18 the middle is 14, so x = 14 gives the left edge
            // and x = 15 the right one. A point left of the text ends up at column 0.
            if (x > (left + right) / 2) return {i + 1, rightWidth};
            return {i, leftWidth};
        }
        leftWidth = rightWidth;
    }
    return {lineLength, whole};
}

GcodeWordSpan GcodeSelectWord(QStringView line, int column) {
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    const int length = int(line.size());
    column = std::clamp(column, 0, length);
    GcodeWordSpan span{0, length};
    for (int i = column; i < length; ++i) {
        if (isBlank(line[i])) {
            span.last = i;
            break;
        }
    }
    // The search starts before the column, so a column on a blank picks the word in front of it:
    // in "G1 X5", column 2 gives 0 to 2. Between two blanks the span is empty.
    for (int i = column - 1; i >= 0; --i) {
        if (isBlank(line[i])) {
            span.first = i + 1;
            break;
        }
    }
    return span;
}

GcodeLineColumn GcodeCorrectDropPosition(GcodeLineColumn drop, GcodeLineColumn start,
                                         GcodeLineColumn end, int pieces, int lastPieceLength) {
    if (drop.line == end.line && drop.column >= end.column) {
        // On one line, a selection from column 2 to 5 moves a drop at 7 to 4. Over several lines
        // the rest of the end line lands behind the start column: for (1, 4) to (3, 2), a drop at
        // (3, 6) becomes (1, 8).
        GcodeLineColumn moved{start.line, drop.column - lastPieceLength};
        if (start.line != end.line) moved.column += start.column;
        return moved;
    }
    if (drop.line > end.line) drop.line -= pieces - 1;
    return drop;
}

bool GcodeIsInsideSelection(GcodeLineColumn pos, GcodeLineColumn start, GcodeLineColumn end) {
    const auto before = [](GcodeLineColumn a, GcodeLineColumn b) {
        return a.line < b.line || (a.line == b.line && a.column < b.column);
    };
    return before(start, pos) && before(pos, end);
}

QString GcodeJoinClipboardPieces(const QStringList& pieces) {
    return pieces.join(QStringLiteral("\r\n"));
}

QStringList GcodeSplitClipboardText(QStringView text) {
    QStringList pieces;
    QString current;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar(0)) break;
        any = true;
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                pieces.append(current);
                current.clear();
                ++i;
            }
            continue;
        }
        if (c == u'\n') continue;
        current.append(c);
    }
    // Text ending in CR LF yields a final empty piece, so pasting it also inserts the line break.
    if (any) pieces.append(current);
    return pieces;
}

bool GcodeIsInsertableChar(QChar c) {
    const char16_t u = c.unicode();
    return u >= 0x20 && u != 0x7F && !(u >= 0x80 && u <= 0x9F);
}
