/*
 * Polls and writes monitored values by walking one row index through the device table, the network
 * table and the program rows. Collecting advances a cursor while it fills a request; storing
 * starts again from the row where that request began and gives each source the part of the reply
 * that the one before did not use. Both passes recompute the table sizes, so a reply lands on the
 * requested rows only while the visible counts stay the same. The other methods answer the link
 * from the project data and pass its results to the views.
 */
#include "project/ProjectOnline.h"

#include "devtables/CMemMon.h"
#include "network/CANNode.h"
#include "network/CNetGro.h"
#include "network/CNetQZCAN.h"
#include "program/CProGro.h"
#include "program/CProgram.h"
#include "project/CData.h"
#include "project/OnlineViews.h"
#include "project/ProgramMonitorRows.h"

namespace {

using Kind = ProgramMonitorRows::Kind;

Kind KindOf(OnlineHost::Slice slice) {
    switch (slice) {
        case OnlineHost::Slice::Bits:
            return Kind::Bits;
        case OnlineHost::Slice::Bytes:
            return Kind::Bytes;
        case OnlineHost::Slice::Words:
            return Kind::Words;
        case OnlineHost::Slice::IoVars:
            return Kind::Io;
        case OnlineHost::Slice::TempVars:
            break;
    }
    return Kind::Temps;
}

// `position` goes in and out as a row of this table, not as the global index. The default case
// serves Words; variables do not get here, since CollectMonitorAddresses sends them to
// CollectNumbers.
int PackTable(const CMemMon& table, OnlineHost::Slice slice, std::span<quint8> buffer,
              int& position, int maximum) {
    switch (slice) {
        case OnlineHost::Slice::Bits:
            return table.PackBitRequest(buffer, position, maximum);
        case OnlineHost::Slice::Bytes:
            return table.PackByteRequest(buffer, position, maximum);
        default:
            return table.PackWordRequest(buffer, position, maximum);
    }
}

// Stores into a table; returns the bits, bytes or words it used.
int StoreTable(CMemMon& table, OnlineHost::Slice slice, std::span<const quint8> reply, int firstBit,
               int& position, int count, MonitorRowView* view) {
    // Only bits need `firstBit`, as they may start inside a byte; for bytes and words the caller
    // has already cut the reply.
    switch (slice) {
        case OnlineHost::Slice::Bits:
            return table.StoreBitReply(reply, firstBit, position, count, view);
        case OnlineHost::Slice::Bytes:
            return table.StoreByteReply(reply, position, count, view);
        default:
            return table.StoreWordReply(reply, position, count, view);
    }
}

// Bytes of the reply that `used` values of the slice take (bits are counted
// by a bit offset instead).
std::size_t BytesOf(OnlineHost::Slice slice, int used) {
    return std::size_t(slice == OnlineHost::Slice::Words ? 2 * used : used);
}

std::span<const quint8> After(std::span<const quint8> bytes, std::size_t offset) {
    return offset < bytes.size() ? bytes.subspan(offset) : std::span<const quint8>();
}

}  // namespace

// `data` and `views` are kept by reference and must outlive this object. `deviceMonitorMode` must
// be callable, as the row methods call it without testing it first.
ProjectOnline::ProjectOnline(CData& data, OnlineViews& views,
                             std::function<bool()> deviceMonitorMode, ProgramMonitorRows* programs)
    : data_(data),
      views_(views),
      deviceMonitorMode_(std::move(deviceMonitorMode)),
      programs_(programs) {}

// --- the rows

CNetQZCAN* ProjectOnline::QZCan() const {
    return data_.NetGro().FindQZCan();
}

int ProjectOnline::DeviceRows() const {
    return data_.memMon.GetVisibleCount();
}

int ProjectOnline::QZCanRows() const {
    const CNetQZCAN* net = QZCan();
    return net ? net->monitorTable.GetVisibleCount() : 0;
}

