/*
 * Keeps a program's local variables as a row of table snapshots, with an index marking the current
 * one. The editing calls push a copy and change that, so undo and redo only move the index, while
 * selection and monitor values are written into the current table directly. Sorting puts the
 * records into a fixed order of class and type, which the pin list, the download fields and the
 * tables rebuilt after an upload share. The monitor calls walk a visible window of rows, packing
 * indexes for a request and storing the reply in the same order. Saving writes the current table
 * alone, and loading starts a new history.
 */
#include "program/CVarList.h"

#include <QtEndian>
#include <cmath>

#include "common/Archive.h"
#include "common/TextHelpers.h"
#include "model/IdentifierCheck.h"
#include "output/OutputList.h"
#include "program/ProgramTexts.h"

namespace {

// Position of a record's group in the fixed order, -1 when it has none.
int GroupOf(const VarRecord& record) {
    // The array is indexed by class and gives its rank, so the table order is input, in-out,
    // output, internal. An in-out INT16 has rank 1 and type index 1, which makes group 1 * 3 + 1 =
    // 4.
    static constexpr int kClassOrder[4] = {0, 2, 1, 3};  // input, output, in-out, internal
    int typeIndex = -1;
    switch (record.type) {
        case DT_BOOL:
            typeIndex = 0;
            break;
        case DT_INT16:
            typeIndex = 1;
            break;
        case DT_INT32:
            typeIndex = 2;
            break;
        default:
            return -1;
    }
    // Guards the four-entry array above. A record that gets -1 belongs to no group, and Sort
    // leaves it out of the table.
    if (record.varClass > VC_INTERNAL) return -1;
    return kClassOrder[record.varClass] * 3 + typeIndex;
}

// INT8 is missing on purpose of the checks that use this: SetVarType ignores it, and ReadRecords
// drops a stored variable that has it.
bool IsTableType(quint8 type) {
    return type == DT_BOOL || type == DT_INT16 || type == DT_INT32;
}

// Smallest bytes a stored variable takes: the device record (version and ten
// words), two empty texts and three words.
constexpr qint64 kMinRecordBytes = 2 + 40 + 1 + 1 + 12;

QList<quint8> PinDeviceKinds(quint8 type) {
    switch (type) {
        case DT_BOOL:
            return {1, 2, 3, 4, 7, 8, 9};
        case DT_INT8:
            return {1, 2, 3, 4};
        case DT_INT16:
            return {1, 2, 3, 4, 5, 6, 8, 7, 10, 12, 11, 13};
        case DT_INT32:
            return {1, 2, 3, 4, 5, 6, 8, 9, 7, 10, 12, 11, 13};
        default:
            return {};
    }
}

// Callers may pass a null error pointer when they need only the result.
void SetError(QString* error, QStringView text) {
    if (error) *error = text.toString();
}

}  // namespace

// --- snapshots ---------------------------------------------------------------

void CVarList::Reset() {
    // Afterwards there is exactly one empty table and no history, the state the upload builders
    // rely on.
    snapshots_.clear();
    snapshots_.emplace_back();
    current_ = 0;
}

void CVarList::ClearAll() {
    // Leaves no snapshot at all. Reading then gives an empty table, and the next call that needs a
    // writable one goes through Reset.
    snapshots_.clear();
}

// Repairs a missing or out-of-range snapshot before returning it. The reference is good only until
// the next PushSnapshot, which resizes the container, so take it after the push.
QList<VarRecord>& CVarList::Current() {
    if (current_ < 0 || current_ >= int(snapshots_.size())) Reset();
    return snapshots_[current_];
}

const QList<VarRecord>& CVarList::GetCurrentVars() const {
    // The function returns a reference, so the empty case needs a list that outlives the call.
    static const QList<VarRecord> kEmpty;
    if (current_ < 0 || current_ >= int(snapshots_.size())) return kEmpty;
    return snapshots_[current_];
}

