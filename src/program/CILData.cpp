/*
 * Holds an instruction-list program as a history of snapshots, with current_ marking the one in
 * use. An undoable edit begins with PushSnapshot and then changes the new current snapshot; the
 * text primitives take no snapshot themselves. Snapshots share their line objects, so text changes
 * go through MakePrivate, while bookmarks and parsed fields are written to the shared line.
 * SplitLine derives operands and comments from the text, and the comment lookups depend on its
 * results. Serialize stores the current snapshot alone, and loading starts a new history.
 */
#include "program/CILData.h"

#include "common/Archive.h"
#include "common/ArchiveBuffer.h"
#include "program/ILLineArena.h"
#include "program/ProgramTexts.h"

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

void TrimBlanksRight(QString& text) {
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    text.truncate(end);
}

// Smallest bytes of a stored line: an empty text and two words.
constexpr qint64 kMinLineBytes = 1 + 4 + 4;

}  // namespace

// --- history -----------------------------------------------------------------

void CILData::InitEmpty() {
    history_.clear();
    ILSnapshot snapshot;
    // One empty line gives the caret a place to stand, so the edit functions need no case for a
    // text without lines.
    snapshot.lines.Append(std::make_shared<ILLine>());
    history_.push_back(std::move(snapshot));
    current_ = 0;
}

void CILData::FreeAll() {
    history_.clear();
    current_ = 0;
}

// Creates the first snapshot on demand, so editing also works after FreeAll has emptied the
// history.
ILSnapshot& CILData::Current() {
    if (history_.empty()) InitEmpty();
    return history_[size_t(current_)];
}

const ILSnapshot& CILData::GetCurrentLines() const {
    // Reading must not create history, so an empty one is answered with a shared snapshot that has
    // no lines. Readers therefore have to cope with zero lines.
    static const ILSnapshot kEmpty;
    return history_.empty() ? kEmpty : history_[size_t(current_)];
}

// Call this before an edit: the state so far stays behind as the undo step, and the copy pushed at
// the end becomes the one to change.
void CILData::PushSnapshot() {
    MarkModified();
    Current();
    // A new edit after an undo discards the states that Redo could have reached.
    history_.erase(history_.begin() + current_ + 1, history_.end());
    // At the limit the oldest state is dropped and the index moves down with it, so current_ still
    // names the same snapshot.
    if (current_ >= kMaxUndoSteps) {
        history_.pop_front();
        --current_;
    }
    ILSnapshot& now = history_[size_t(current_)];
    // Operands can be derived again from the text, so they are cleared before the copy and history
    // does not carry them along. The flag saves walking all lines when SplitLine has not run
    // since.
    if (operandsFilled_) {
        now.lines.ForEachShared([](ILLine& line) { line.operands.clear(); });
        operandsFilled_ = false;
    }
    history_.push_back(now);
    ++current_;
}

void CILData::Undo() {
    MarkModified();
    if (CanUndo()) --current_;
}

void CILData::Redo() {
    MarkModified();
    if (CanRedo()) ++current_;
}

// --- current snapshot ----------------------------------------------------------

ILPosition CILData::Clamp(ILPosition position) const {
    const ILLineArray& lines = GetCurrentLines().lines;
    if (lines.isEmpty()) return {};
    // The line is limited first because the column's range depends on it. With three lines and a
    // last line "LD X0", position {9, 50} becomes {2, 5}.
    position.line = qBound<qint32>(0, position.line, qint32(lines.size() - 1));
    position.column =
        qBound<qint32>(0, position.column, qint32(lines.at(position.line).text.size()));
    return position;
}

ILLine& CILData::MakeLinePrivate(qsizetype index) {
    return Current().lines.MakePrivate(index);
}

bool CILData::IsLinePrivate(qsizetype index) const {
    return GetCurrentLines().lines.IsPrivate(index);
}

void CILData::SetBookmark(qsizetype index, bool on) {
    ILLineArray& lines = Current().lines;
    if (index < 0 || index >= lines.size()) return;
    // The shared line is changed on purpose, without a private copy: a bookmark shows in every
    // snapshot that shares the line, and undo does not take it back.
    ILLine& line = lines.Shared(index);
    line.flags = on ? (line.flags | ILLine::kBookmark) : (line.flags & ~ILLine::kBookmark);
}