int ProjectOnline::ProgramRows() const {
    return programs_ ? programs_->GetMonitorRowCount(deviceMonitorMode_()) : 0;
}

int ProjectOnline::GetMonitorTableBase(const CMemMon& table) const {
    if (&table == &data_.memMon) return 0;
    const CNetQZCAN* net = QZCan();
    if (net && &table == &net->monitorTable) return DeviceRows();
    return -1;
}

// With 10 device, 5 network and 4 program rows the last index is 18; with no rows it is -1.
int ProjectOnline::GetLastMonitorIndex() const {
    return DeviceRows() + QZCanRows() + ProgramRows() - 1;
}

int ProjectOnline::GetProgramRowBase(const CProgram& program) const {
    if (deviceMonitorMode_()) return -1;
    bool found = false;
    const int base = data_.ProGro().GetMonitorRowBase(program, 0, found);
    return found ? DeviceRows() + QZCanRows() + base : -1;
}

void ProjectOnline::ResetMonitorRanges() {
    data_.selectedMonitorRow = -1;
    auto reset = [](CMemMon& table) {
        table.selectedRow = -1;
        table.firstVisibleRow = -1;
        table.lastVisibleRow = -1;
    };
    reset(data_.memMon);
    if (CNetQZCAN* net = QZCan()) reset(net->monitorTable);
    if (programs_) programs_->ClearMonitorLists();
}

// `rowCursor` is read as the first global row to ask for, then overwritten with the row where the
// next request goes on, so it must not be null.
int ProjectOnline::CollectMonitorAddresses(Slice slice, std::span<quint8> out, qint32* rowCursor) {
    int position = *rowCursor;
    const int n = slice == Slice::IoVars || slice == Slice::TempVars
                      ? CollectNumbers(slice, out, position)
                      : CollectAddresses(slice, out, position);
    *rowCursor = position;
    return n;
}

// With A = 10, B = 5 and position 8, the device table packs from its row 8; if it gives 2
// addresses, the network table continues at byte 4 of `out` with room for 24, and the programs get
// what is left. A table that fills the request ends it at once, with `position` where it stopped,
// so that the next call resumes there.
int ProjectOnline::CollectAddresses(Slice slice, std::span<quint8> out, int& position) {
    const int a = DeviceRows();
    const int b = QZCanRows();
    auto rest = [&](int count) {
        return std::size_t(2 * count) < out.size() ? out.subspan(std::size_t(2 * count))
                                                   : std::span<quint8>();
    };
    int count = 0;
    if (position <= a - 1) {
        int local = std::max(position, 0);
        count = PackTable(data_.memMon, slice, out, local, kMaxAddresses);
        position = local;
        if (count >= kMaxAddresses) return count;
        // The table stopped with room left, so it is finished for this slice; the cursor moves to
        // the next source even if the table left it short.
        position = std::max(position, a);
    }
    CNetQZCAN* net = QZCan();
    if (net && position <= a + b - 1) {
        int local = position - a;
        count += PackTable(net->monitorTable, slice, rest(count), local, kMaxAddresses - count);
        position = a + local;
        if (count >= kMaxAddresses) return count;
        position = std::max(position, a + b);
    }
    if (!programs_) return count;
    // `position` has reached A + B by now, so `local` can't be negative; without a network B is 0
    // and this still holds.
    int local = position - a - b;
    count += programs_->Collect(KindOf(slice), rest(count), local, kMaxAddresses - count,
                                deviceMonitorMode_());
    position = a + b + local;
    return count;
}

int ProjectOnline::CollectNumbers(Slice slice, std::span<quint8> out, int& position) {
    // The tables hold no variables: the request starts at the first program row.
    const int base = DeviceRows() + QZCanRows();
    // The cursor moves on even when there are no program rows: 3 with a base of 15 comes back as
    // 15.
    position = std::max(position, base);
    if (!programs_) return 0;
    int local = position - base;
    // A number is counted as one byte, so the buffer also bounds the request: 8 bytes allow 8
    // numbers, 20 bytes still only 12.
    const int n =
        programs_->Collect(KindOf(slice), out, local, std::min<int>(kMaxNumbers, int(out.size())),
                           deviceMonitorMode_());
    position = base + local;
    return n;
}