QList<VarRecord>& CVarList::CurrentVarsForUpdate() {
    return Current();
}

// Makes a copy of the current table the new current one. Call it after all checks and before the
// change, so that a refused edit leaves no undo step.
void CVarList::PushSnapshot() {
    Current();
    // Cuts off the snapshots that Redo could still reach. With 5 snapshots and index 2, 3 remain,
    // and the copy becomes the fourth at index 3.
    snapshots_.resize(current_ + 1);
    // Drops the oldest tables to make room for the copy, moving the index along so it stays on the
    // same table. This needs kMaxSnapshots to be at least 2, or the table about to be copied would
    // be erased too.
    while (int(snapshots_.size()) >= kMaxSnapshots) {
        snapshots_.erase(snapshots_.begin());
        --current_;
    }
    snapshots_.push_back(snapshots_[current_]);
    current_ = int(snapshots_.size()) - 1;
}

void CVarList::Undo() {
    // Only the index moves; the newer tables stay available to Redo until the next push.
    if (CanUndo()) --current_;
}

void CVarList::Redo() {
    if (CanRedo()) ++current_;
}

// --- editing -----------------------------------------------------------------

bool CVarList::AddVar(VarClass varClass, QString* error) {
    // Inputs, outputs and in-outs share one limit, and internal variables have their own.
    const bool io = varClass != VC_INTERNAL;
    if (io && CountIoVars() >= kMaxIoVars) {
        SetError(error, ProgramTexts::kIoVarLimit);
        return false;
    }
    if (!io && CountTempVars() >= kMaxTempVars) {
        SetError(error, ProgramTexts::kTempVarLimit);
        return false;
    }
    PushSnapshot();
    // Taken after the push, so the edit goes to the copy and the previous table stays intact for
    // Undo.
    QList<VarRecord>& vars = Current();
    for (VarRecord& record : vars)
        record.selected = false;
    VarRecord record;
    record.name = MakeUniqueName(
        (io ? ProgramTexts::kIoVarBaseName : ProgramTexts::kTempVarBaseName).toString());
    record.varClass = varClass;
    record.type = DT_BOOL;
    record.selected = true;
    vars.append(record);
    // Sorting may move the new record away from the end; its selected flag moves with it and is
    // what marks the new row.
    Sort();
    return true;
}

void CVarList::SetVarName(const QString& text, int row) {
    // A bad row or an unchanged text returns before the push, so it adds no undo step. The name is
    // not checked here; ValidateName does that separately.
    if (row < 0 || row >= GetCurrentVars().size() || GetCurrentVars()[row].name == text) return;
    PushSnapshot();
    Current()[row].name = text;
}

void CVarList::SetVarComment(const QString& text, int row) {
    if (row < 0 || row >= GetCurrentVars().size() || GetCurrentVars()[row].comment == text) return;
    PushSnapshot();
    Current()[row].comment = text;
}

void CVarList::SetVarType(quint8 type, int row) {
    if (!IsTableType(type)) return;
    if (row < 0 || row >= GetCurrentVars().size() || GetCurrentVars()[row].type == type) return;
    PushSnapshot();
    // The row keeps its place here, unlike after a class change, and moves to its new group at the
    // next Sort.
    Current()[row].type = type;
}

bool CVarList::SetVarClass(VarClass varClass, int row, QString* error) {
    if (row < 0 || row >= GetCurrentVars().size() || varClass > VC_INTERNAL) return false;
    const quint8 old = GetCurrentVars()[row].varClass;
    if (old == varClass) return true;
    // A limit matters only when the variable crosses between internal and I/O. A change from input
    // to output leaves both counts as they were, so neither test applies.
    if (varClass == VC_INTERNAL && CountTempVars() >= kMaxTempVars) {
        SetError(error, ProgramTexts::kTempVarLimit);
        return false;
    }
    if (old == VC_INTERNAL && CountIoVars() >= kMaxIoVars) {
        SetError(error, ProgramTexts::kIoVarLimit);
        return false;
    }
    PushSnapshot();
    Current()[row].varClass = varClass;
    // The row may move, so the caller's row number need not point to this variable afterwards.
    Sort();
    return true;
}