// --- text primitives -----------------------------------------------------------

void CILData::InsertChar(QChar c) {
    ILSnapshot& now = Current();
    ILPosition caret = Clamp(now.caret);
    ILLine& line = now.lines.MakePrivate(caret.line);
    if (c == u'\n' || c == u'\r') {
        // The text after the caret moves to a new line: a break at column 2 of "LD X0" leaves "LD"
        // and puts " X0" below, with the caret at its start. The tail must be copied before the
        // line is truncated.
        const QString tail = line.text.mid(caret.column);
        line.text.truncate(caret.column);
        now.lines.Insert(caret.line + 1, std::make_shared<ILLine>(tail));
        caret = {caret.line + 1, 0};
    } else {
        line.text.insert(caret.column, c);
        ++caret.column;
    }
    now.caret = caret;
    // Moving the anchor along leaves no selection. Text selected beforehand is not removed here;
    // that takes DeleteSelection.
    now.anchor = caret;
}

void CILData::InsertLine(qsizetype index, const QString& text) {
    ILLineArray& lines = Current().lines;
    // An index equal to the line count appends, and one out of range goes to the nearer end. Caret
    // and anchor stay as they are, even if the new line lands above them.
    lines.Insert(qBound<qsizetype>(0, index, lines.size()), std::make_shared<ILLine>(text));
}

void CILData::InsertTextAtCaret(const QStringList& strings) {
    if (strings.isEmpty()) return;
    ILSnapshot& now = Current();
    const ILPosition caret = Clamp(now.caret);
    ILLine& line = now.lines.MakePrivate(caret.line);
    if (strings.size() == 1) {
        line.text.insert(caret.column, strings.front());
        now.caret = {caret.line, caret.column + qint32(strings.front().size())};
        return;
    }
    // The first string joins the text before the caret and the last one the text after it.
    // Inserting "A", "B", "C" at column 1 of "xy" gives "xA", "B", "Cy", with the caret after the
    // "C". The anchor is not moved.
    const QString tail = line.text.mid(caret.column);
    line.text = line.text.left(caret.column) + strings.front();
    qsizetype at = caret.line + 1;
    for (qsizetype i = 1; i + 1 < strings.size(); ++i)
        now.lines.Insert(at++, std::make_shared<ILLine>(strings[i]));
    now.lines.Insert(at, std::make_shared<ILLine>(strings.back() + tail));
    now.caret = {qint32(at), qint32(strings.back().size())};
}

bool CILData::DeleteSelection() {
    ILSnapshot& now = Current();
    ILPosition start = Clamp(now.anchor);
    ILPosition end = Clamp(now.caret);
    if (start == end) return false;
    // The caret may stand before the anchor when the selection was made backwards, so the ends are
    // sorted before any text is cut.
    OrderPositions(start, end);
    ILLine& first = now.lines.MakePrivate(start.line);
    if (start.line == end.line) {
        first.text.remove(start.column, end.column - start.column);
    } else {
        // The rest of the end line is joined on before that line is removed. Deleting from {0, 2}
        // to {2, 1} in "abcd", "ef", "ghij" leaves "abhij" and removes two lines.
        first.text = first.text.left(start.column) + now.lines.at(end.line).text.mid(end.column);
        now.lines.Remove(start.line + 1, end.line - start.line);
    }
    now.anchor = start;
    now.caret = start;
    return true;
}

// Returns one string per line touched, without line breaks, which is the form InsertTextAtCaret
// takes. Without a selection the list is empty.
QStringList CILData::GetSelectedText() const {
    const ILSnapshot& now = GetCurrentLines();
    ILPosition start = Clamp(now.anchor);
    ILPosition end = Clamp(now.caret);
    if (start == end) return {};
    OrderPositions(start, end);
    const ILLineArray& lines = now.lines;
    if (start.line == end.line)
        return {lines.at(start.line).text.mid(start.column, end.column - start.column)};
    QStringList text{lines.at(start.line).text.mid(start.column)};
    for (qint32 i = start.line + 1; i < end.line; ++i)
        text.append(lines.at(i).text);
    text.append(lines.at(end.line).text.left(end.column));
    return text;
}

