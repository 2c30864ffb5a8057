// The monitor rows of all programs, one after the other in global order.

#include <algorithm>

#include "program/CProGro.h"

namespace {

using MonitorClass = CProgram::MonitorClass;

// These two classes are requested by a one-byte number and answered with four bytes; the others
// are requested by a two-byte address.
bool IsLocalClass(MonitorClass what) {
    return what == MonitorClass::Temps || what == MonitorClass::Io;
}

// Bytes a request item, or a reply value, of the class takes.
size_t RequestBytes(MonitorClass what) {
    return IsLocalClass(what) ? 1 : 2;
}
size_t ReplyBytes(MonitorClass what) {
    // The 1 for bits is not used as an offset: StoreReply finds bits by their position in the
    // reply.
    return IsLocalClass(what) ? 4 : what == MonitorClass::Words ? 2 : 1;
}

}  // namespace

// Hands each program whose rows reach past `cursor` the cursor relative to
// its first row; `step` (program, local cursor) returns false to stop. The
// walk also stops at a program that stopped before its last row.
template <typename Step>
void CProGro::WalkMonitorRows(int& cursor, Step&& step) const {
    // `base` is the number of rows before the current program. With programs of 10, 5 and 8 rows,
    // cursor 12 skips the first and gives the second local row 2. If the step moves that to 5, the
    // cursor becomes 15 and the third program starts at local row 0.
    cursor = std::max(cursor, 0);
    int base = 0;
    for (const ProgramList& list : lists_) {
        for (const auto& program : list) {
            const int rows = program->GetMonitorRowCount();
            // Also passes over programs without rows, so the step is never called for them.
            if (cursor >= base + rows) {
                base += rows;
                continue;
            }
            int local = cursor - base;
            const bool more = step(*program, local);
            // Written back before the stop test, so the caller can continue at the exact row where
            // the walk ended.
            cursor = base + local;
            if (!more || local < rows) return;
            base += rows;
        }
    }
}

int CProGro::GetMonitorRowCount(bool deviceMonitorMode) const {
    // In this mode the programs have no rows here, and CollectRequest likewise collects nothing.
    if (deviceMonitorMode) return 0;
    int rows = 0;
    for (const ProgramList& list : lists_) {
        for (const auto& program : list)
            rows += program->GetMonitorRowCount();
    }
    return rows;
}

int CProGro::GetMonitorRowBase(const CProgram& program, int part, bool& found) const {
    int base = 0;
    for (const ProgramList& list : lists_) {
        for (const auto& each : list) {
            // Programs are matched by address, not by number or kind.
            if (each.get() == &program) {
                found = true;
                return base + program.GetMonitorRowBase(part);
            }
            base += each->GetMonitorRowCount();
        }
    }
    // 0 is also the valid base of the first program, so callers must look at `found` and not at
    // the result.
    found = false;
    return 0;
}

// Fills the buffer with items from row `cursor` on and leaves the cursor where the next request
// has to start. The result is the number of items, not of bytes.
int CProGro::CollectRequest(MonitorClass what, std::span<quint8> buffer, int& cursor, int maximum,
                            bool deviceMonitorMode) const {
    if (deviceMonitorMode) return 0;
    const size_t each = RequestBytes(what);
    // Only whole items fit: 64 bytes hold 32 two-byte addresses or 64 one-byte numbers.
    maximum = std::min<int>(maximum, int(buffer.size() / each));
    int count = 0;
    if (maximum <= 0) return 0;
    WalkMonitorRows(cursor, [&](const CProgram& program, int& local) {
        // Each program writes behind the items already there: after 5 word addresses the next goes
        // to byte 10. It may add only what is left of `maximum`, which keeps it inside the buffer.
        count += program.CollectMonitorRequest(what, buffer.subspan(each * size_t(count)), local,
                                               maximum - count);
        return count < maximum;
    });
    return count;
}

// The values are matched to rows by order alone, so `cursor` must be the one the matching request
// started with, not the one it left behind.
int CProGro::StoreReply(MonitorClass what, std::span<const quint8> reply, int firstBit, int& cursor,
                        int count) {
    int used = 0;
    if (count <= 0 || firstBit < 0) return 0;
    WalkMonitorRows(cursor, [&](CProgram& program, int& local) {
        const bool bits = what == MonitorClass::Bits;
        // Bits are packed, so the whole reply is passed and the bit position moves on: `firstBit`
        // 2 with 5 bits used continues at bit 7. Other classes skip whole values: 3 temporary
        // values used means 12 bytes.
        const size_t skip = bits ? 0 : ReplyBytes(what) * size_t(used);
        // A reply shorter than expected ends the walk, because taking a subspan past its end is
        // undefined. The result then tells how many values were stored.
        if (skip > reply.size()) return false;
        used += program.StoreMonitorReply(what, reply.subspan(skip), firstBit + (bits ? used : 0),
                                          local, count - used);
        return used < count;
    });
    return used;
}