void CVarList::DeleteRows(const QList<int>& rows) {
    PushSnapshot();
    QList<VarRecord>& vars = Current();
    int removed = 0;
    int lastRemoved = -1;
    // Works from the back, so rows must be in ascending order without duplicates. For rows 1 and
    // 3, removing 3 first leaves row 1 where it was; the other way round, the old row 3 would have
    // become 2.
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        const int row = rows[i];
        if (row < 0 || row >= vars.size()) continue;
        vars.removeAt(row);
        lastRemoved = row;
        ++removed;
    }
    for (VarRecord& record : vars)
        record.selected = false;
    // After a single deletion the selection goes to the row that moved into the gap, or to the new
    // last row: deleting row 3 of 4 rows (0 to 3) selects row 2.
    if (removed == 1 && !vars.isEmpty())
        vars[qMin<qsizetype>(lastRemoved, vars.size() - 1)].selected = true;
}

void CVarList::MoveDown(int row) {
    if (row < 0 || row + 1 >= GetCurrentVars().size()) return;
    PushSnapshot();
    // The swap does not look at groups. A move within a group survives later sorts, but one across
    // a group border is undone by the next Sort.
    Current().swapItemsAt(row, row + 1);
}

void CVarList::MoveUp(int row) {
    if (row <= 0 || row >= GetCurrentVars().size()) return;
    PushSnapshot();
    Current().swapItemsAt(row, row - 1);
}

// Changes the current table in place, so a selection change is not an undo step.
void CVarList::SelectAll(bool on) {
    for (VarRecord& record : Current())
        record.selected = on;
}

// Adds as many records as the limits allow and returns false if some were left out. With one I/O
// place free, pasting two inputs and an internal variable adds the first input and, if a temp
// place is free, the internal one.
bool CVarList::MergePasted(const QList<VarRecord>& records, QString* error) {
    // Done before the push, so the table that Undo returns to has no selection either.
    SelectAll(false);
    PushSnapshot();
    bool all = true;
    for (VarRecord record : records) {
        if (record.IsIo() && CountIoVars() >= kMaxIoVars) {
            SetError(error, ProgramTexts::kIoVarLimit);
            all = false;
            continue;
        }
        if (!record.IsIo() && CountTempVars() >= kMaxTempVars) {
            SetError(error, ProgramTexts::kTempVarLimit);
            all = false;
            continue;
        }
        // Earlier records of the same paste are already in the table, so duplicates within the
        // clipboard are renamed as well. A second "Speed" becomes "Speed1" if that name is free.
        if (FindName(record.name) >= 0) record.name = MakeUniqueName(record.name);
        record.selected = true;
        Current().append(record);
    }
    Sort();
    return all;
}

// Collects the records group by group, 4 classes times 3 types, keeping the existing order within
// a group. It works on the current table without a push, so edits call it after their own push.
void CVarList::Sort() {
    QList<VarRecord>& vars = Current();
    QList<VarRecord> sorted;
    sorted.reserve(vars.size());
    for (int group = 0; group < 12; ++group)
        for (const VarRecord& record : vars)
            if (GroupOf(record) == group) sorted.append(record);
    vars = std::move(sorted);
}

// --- names -------------------------------------------------------------------