// Turns each run of blanks in the code part into one tab and leaves the comment's inner spacing
// alone. "  LD  X0  // a" becomes "LD", a tab, "X0 // a".
void CILData::NormalizeLines(QStringList& strings) {
    for (QString& s : strings) {
        s = s.trimmed();
        qsizetype code = s.indexOf(u"//");
        // Without a comment the whole string counts as code, and the final append adds nothing.
        if (code < 0) code = s.size();
        QString cleaned;
        cleaned.reserve(s.size());
        qsizetype i = 0;
        while (i < code) {
            if (!IsBlank(s[i])) {
                cleaned.append(s[i++]);
                continue;
            }
            qsizetype runEnd = i;
            while (runEnd < code && IsBlank(s[runEnd]))
                ++runEnd;
            // A run right before the comment keeps its last blank as it was.
            cleaned.append(runEnd == code ? s[runEnd - 1] : QChar(u'\t'));
            i = runEnd;
        }
        cleaned.append(QStringView(s).mid(code));
        s = std::move(cleaned);
    }
}

QString CILData::SplitLine(qsizetype index) {
    ILLineArray& lines = Current().lines;
    if (index < 0 || index >= lines.size()) return {};
    // The results go into the shared line because they derive from its text, so no private copy is
    // needed.
    ILLine& line = lines.Shared(index);
    // Tells PushSnapshot that there are operands to clear before it copies.
    operandsFilled_ = true;
    // Records the text this split was made from, so a later change of the text can be told by
    // comparison.
    line.checkedText = line.text;
    line.comment.clear();
    line.operands.clear();
    QString work = line.text;
    const qsizetype comment = work.indexOf(u"//");
    // The comment is cut off first, so its words are not taken for operands. "LD X0 // go" returns
    // "LD" and stores operand "X0" at column 3 and comment "// go"; a line with just a comment
    // returns an empty mnemonic.
    if (comment >= 0) {
        line.comment = work.mid(comment);
        TrimBlanksRight(line.comment);
        work.truncate(comment);
    }
    TrimBlanksRight(work);
    QString mnemonic;
    qsizetype i = 0;
    bool first = true;
    while (i < work.size()) {
        while (i < work.size() && IsBlank(work[i]))
            ++i;
        if (i >= work.size()) break;
        const qsizetype start = i;
        while (i < work.size() && !IsBlank(work[i]))
            ++i;
        const QString token = work.mid(start, i - start);
        if (first) {
            mnemonic = token;
            first = false;
            continue;
        }
        ILOperand operand;
        operand.text = token;
        // The column counts from the start of the untrimmed line, so it can be used directly as a
        // text position.
        operand.column = quint32(start);
        line.operands.append(operand);
    }
    return mnemonic;
}

// --- positions -------------------------------------------------------------------

bool CILData::NextPosition(ILPosition& position) const {
    const ILLineArray& lines = GetCurrentLines().lines;
    if (position.line < 0 || position.line >= lines.size()) return false;
    // The place after the last character counts as a position of its own: "AB" has columns 0, 1
    // and 2 before the walk moves to the next line. At the end of the text the position is
    // unchanged and the result is false.
    if (position.column < lines.at(position.line).text.size()) {
        ++position.column;
        return true;
    }
    if (position.line + 1 >= lines.size()) return false;
    position = {position.line + 1, 0};
    return true;
}

bool CILData::PrevPosition(ILPosition& position) const {
    const ILLineArray& lines = GetCurrentLines().lines;
    if (position.line < 0 || position.line >= lines.size()) return false;
    if (position.column > 0) {
        // A column beyond the text is pulled back to its end: from column 9 of a four-character
        // line the step leads to 4, not 8.
        position.column =
            qMin<qint32>(position.column - 1, qint32(lines.at(position.line).text.size()));
        return true;
    }
    if (position.line == 0) return false;
    --position.line;
    position.column = qint32(lines.at(position.line).text.size());
    return true;
}

void CILData::OrderPositions(ILPosition& first, ILPosition& second) {
    if (second < first) std::swap(first, second);
}