int CProGro::CollectBitAddresses(std::span<quint8> buffer, int& cursor, int maximum,
                                 bool deviceMonitorMode) const {
    // The five collecting methods differ only in the class they pass, which sets the item size and
    // the rows that take part.
    return CollectRequest(MonitorClass::Bits, buffer, cursor, maximum, deviceMonitorMode);
}

int CProGro::CollectByteAddresses(std::span<quint8> buffer, int& cursor, int maximum,
                                  bool deviceMonitorMode) const {
    return CollectRequest(MonitorClass::Bytes, buffer, cursor, maximum, deviceMonitorMode);
}

int CProGro::CollectWordAddresses(std::span<quint8> buffer, int& cursor, int maximum,
                                  bool deviceMonitorMode) const {
    return CollectRequest(MonitorClass::Words, buffer, cursor, maximum, deviceMonitorMode);
}

int CProGro::CollectTempNumbers(std::span<quint8> buffer, int& cursor, int maximum,
                                bool deviceMonitorMode) const {
    return CollectRequest(MonitorClass::Temps, buffer, cursor, maximum, deviceMonitorMode);
}

int CProGro::CollectIoNumbers(std::span<quint8> buffer, int& cursor, int maximum,
                              bool deviceMonitorMode) const {
    return CollectRequest(MonitorClass::Io, buffer, cursor, maximum, deviceMonitorMode);
}

int CProGro::StoreBitValues(std::span<const quint8> reply, int firstBit, int& cursor, int count) {
    return StoreReply(MonitorClass::Bits, reply, firstBit, cursor, count);
}

int CProGro::StoreByteValues(std::span<const quint8> reply, int& cursor, int count) {
    // Only bits can start inside a byte; all other classes begin at the start of the reply.
    return StoreReply(MonitorClass::Bytes, reply, 0, cursor, count);
}

int CProGro::StoreWordValues(std::span<const quint8> reply, int& cursor, int count) {
    return StoreReply(MonitorClass::Words, reply, 0, cursor, count);
}

int CProGro::StoreTempValues(std::span<const quint8> reply, int& cursor, int count) {
    return StoreReply(MonitorClass::Temps, reply, 0, cursor, count);
}

int CProGro::StoreIoValues(std::span<const quint8> reply, int& cursor, int count) {
    return StoreReply(MonitorClass::Io, reply, 0, cursor, count);
}

// Turns a row of the whole group into a program and its own row: with 10 and 5 rows, row 12 is
// local row 2 of the second program. `local` is set only when a program is found.
const CProgram* CProGro::FindMonitorRow(int row, int& local) const {
    if (row < 0) return nullptr;
    int base = 0;
    for (const ProgramList& list : lists_) {
        for (const auto& program : list) {
            const int rows = program->GetMonitorRowCount();
            if (row < base + rows) {
                local = row - base;
                return program.get();
            }
            base += rows;
        }
    }
    return nullptr;
}

quint16 CProGro::BuildBitWriteRequest(std::span<quint8> buffer, int& length, int row) const {
    // Set first, so that a row outside all programs gives length 0 together with the result 0.
    length = 0;
    int local = 0;
    const CProgram* program = FindMonitorRow(row, local);
    return program ? program->BuildBitWriteRequest(buffer, length, local) : 0;
}

quint16 CProGro::BuildWordWriteRequest(std::span<quint8> buffer, int& length, int row) const {
    length = 0;
    int local = 0;
    const CProgram* program = FindMonitorRow(row, local);
    return program ? program->BuildWordWriteRequest(buffer, length, local) : 0;
}

void CProGro::EndMonitorAll() {
    for (const ProgramList& list : lists_) {
        for (const auto& program : list)
            program->EndMonitor();
    }
}

// Row numbers and cursors taken before this call no longer fit afterwards, because the rows they
// counted are gone.
void CProGro::ClearMonitorLists() {
    for (const ProgramList& list : lists_) {
        for (const auto& program : list)
            program->ClearMonitorList();
    }
}