int CVarList::FindName(const QString& name) const {
    const QList<VarRecord>& vars = GetCurrentVars();
    // Names that differ only in case count as the same, and the first matching row is returned.
    for (qsizetype i = 0; i < vars.size(); ++i)
        if (vars[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString CVarList::MakeUniqueName(const QString& base) const {
    // Takes the lowest free number, so gaps are filled: with base "A" and the names A1 and A3 in
    // use, the result is A2.
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (FindName(name) < 0) return name;
    }
}

bool CVarList::ValidateName(const QString& name, int row, const ModelLibraries& libs,
                            QString* error) const {
    if (!IsValidIdentifier(name, libs)) {
        SetError(error, ProgramTexts::kInvalidVarName);
        return false;
    }
    const QList<VarRecord>& vars = GetCurrentVars();
    for (qsizetype i = 0; i < vars.size(); ++i) {
        // The variable's own row is skipped, so a rename that changes only upper and lower case
        // passes. A row of -1 compares against the whole table.
        if (i != row && vars[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            SetError(error, ProgramTexts::kVarExists);
            return false;
        }
    }
    return true;
}

// --- counts and slots --------------------------------------------------------

int CVarList::CountIoVars() const {
    int n = 0;
    for (const VarRecord& record : GetCurrentVars())
        n += record.IsIo() ? 1 : 0;
    return n;
}

int CVarList::CountTempVars() const {
    return int(GetCurrentVars().size()) - CountIoVars();
}

int CVarList::CountTempVarsOfType(quint8 type) const {
    int n = 0;
    for (const VarRecord& record : GetCurrentVars())
        n += (!record.IsIo() && record.type == type) ? 1 : 0;
    return n;
}

int CVarList::CountVarsOfClass(VarClass varClass) const {
    int n = 0;
    for (const VarRecord& record : GetCurrentVars())
        n += record.varClass == varClass ? 1 : 0;
    return n;
}

// Gives a temp's place among all temps, counting BOOLs first, then INT16s, then INT32s, whatever
// the row order. Internal rows BOOL, INT16, BOOL get the slots 0, 2 and 1. I/O variables and other
// types give -1.
int CVarList::GetTempSlot(int row) const {
    const QList<VarRecord>& vars = GetCurrentVars();
    if (row < 0 || row >= vars.size()) return -1;
    const VarRecord& record = vars[row];
    if (record.IsIo() || !IsTableType(record.type)) return -1;
    int slot = 0;
    for (const quint8 type : {quint8(DT_BOOL), quint8(DT_INT16), quint8(DT_INT32)}) {
        for (qsizetype i = 0; i < vars.size(); ++i) {
            if (vars[i].IsIo() || vars[i].type != type) continue;
            if (i == row) return slot;
            ++slot;
        }
    }
    return -1;
}

// --- visible window and monitoring ------------------------------------------

int CVarList::GetVisibleCount() const {
    // Negative bounds mean that no window is set. The last row is included, so 2 to 5 gives 4
    // rows.
    if (firstVisible_ < 0 || lastVisible_ < 0 || firstVisible_ > lastVisible_) return 0;
    return lastVisible_ - firstVisible_ + 1;
}

// The cursor counts from the first visible row, not from the top of the table. With the window
// starting at row 2, cursor 1 means row 3.
int CVarList::PackVisible(quint8* buffer, int& cursor, int maximum, bool io) const {
    const QList<VarRecord>& vars = GetCurrentVars();
    int count = 0;
    if (GetVisibleCount() == 0 || cursor < 0) return 0;
    int row = firstVisible_ + cursor;
    // The window can reach past the end of a table that has shrunk, so the table size is checked
    // as well.
    for (; row <= lastVisible_ && row < vars.size() && count < maximum; ++row) {
        if (vars[row].IsIo() != io) continue;
        // An I/O variable is addressed by its row, which works as an index because sorting puts
        // all I/O variables ahead of the internal ones. A temp needs its slot.
        const int value = io ? row : GetTempSlot(row);
        buffer[count++] = quint8(value);
    }
    // Points just past the last row examined, including skipped rows of the other kind, so the
    // next call neither repeats nor misses one.
    cursor = row - firstVisible_;
    return count;
}

int CVarList::PackVisibleTemps(quint8* buffer, int& cursor, int maximum) const {
    return PackVisible(buffer, cursor, maximum, false);
}

int CVarList::PackVisibleIo(quint8* buffer, int& cursor, int maximum) const {
    return PackVisible(buffer, cursor, maximum, true);
}

// Uses the same row filter as PackVisible, so the n-th value goes to the n-th variable that was
// requested. The data must hold 4 bytes for each of count values. The returned rows are table
// rows, one per value taken.
QList<int> CVarList::StoreValues(const quint8* data, int& cursor, int count, bool io) {
    QList<int> shown;
    QList<VarRecord>& vars = Current();
    if (GetVisibleCount() == 0 || cursor < 0) return shown;
    int row = firstVisible_ + cursor;
    int taken = 0;
    for (; row <= lastVisible_ && row < vars.size() && taken < count; ++row) {
        if (vars[row].IsIo() != io) continue;
        // Written into the current table without a push, so monitoring does not fill the undo
        // history.
        vars[row].value = qFromLittleEndian<quint32>(data + 4 * taken);
        ++taken;
        shown.append(row);
    }
    cursor = row - firstVisible_;
    return shown;
}

QList<int> CVarList::StoreTempValues(const quint8* data, int& cursor, int count) {
    return StoreValues(data, cursor, count, false);
}

QList<int> CVarList::StoreIoValues(const quint8* data, int& cursor, int count) {
    return StoreValues(data, cursor, count, true);
}

// --- function blocks and upload ---------------------------------------------

QList<OperandSpec> CVarList::BuildPinList() const {
    QList<OperandSpec> pins;
    int inputs = 0;
    int outputs = 0;
    int inOuts = 0;
    // Pins follow the table order, but each direction has its own numbering: two inputs and one
    // output become In1, In2 and Out1.
    for (const VarRecord& record : GetCurrentVars()) {
        if (!record.IsIo()) continue;
        OperandSpec spec;
        switch (record.varClass) {
            case VC_INPUT:
                spec.name = QStringLiteral("In%1").arg(++inputs);
                break;
            case VC_OUTPUT:
                spec.name = QStringLiteral("Out%1").arg(++outputs);
                break;
            default:
                spec.name = QStringLiteral("InOut%1").arg(++inOuts);
                break;
        }
        spec.deviceKinds = PinDeviceKinds(record.type);
        // Packs direction, data type and permissions into one word. Only an input may take a
        // constant, since the other two directions need a place to write to.
        spec.flags = quint16(record.varClass & OperandSpec::DirectionMask) |
                     quint16((record.type & 0x0F) << OperandSpec::DataTypeShift) |
                     (record.varClass == VC_INPUT ? OperandSpec::ConstantAllowed : 0) |
                     OperandSpec::IndexAllowed | OperandSpec::FbInOutVarAllowed |
                     OperandSpec::LocalVarAllowed;
        pins.append(spec);
    }
    return pins;
}

void CVarList::AppendBuilt(int count, VarClass varClass, quint8 type, const QString& base, int& n) {
    // Writes to the last snapshot, so Reset has to run first; on an empty container this access
    // would be undefined. The counter n is the caller's, so names run on from one call to the
    // next.
    QList<VarRecord>& vars = snapshots_.back();
    for (int i = 0; i < count; ++i) {
        VarRecord record;
        record.name = base + QString::number(n++);
        record.varClass = varClass;
        record.type = type;
        vars.append(record);
    }
}

void CVarList::BuildTempsForUpload(int boolCount, int int16Count, int int32Count) {
    Reset();
    int n = 1;
    const QString base = ProgramTexts::kTempVarBaseName.toString();
    // The order BOOL, INT16, INT32 matches the slot numbering of GetTempSlot. Counts of 2, 1 and 0
    // give two BOOLs numbered 1 and 2 and an INT16 numbered 3.
    AppendBuilt(boolCount, VC_INTERNAL, DT_BOOL, base, n);
    AppendBuilt(int16Count, VC_INTERNAL, DT_INT16, base, n);
    AppendBuilt(int32Count, VC_INTERNAL, DT_INT32, base, n);
}

void CVarList::BuildFbVarsForUpload(int inputCount, int inOutCount, int outputCount,
                                    quint32 typeMask, int boolCount, int int16Count,
                                    int int32Count) {
    Reset();
    const QString ioBase = ProgramTexts::kIoVarBaseName.toString();
    int n = 1;
    // Runs on through all three I/O classes, because the type mask numbers the variables across
    // classes.
    int field = 0;
    const auto appendIo = [&](int count, VarClass varClass) {
        for (int i = 0; i < count; ++i, ++field) {
            // Each variable has two bits, lowest first. A mask of 9 (binary 1001) makes the first
            // variable BOOL (1) and the second INT16 (2). The test against 16 keeps the shift
            // below the width of the 32-bit mask.
            const quint32 code = field < 16 ? (typeMask >> (2 * field)) & 3 : 0;
            // A field of 0 is never written by the download; take it as BOOL.
            const quint8 type = code == 2 ? DT_INT16 : code == 3 ? DT_INT32 : DT_BOOL;
            AppendBuilt(1, varClass, type, ioBase, n);
        }
    };
    // The order input, in-out, output is the one Sort produces and the download follows when it
    // writes the mask, so the bit pairs meet the right variables.
    appendIo(inputCount, VC_INPUT);
    appendIo(inOutCount, VC_INOUT);
    appendIo(outputCount, VC_OUTPUT);
    // Temps have their own base name and start again at 1.
    int t = 1;
    const QString tempBase = ProgramTexts::kTempVarBaseName.toString();
    AppendBuilt(boolCount, VC_INTERNAL, DT_BOOL, tempBase, t);
    AppendBuilt(int16Count, VC_INTERNAL, DT_INT16, tempBase, t);
    AppendBuilt(int32Count, VC_INTERNAL, DT_INT32, tempBase, t);
}

// --- find and print ----------------------------------------------------------

int CVarList::FindInTable(const QString& text, bool matchCase, bool wholeWord,
                          const QString& programShortName, quint16 programId, bool visible,
                          OutputList& out) const {
    const QList<VarRecord>& vars = GetCurrentVars();
    int hits = 0;
    for (qsizetype r = 0; r < vars.size(); ++r) {
        // Name and comment are searched separately, so a variable that matches in both gives two
        // lines and counts as two hits.
        for (const QString* field : {&vars[r].name, &vars[r].comment}) {
            if (!FindWord(*field, text, matchCase, wholeWord)) continue;
            OutputLine line;
            line.text = ProgramTexts::kVarFindHit.arg(
                programShortName.leftJustified(6), QString::number(r + 1).leftJustified(5), *field);
            MsgLocator locator;
            locator.kind = MsgLocator::kFindHit;
            locator.program = programId;
            locator.part = 0;
            // The locator holds the row counted from 0, while the text shows it counted from 1.
            locator.index = quint16(r);
            line.locator = locator;
            line.image = kImageFindHit;
            line.contentVisible = visible ? 1 : 0;
            out.Add(line);
            ++hits;
        }
    }
    return hits;
}

int CVarList::GetTableHeight(double zoom) const {
    // Rounds the total and not each row, so the error does not grow with the table: 10 rows at
    // zoom 1.1 give 176, while rounded rows of 18 would give 180.
    return int(std::lround(double(GetCurrentVars().size()) * zoom * 16.0));
}

QStringView CVarList::ClassText(quint8 varClass) {
    switch (varClass) {
        case VC_INPUT:
            return ProgramTexts::kClassInput;
        case VC_OUTPUT:
            return ProgramTexts::kClassOutput;
        case VC_INOUT:
            return ProgramTexts::kClassInOut;
        // Any other value also reads as internal, so Describe tests the class code itself before
        // it looks at the type.
        default:
            return ProgramTexts::kClassInternal;
    }
}

QStringView CVarList::TypeText(quint8 type) {
    switch (type) {
        case DT_BOOL:
            return ProgramTexts::kTypeBool;
        case DT_INT8:
            return ProgramTexts::kTypeInt8;
        case DT_INT16:
            return ProgramTexts::kTypeInt16;
        case DT_INT32:
            return ProgramTexts::kTypeInt32;
        default:
            // The empty text tells Describe that the type has no name and must be shown as a
            // number.
            return {};
    }
}

// --- record ------------------------------------------------------------------

void CVarList::WriteRecords(Archive& ar, const QList<VarRecord>& records) {
    ar.WriteU16(kRecordVersion);
    ar.WriteU32(quint32(records.size()));
    // Fields are written in exactly the order ReadRecords takes them, so both must change
    // together. The monitored value is not saved.
    for (VarRecord record : records) {
        record.address.Serialize(ar);
        ar.WriteString(record.name);
        ar.WriteString(record.comment);
        ar.WriteU32(record.varClass);
        ar.WriteU32(record.type);
        ar.WriteU32(record.selected ? 1 : 0);
    }
}

QList<VarRecord> CVarList::ReadRecords(Archive& ar, QList<DroppedVar>* dropped) {
    // Another version throws before any record is read, as the layout of the rest would be
    // unknown.
    if (ar.ReadU16() != kRecordVersion)
        throw ArchiveError(ArchiveError::Kind::BadRecord,
                           ProgramTexts::kVarListReadError.toString());
    const quint32 count = ar.ReadCount(kMinRecordBytes);
    QList<VarRecord> records;
    for (quint32 i = 0; i < count; ++i) {
        VarRecord record;
        record.address.Serialize(ar);
        record.name = ar.ReadString();
        record.comment = ar.ReadString();
        // Class and type are tested at full width before being narrowed. A stored type of 257
        // would otherwise turn into 1 in a quint8.
        const quint32 varClass = ar.ReadU32();
        const quint32 type = ar.ReadU32();
        // Read before the record is judged, so that a dropped variable still leaves the archive at
        // the start of the next one.
        record.selected = ar.ReadU32() != 0;
        // A variable of a class or type the table does not hold has no row:
        // it is left out, and the rest of the table is read on.
        if (varClass > VC_INTERNAL || type > 0xFF || !IsTableType(quint8(type))) {
            // The list is optional; without it the variable is left out silently.
            if (dropped) dropped->append({record.name, varClass, type});
            continue;
        }
        record.varClass = quint8(varClass);
        record.type = quint8(type);
        records.append(record);
    }
    return records;
}

QString CVarList::DroppedVar::Describe(const QString& owner) const {
    QString what;
    // A bad class is reported first, even if the type is bad too. A type with a name that the
    // table does not hold, such as INT8, is shown by name, and others by their code.
    if (varClass > VC_INTERNAL)
        what = ProgramTexts::kUnknownClassCode.toString().arg(varClass);
    else if (type <= 0xFF && !TypeText(quint8(type)).isEmpty())
        what = TypeText(quint8(type)).toString();
    else
        what = ProgramTexts::kUnknownTypeCode.toString().arg(type);
    return ProgramTexts::kDroppedVariable.arg(owner, name, what);
}

void CVarList::Serialize(Archive& ar, QList<DroppedVar>* dropped) {
    if (ar.IsStoring()) {
        // Only the current table is stored; the undo history is not.
        WriteRecords(ar, GetCurrentVars());
        return;
    }
    // Read into a local list first, so an ArchiveError leaves the present table and its history
    // untouched.
    QList<VarRecord> records = ReadRecords(ar, dropped);
    snapshots_.clear();
    snapshots_.push_back(std::move(records));
    current_ = 0;
    // Brings a stored table with another row order into group order. It works on the current
    // table, so the index has to be set before it.
    Sort();
}