void ProjectOnline::StoreMonitorValues(Slice slice, std::span<const quint8> values, qint32 rowStart,
                                       int count) {
    StoreValues(slice, values, rowStart, count);
}

// Repeats the walk of the collect methods, with `remaining` shrinking and `consumed` growing by
// what each table reports as used. For 20 words of which the device table uses 6, the network
// table reads from byte 12 with 14 left. For bits, bytes and words a negative `g` falls in none of
// the ranges and stores nothing.
void ProjectOnline::StoreValues(Slice slice, std::span<const quint8> values, int g, int count) {
    const int a = DeviceRows();
    const int b = QZCanRows();
    if (slice == Slice::IoVars || slice == Slice::TempVars) {
        if (!programs_) return;
        // Lifts the row past both tables as CollectNumbers does, so that request and reply start
        // at the same program row.
        int local = std::max(g, a + b) - a - b;
        programs_->Store(KindOf(slice), values, 0, local, count);
        return;
    }
    const bool bits = slice == Slice::Bits;
    int remaining = count;
    int consumed = 0;  // values used so far
    // A span can't be cut inside a byte, so bits pass on the whole reply with a bit offset: after
    // 5 bits the next source starts at bit 5.
    auto reply = [&] { return bits ? values : After(values, BytesOf(slice, consumed)); };
    if (g >= 0 && g <= a - 1) {
        int local = g;
        const int n = StoreTable(data_.memMon, slice, reply(), 0, local, remaining,
                                 views_.DeviceMonitorView());
        if (n >= remaining) return;
        remaining -= n;
        consumed += n;
        g = a;
    }
    CNetQZCAN* net = QZCan();
    if (net && g >= a && g <= a + b - 1) {
        int local = g - a;
        const int n = StoreTable(net->monitorTable, slice, reply(), bits ? consumed : 0, local,
                                 remaining, views_.QZCanMonitorView());
        if (n >= remaining) return;
        remaining -= n;
        consumed += n;
        g = a + b;
    }
    if (!programs_ || g < a + b) return;
    int local = g - a - b;
    programs_->Store(KindOf(slice), reply(), bits ? consumed : 0, local, remaining);
}

int ProjectOnline::SelectedMonitorRow() const {
    return data_.selectedMonitorRow;
}

// Routes the row to its owner: with A = 10 and B = 5, row 9 is the device table's, row 12 the
// network's row 2 and row 15 the programs' row 0. A negative row or a buffer that is too small
// leaves `length` at 0.
quint16 ProjectOnline::BuildWriteRequest(bool bit, std::span<quint8> out, int* length, int row) {
    *length = 0;
    if (row < 0 || out.size() < std::size_t(CMemMon::kWriteBufferBytes)) return 0;
    const int a = DeviceRows();
    const int b = QZCanRows();
    int written = 0;
    quint16 address = 0;
    if (row <= a - 1) {
        address = bit ? data_.memMon.PackBitWrite(out, written, row)
                      : data_.memMon.PackWordWrite(out, written, row);
    } else if (row >= a + b) {
        if (programs_) address = programs_->BuildWrite(bit, out, written, row - a - b);
    } else if (const CNetQZCAN* net = QZCan()) {
        address = bit ? net->monitorTable.PackBitWrite(out, written, row - a)
                      : net->monitorTable.PackWordWrite(out, written, row - a);
    }
    *length = written;
    return address;
}

// --- the project

OnlineHost::Model ProjectOnline::ProjectModel() const {
    return {data_.model.kind, data_.model.code1, data_.model.code2};
}

