#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// Layout arithmetic of the G-code editor that needs no window: hit tests by
// prefix width, word selection, the correction of a drop position for text
// taken out before it, and the clipboard's text form.

// Width in pixels of the first n characters of a line.
using GcodePrefixWidth = std::function<int(int n)>;

struct GcodeColumnHit {
    int column = 0;
    int x = 0;  // the column's offset from the left edge of the text area
};

// The column nearest to x (measured from the left edge of the whole view) on a
// line of lineLength characters whose text starts at textLeft. A point beyond
// the end of the line gives the end; a point exactly halfway between two
// character edges gives the left one.
GcodeColumnHit GcodeHitTestColumn(int lineLength, int x, int textLeft,
                                  const GcodePrefixWidth& prefixWidth);

// The word around a column: the first space or TAB at or after the column
// (the line's length when there is none) and one past the last space or TAB
// before it (0 when there is none).
struct GcodeWordSpan {
    int first = 0;
    int last = 0;
};
GcodeWordSpan GcodeSelectWord(QStringView line, int column);

// Where a dropped selection lands once it has been taken out of the text.
// The selection ran from (startLine, startColumn) to (endLine, endColumn) and
// gave `pieces` pieces, the last of lastPieceLength characters. Returns the
// drop's line and column counted in the text after the removal.
struct GcodeLineColumn {
    int line = 0;
    int column = 0;
    friend bool operator==(const GcodeLineColumn&, const GcodeLineColumn&) = default;
};
GcodeLineColumn GcodeCorrectDropPosition(GcodeLineColumn drop, GcodeLineColumn start,
                                         GcodeLineColumn end, int pieces, int lastPieceLength);

// True when pos lies strictly between start and end in the order of
// (line, column).
bool GcodeIsInsideSelection(GcodeLineColumn pos, GcodeLineColumn start, GcodeLineColumn end);

// The clipboard's text of some pieces: joined by CR LF, none after the last.
QString GcodeJoinClipboardPieces(const QStringList& pieces);

// The pieces of a clipboard text: CR LF ends a piece; a lone CR or LF is
// dropped; the first NUL ends the text. An empty text gives no piece.
QStringList GcodeSplitClipboardText(QStringView text);

// True for the characters the editor puts into a line when typed: control
// characters (those the editor does not handle itself) never enter a line.
bool GcodeIsInsertableChar(QChar c);