// Moves a position to where its text stands after the range is deleted. For a deletion from {1, 2}
// to {3, 4}, {3, 6} becomes {1, 4} and {5, 0} becomes {3, 0}. Positions before the range, or
// strictly inside it, come back unchanged; IsInsideRange recognises the latter.
ILPosition CILData::AdjustPositionAfterDelete(ILPosition position, ILPosition start,
                                              ILPosition end) {
    OrderPositions(start, end);
    if (position.line < start.line ||
        (position.line == start.line && position.column <= start.column))
        return position;
    if (position.line == end.line && position.column >= end.column)
        return {start.line, start.column + (position.column - end.column)};
    if (position.line > end.line) return {position.line - (end.line - start.line), position.column};
    return position;
}

// Both ends are excluded, so for {1, 2} to {3, 4} the position {2, 0} is inside and {3, 4} is not.
// The ends are not sorted here, so start must come before end.
bool CILData::IsInsideRange(ILPosition position, ILPosition start, ILPosition end) {
    if (start == end) return false;
    if (start.line == end.line)
        return position.line == start.line && position.column > start.column &&
               position.column < end.column;
    if (position.line == start.line) return position.column > start.column;
    if (position.line == end.line) return position.column < end.column;
    return position.line > start.line && position.line < end.line;
}

// --- comments --------------------------------------------------------------------

qsizetype CILData::FindCommentLine(int i) const {
    const ILLineArray& lines = GetCurrentLines().lines;
    int seen = 0;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        // Counts the comments SplitLine has stored, not those in the text, so a line that has not
        // been split yet is passed over.
        if (lines.at(index).comment.isEmpty()) continue;
        if (seen++ == i) return index;
    }
    return -1;
}

int CILData::GetCommentLineIndex(int i) const {
    // A missing comment gives 0, the same as a comment on the first line; GetCommentText returns
    // an empty string for it instead.
    return int(qMax<qsizetype>(0, FindCommentLine(i)));
}

QString CILData::GetCommentText(int i) const {
    const qsizetype index = FindCommentLine(i);
    return index < 0 ? QString() : GetLine(index).comment;
}

void CILData::AppendToLine(qsizetype index, const QString& text) {
    if (index < 0 || index >= GetLineCount()) return;
    MakeLinePrivate(index).text.append(text);
}

// --- record ----------------------------------------------------------------------

void CILData::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        const ILLineArray& lines = GetCurrentLines().lines;
        ar.WriteU16(kRecordVersion);
        ar.WriteU32(quint32(lines.size()));
        ArchiveBuffer buffer;
        // Each line is its text followed by two 32-bit words holding 0 or 1 for the marks. The
        // reading loop below must keep this order. Operands and comments are not stored, as
        // SplitLine can derive them.
        lines.ForEach([&](const ILLine& line) {
            buffer.WriteString(line.text);
            buffer.WriteU32((line.flags & ILLine::kBookmark) ? 1 : 0);
            buffer.WriteU32((line.flags & ILLine::kSecondMark) ? 1 : 0);
            buffer.Flush(ar, ArchiveBuffer::kFlushBytes);
        });
        // Writes out what the loop has left in the buffer.
        buffer.Flush(ar);
        return;
    }
    if (ar.ReadU16() != kRecordVersion)
        throw ArchiveError(ArchiveError::Kind::BadRecord, ProgramTexts::kIlReadError.toString());
    // The least a line can take is 9 bytes: one for an empty text and four for each of the two
    // words.
    const quint32 count = ar.ReadCount(kMinLineBytes);
    std::vector<ILLineArray::LinePtr> lines;
    lines.reserve(count);
    ILLineArena arena;
    for (quint32 i = 0; i < count; ++i) {
        QString text = ar.ReadString();
        const bool bookmark = ar.ReadU32() != 0;
        const bool second = ar.ReadU32() != 0;
        lines.push_back(arena.Make(std::move(text), quint8((bookmark ? ILLine::kBookmark : 0) |
                                                           (second ? ILLine::kSecondMark : 0))));
    }
    // A record without lines still yields one empty line, the same state InitEmpty creates.
    if (lines.empty()) lines.push_back(std::make_shared<ILLine>());
    ILSnapshot snapshot;
    snapshot.lines.Assign(std::move(lines));
    // The old history is replaced after the whole record has been read, so an exception while
    // reading leaves the previous text and its undo steps in place.
    history_.clear();
    history_.push_back(std::move(snapshot));
    current_ = 0;
    // These flags described the text just replaced.
    powerFlowError_ = false;
    unknownInstruction_ = false;
    operandsFilled_ = false;
}
