#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "model/OperandSpec.h"
#include "program/VarRecord.h"

struct ModelLibraries;

class Archive;
class OutputList;

// The local-variable table of one program with an undo history of whole
// snapshots. The records always stand in twelve groups: input, in-out,
// output and internal variables, each as BOOL, INT16 and INT32 in turn.
// An input/output variable is addressed by its row; an internal one by its
// storage slot, which is its row less the number of input/output variables.
class CVarList {
public:
    static constexpr quint16 kRecordVersion = 0x20;
    static constexpr int kMaxSnapshots = 30;
    static constexpr int kMaxIoVars = 8;
    // Internal variables of one table; the download carries each type's
    // count and every monitored slot as one byte.
    static constexpr int kMaxTempVars = 255;

    CVarList() = default;
    CVarList(const CVarList&) = default;
    // Copies the current snapshot index and the whole history; the visible
    // window belongs to this table's pane and stays.
    CVarList& operator=(const CVarList& other) {
        current_ = other.current_;
        snapshots_ = other.snapshots_;
        return *this;
    }
    virtual ~CVarList() = default;

    // --- snapshots ---
    // One empty snapshot, index 0.
    void Reset();
    // No snapshot at all (index -1).
    void ClearAll();
    // Drops the redo states, keeps at most 30 states, and makes a copy of the
    // current table the new current one. Every edit calls it first.
    void PushSnapshot();
    void Undo();
    void Redo();
    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ >= 0 && current_ < int(snapshots_.size()) - 1; }
    int GetCurrentIndex() const { return current_; }
    int GetSnapshotCount() const { return int(snapshots_.size()); }
    // The current table; empty while there is no snapshot.
    const QList<VarRecord>& GetCurrentVars() const;
    // The current table for changes that take no undo step (the download and
    // upload of variable texts, monitored values).
    QList<VarRecord>& CurrentVarsForUpdate();

    // --- editing (each takes one undo step; a refusal changes nothing) ---
    [[nodiscard]] bool AddVar(VarClass varClass, QString* error);
    void SetVarName(const QString& text, int row);
    void SetVarComment(const QString& text, int row);
    // Only BOOL, INT16 and INT32 are taken; the table is not re-sorted.
    void SetVarType(quint8 type, int row);
    [[nodiscard]] bool SetVarClass(VarClass varClass, int row, QString* error);
    // `rows` in ascending order.
    void DeleteRows(const QList<int>& rows);
    void MoveDown(int row);
    void MoveUp(int row);
    // No undo step.
    void SelectAll(bool on);
    // True when every record was taken; otherwise `error` holds the last refusal.
    [[nodiscard]] bool MergePasted(const QList<VarRecord>& records, QString* error);
    // Regroups the current table in the fixed order; records of any other
    // class or type are dropped.
    void Sort();

    // --- names ---
    int FindName(const QString& name) const;
    QString MakeUniqueName(const QString& base) const;
    // The in-place rename check against the model's keywords and devices;
    // `row` -1 for a new name.
    [[nodiscard]] bool ValidateName(const QString& name, int row, const ModelLibraries& libs,
                                    QString* error) const;

    // --- counts and slots ---
    int CountIoVars() const;
    int CountTempVars() const;
    int CountTempVarsOfType(quint8 type) const;
    int CountVarsOfClass(VarClass varClass) const;
    // The storage slot of an internal BOOL, INT16 or INT32 variable, else -1.
    int GetTempSlot(int row) const;

    // --- visible window and monitoring ---
    void SetVisibleRows(int first, int last) {
        firstVisible_ = first;
        lastVisible_ = last;
    }
    int GetFirstVisible() const { return firstVisible_; }
    int GetLastVisible() const { return lastVisible_; }
    int GetVisibleCount() const;
    // Packs one byte per visible internal (io: input/output) variable from
    // row first + cursor on, at most `maximum`; `cursor` ends as the rows
    // consumed relative to the first visible row. Returns the count.
    int PackVisibleTemps(quint8* buffer, int& cursor, int maximum) const;
    int PackVisibleIo(quint8* buffer, int& cursor, int maximum) const;
    // Takes `count` little-endian u32 values from `data` (at least 4 * count
    // bytes) for the same rows as the packers and returns the rows whose
    // value changed, for the pane to show.
    QList<int> StoreTempValues(const quint8* data, int& cursor, int count);
    QList<int> StoreIoValues(const quint8* data, int& cursor, int count);

    // --- function blocks and upload ---
    // One operand per input/output variable, in table order.
    QList<OperandSpec> BuildPinList() const;
    void BuildTempsForUpload(int boolCount, int int16Count, int int32Count);
    void BuildFbVarsForUpload(int inputCount, int inOutCount, int outputCount, quint32 typeMask,
                              int boolCount, int int16Count, int int32Count);

    // --- find and print ---
    // Adds one find hit per matching name and comment; returns the hits.
    int FindInTable(const QString& text, bool matchCase, bool wholeWord,
                    const QString& programShortName, quint16 programId, bool visible,
                    OutputList& out) const;
    int GetTableHeight(double zoom) const;

    static QStringView ClassText(quint8 varClass);
    static QStringView TypeText(quint8 type);

    // --- record ---
    // A variable that a record held but the table has no place for: a class
    // or a type (INT8, for one) outside the table's twelve groups.
    struct DroppedVar {
        QString name;
        quint32 varClass = 0;
        quint32 type = 0;
        // The output line that names it in the table of `owner` (a program's
        // title).
        QString Describe(const QString& owner) const;
    };
    // Stores the current table, or loads one snapshot (index 0) in place of
    // the whole history. Loading throws ArchiveError and leaves the table
    // unchanged on a damaged record or an unknown version; a variable whose
    // class or type has no place in the table is left out and, when
    // `dropped` is given, appended to it.
    void Serialize(Archive& ar, QList<DroppedVar>* dropped = nullptr);
    static void WriteRecords(Archive& ar, const QList<VarRecord>& records);
    static QList<VarRecord> ReadRecords(Archive& ar, QList<DroppedVar>* dropped = nullptr);

private:
    QList<VarRecord>& Current();
    int PackVisible(quint8* buffer, int& cursor, int maximum, bool io) const;
    QList<int> StoreValues(const quint8* data, int& cursor, int count, bool io);
    void AppendBuilt(int count, VarClass varClass, quint8 type, const QString& base, int& n);

    int current_ = -1;
    std::vector<QList<VarRecord>> snapshots_;
    int firstVisible_ = -1;
    int lastVisible_ = -1;
};
