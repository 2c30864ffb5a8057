// A program's online monitor rows: the visible variable rows, then the
// body's monitor list.

#include <algorithm>

#include "program/CProgram.h"

namespace {

bool HasBody(qint32 language) {
    return language == PL_LADDER || language == PL_IL;
}

// Only these two classes exist in both the variable table and the body list, so only they make the
// monitor calls go through the variable rows.
bool IsLocalClass(CProgram::MonitorClass what) {
    return what == CProgram::MonitorClass::Temps || what == CProgram::MonitorClass::Io;
}

}  // namespace

// The rows form one numbering: visible variables first, body items after them. With 5 visible
// variables, row 7 is body item 2. The cursors and write requests below use the same numbering.
int CProgram::GetMonitorRowCount() const {
    return vars_.GetVisibleCount() + (HasBody(language) ? monitor_.ItemCount() : 0);
}

int CProgram::GetMonitorRowBase(int part) const {
    return part == 1 ? vars_.GetVisibleCount() : 0;
}

// Fills the buffer with the next items of one class and moves the cursor to where the following
// call should resume. Locals may start in the variable rows and run on into the body list within
// one request; the other classes skip the variable rows.
int CProgram::CollectMonitorRequest(MonitorClass what, std::span<quint8> buffer, int& cursor,
                                    int maximum) const {
    const int varRows = vars_.GetVisibleCount();
    cursor = std::max(cursor, 0);
    int count = 0;
    const bool io = what == MonitorClass::Io;
    if (cursor < varRows && IsLocalClass(what)) {
        int row = cursor;
        // The buffer should hold at least maximum bytes, because a count below maximum is read as
        // the variable rows being used up.
        const int room = std::min<int>(maximum, int(buffer.size()));
        count = io ? vars_.PackVisibleIo(buffer.data(), row, room)
                   : vars_.PackVisibleTemps(buffer.data(), row, room);
        if (count >= maximum) {
            cursor = row;
            return count;
        }
    }
    cursor = std::max(cursor, varRows);
    if (!HasBody(language)) return count;
    int item = cursor - varRows;
    int added = 0;
    switch (what) {
        case MonitorClass::Bits:
            added = monitor_.PackBits(buffer, item, maximum);
            break;
        case MonitorClass::Bytes:
            added = monitor_.PackBytes(buffer, item, maximum);
            break;
        case MonitorClass::Words:
            added = monitor_.PackWords(buffer, item, maximum);
            break;
        case MonitorClass::Temps:
        case MonitorClass::Io:
            // Body locals follow the bytes already packed and get only the remaining room: after 3
            // variables with a maximum of 8, they start at byte 3 and may add 5.
            added = monitor_.PackLocals(buffer.subspan(size_t(count)), item, maximum - count, io);
            break;
    }
    cursor = varRows + item;
    return count + added;
}

// Mirrors CollectMonitorRequest, so it needs the same class and starting cursor as the request,
// and an unchanged visible window; otherwise values land on the wrong rows.
int CProgram::StoreMonitorReply(MonitorClass what, std::span<const quint8> reply, int firstBit,
                                int& cursor, int count) {
    const int varRows = vars_.GetVisibleCount();
    cursor = std::max(cursor, 0);
    int used = 0;
    const bool io = what == MonitorClass::Io;
    if (cursor < varRows && IsLocalClass(what)) {
        int row = cursor;
        // Each local value takes 4 bytes, so an incomplete value at the end of the reply is
        // ignored.
        const int values = std::min<int>(count, int(reply.size() / 4));
        const QList<int> changed = io ? vars_.StoreIoValues(reply.data(), row, values)
                                      : vars_.StoreTempValues(reply.data(), row, values);
        used = int(changed.size());
        // The hook may be unset, and it is called only when at least one variable row received a
        // value.
        if (!changed.isEmpty() && monitor_.Hooks().varValuesStored)
            monitor_.Hooks().varValuesStored(changed);
        if (used >= count) {
            cursor = row;
            return used;
        }
    }
    cursor = std::max(cursor, varRows);
    if (!HasBody(language)) return used;
    int item = cursor - varRows;
    int added = 0;
    switch (what) {
        case MonitorClass::Bits:
            added = monitor_.StoreBits(reply, firstBit, item, count);
            break;
        case MonitorClass::Bytes:
            added = monitor_.StoreBytes(reply, item, count);
            break;
        case MonitorClass::Words:
            added = monitor_.StoreWords(reply, item, count);
            break;
        case MonitorClass::Temps:
        case MonitorClass::Io:
            // The variable rows have used 4 bytes per value, so after 3 of them the body's part
            // starts at byte 12.
            added = monitor_.StoreLocals(reply.subspan(size_t(4 * used)), item, count - used, io);
            break;
    }
    cursor = varRows + item;
    return used + added;
}

// Only body items can be written this way. For a variable row the item is negative, and the call
// returns 0 with length 0.
quint16 CProgram::BuildBitWriteRequest(std::span<quint8> buffer, int& length, int row) const {
    length = 0;
    const int item = row - vars_.GetVisibleCount();
    if (item < 0 || !HasBody(language)) return 0;
    return monitor_.BuildBitWrite(buffer, length, item);
}

quint16 CProgram::BuildWordWriteRequest(std::span<quint8> buffer, int& length, int row) const {
    length = 0;
    const int item = row - vars_.GetVisibleCount();
    if (item < 0 || !HasBody(language)) return 0;
    return monitor_.BuildWordWrite(buffer, length, item);
}

int CProgram::RefreshMonitorList() {
    const ProgramMonitor::WindowHooks& hooks = monitor_.Hooks();
    if (!monitor_.HasWindow()) return -1;
    // The visible rows are published before the items are rebuilt and before the row base is
    // added, so the returned row is based on the current window. No window or no selection gives
    // -1.
    if (hooks.publishVisibleRows) hooks.publishVisibleRows();
    const int selected = hooks.rebuildItems ? hooks.rebuildItems() : -1;
    return selected < 0 ? -1 : selected + GetMonitorRowBase(1);
}

void CProgram::EndMonitor() {
    if (monitor_.Hooks().endMonitor) monitor_.Hooks().endMonitor();
}

void CProgram::ClearMonitorList() {
    // A window of -1 to -1 counts as no visible rows, so with the items cleared as well the row
    // count falls to 0.
    vars_.SetVisibleRows(-1, -1);
    monitor_.ClearItems();
}
