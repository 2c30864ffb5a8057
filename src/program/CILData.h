#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <deque>
#include <functional>

#include "program/ILSnapshot.h"

class Archive;
class CProgram;
class OutputList;

// The model of one instruction-list program: its lines, an undo history of
// whole snapshots that share unchanged lines, the text primitives of the
// editor and the body's record. Edits change only the current snapshot; a
// line still held by another snapshot is copied before it changes, so no
// edit ever reaches an earlier state.
class CILData {
public:
    static constexpr quint16 kRecordVersion = 0x20;
    // Earlier states kept besides the current one.
    static constexpr int kMaxUndoSteps = 1024;
    static constexpr int kMaxLines = 65535;

    CILData() = default;
    virtual ~CILData() = default;
    // Not copied: two bodies sharing line objects would share their
    // bookmarks and check results.
    CILData(const CILData&) = delete;
    CILData& operator=(const CILData&) = delete;
    CILData(CILData&&) noexcept = default;
    CILData& operator=(CILData&&) noexcept = default;

    // Called whenever the history is pushed or moved: the project's modified flag.
    void SetModifiedNotifier(std::function<void()> notifier) { modified_ = std::move(notifier); }
    const std::function<void()>& GetModifiedNotifier() const { return modified_; }

    // --- history ---
    // One snapshot with one empty line, caret and anchor at (0, 0).
    void InitEmpty();
    // No snapshot at all.
    void FreeAll();
    void PushSnapshot();
    void Undo();
    void Redo();
    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < qsizetype(history_.size()); }
    qsizetype GetCurrentIndex() const { return current_; }
    qsizetype GetSnapshotCount() const { return qsizetype(history_.size()); }
    bool HasSnapshot() const { return !history_.empty(); }
    // The snapshot at `index` of the history (0 the oldest).
    const ILSnapshot& GetSnapshot(qsizetype index) const { return history_[size_t(index)]; }

    // --- current snapshot ---
    // An empty snapshot while there is none.
    const ILSnapshot& GetCurrentLines() const;
    qsizetype GetLineCount() const { return GetCurrentLines().lines.size(); }
    const ILLine& GetLine(qsizetype index) const { return GetCurrentLines().lines.at(index); }
    ILPosition GetCaret() const { return GetCurrentLines().caret; }
    ILPosition GetAnchor() const { return GetCurrentLines().anchor; }
    void SetCaret(ILPosition position) { Current().caret = Clamp(position); }
    void SetAnchor(ILPosition position) { Current().anchor = Clamp(position); }
    bool HasSelection() const { return GetAnchor() != GetCaret(); }

    // Copy on write of one line of the current snapshot.
    ILLine& MakeLinePrivate(qsizetype index);
    bool IsLinePrivate(qsizetype index) const;
    // Sets or clears a bookmark; the mark belongs to the line object that
    // every state holding it shares.
    void SetBookmark(qsizetype index, bool on);

    // --- text primitives ---
    // One character at the caret; a line feed or carriage return splits the line.
    void InsertChar(QChar c);
    // A new line with `text` at `index` (0 to the line count).
    void InsertLine(qsizetype index, const QString& text);
    void InsertTextAtCaret(const QStringList& strings);
    [[nodiscard]] bool DeleteSelection();
    QStringList GetSelectedText() const;
    // Cleans strings before they are inserted: trimmed, each run of blanks
    // between tokens made one TAB.
    static void NormalizeLines(QStringList& strings);

    // Line `index` of the current snapshot as the checker writes its results:
    // shared with the other snapshots that hold it, like its bookmark.
    ILLine& LineForCheck(qsizetype index) { return Current().lines.Shared(index); }

    // Prepares line `index` for the checker: checked text, comment and
    // operand tokens; returns the mnemonic as written.
    QString SplitLine(qsizetype index);

    // --- positions ---
    [[nodiscard]] bool NextPosition(ILPosition& position) const;
    [[nodiscard]] bool PrevPosition(ILPosition& position) const;
    static void OrderPositions(ILPosition& first, ILPosition& second);
    static ILPosition AdjustPositionAfterDelete(ILPosition position, ILPosition start,
                                                ILPosition end);
    static bool IsInsideRange(ILPosition position, ILPosition start, ILPosition end);

    // --- comments for the download ---
    int GetCommentCount() const { return 0; }
    int GetCommentSize() const { return 0; }
    // The comment of the i-th line that has one (from the last check); empty
    // when there is no such line.
    QString GetCommentText(int i) const;
    // That line's index; 0 when there is no such line.
    int GetCommentLineIndex(int i) const;
    void AppendToLine(qsizetype index, const QString& text);

    // --- find in programs ---
    // One find hit per line of the current snapshot that holds `text`;
    // returns the hits.
    int FindInProgram(const QString& text, bool matchCase, bool wholeWord, bool contentVisible,
                      const CProgram& program, OutputList& out) const;

    // --- check results ---
    bool HasPowerFlowError() const { return powerFlowError_; }
    void SetPowerFlowError(bool on) { powerFlowError_ = on; }
    bool HasUnknownInstruction() const { return unknownInstruction_; }
    void SetUnknownInstruction(bool on) { unknownInstruction_ = on; }

    // --- record ---
    // Stores the current lines, or loads them as the only snapshot. Loading
    // throws ArchiveError and leaves the body unchanged on an unknown version
    // or a damaged record. A record of no lines loads as one empty line.
    void Serialize(Archive& ar);

private:
    ILSnapshot& Current();
    qsizetype FindCommentLine(int i) const;
    ILPosition Clamp(ILPosition position) const;
    void MarkModified() {
        if (modified_) modified_();
    }

    std::deque<ILSnapshot> history_;
    qsizetype current_ = 0;
    bool powerFlowError_ = false;
    bool unknownInstruction_ = false;
    // Set when a split filled operands; the next push empties them.
    bool operandsFilled_ = false;
    std::function<void()> modified_;
};