quint32 ProjectOnline::ProjectChecksum() const {
    // Calling an empty std::function would throw, so 0 is returned until a checksum function is
    // set.
    return checksum_ ? checksum_() : 0;
}

void ProjectOnline::EndOnlineDisplay() {
    views_.RefreshAfterComm();
    if (programs_) programs_->EndMonitorAll();
}

std::optional<OnlineHost::ProgramHeader> ProjectOnline::ActiveProgram() const {
    const quint32 code = views_.ActiveElementCode();
    if (code == 0) return std::nullopt;
    const CProgram* program = data_.ProGro().GetProgramByCode(code);
    if (!program) return std::nullopt;
    ProgramHeader header;
    switch (program->GetKind()) {
        case PK_FUNCTION_BLOCK:
            header.scope = 1;
            break;
        case PK_INTERRUPT:
            header.scope = 2;
            break;
        default:
            header.scope = 0;
            break;
    }
    header.number = quint8(program->number);
    return header;
}

bool ProjectOnline::AskPlcPassword(QString* password) {
    return views_.AskPlcPassword(password);
}

void ProjectOnline::DownloadThenGoOnline() {
    views_.DownloadThenGoOnline();
}

// --- the QZ-CAN pages

quint32 ProjectOnline::ActiveQZCanCode() const {
    const CNetQZCAN* net = QZCan();
    if (!net) return 0;
    const quint32 code = net->GetItemCode();
    // On 0 the page methods answer -1, and the identity and servo results are dropped.
    return views_.ActiveElementCode() == code ? code : 0;
}

int ProjectOnline::SdoPageNode() const {
    const quint32 code = ActiveQZCanCode();
    return code ? views_.SdoPageNode(code) : -1;
}

int ProjectOnline::DebugPageNode() const {
    const quint32 code = ActiveQZCanCode();
    return code ? views_.DebugPageNode(code) : -1;
}

std::vector<quint8> ProjectOnline::QZCanSlaveStations() const {
    std::vector<quint8> stations;
    if (const CNetQZCAN* net = QZCan())
        for (int i = 0; i < net->SlaveCount(); ++i)
            stations.push_back(quint8(net->GetSlave(i)->station & 0xFF));
    return stations;
}

// Entry i belongs to slave i, the same order in which QZCanSlaveStations lists them.
void ProjectOnline::StoreNodeStates(std::span<const quint8> states) {
    CNetQZCAN* net = QZCan();
    if (!net) return;
    for (int i = 0; i < net->SlaveCount(); ++i) {
        Node* slave = net->GetSlave(i);
        // Both marks are cleared first, so a node that has recovered loses its old one.
        slave->stateMark = Node::kStateNone;
        slave->lineFault = 0;
        // Slaves beyond the end of a short list count as state 0 and end up without a mark.
        const quint8 state = std::size_t(i) < states.size() ? states[std::size_t(i)] : 0;
        if (state == 1) slave->stateMark = Node::kStateOffline;
        if (state == 2) slave->stateMark = Node::kStateTypeDiffers;
        if (state == 3) slave->lineFault = 1;
    }
    views_.ShowNodeStates(net->GetItemCode());
}

void ProjectOnline::ShowDeviceIdentity(quint8 station, quint8 type, quint16 model,
                                       quint16 version) {
    if (const quint32 code = ActiveQZCanCode())
        views_.ShowDeviceIdentity(code, station, type, model, version);
}

void ProjectOnline::ShowServoState(quint8 station, ServoState state) {
    if (const quint32 code = ActiveQZCanCode()) views_.ShowServoState(code, station, state);
}

// This needs only the network to exist; its window need not be in front, unlike for the two
// methods above.
void ProjectOnline::ShowReadValue(quint8 station, quint16 value) {
    if (const CNetQZCAN* net = QZCan()) views_.ShowReadValue(net->GetItemCode(), station, value);
}
