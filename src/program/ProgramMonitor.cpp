/*
 * Builds device read requests and write payloads from a program body's monitor list, and stores
 * the replies back into it. Bits, bytes, words and write payloads go through the CMemMon list,
 * which works on a visible range, so each of those calls first widens the range to the full list.
 * Local variables are packed and stored here directly. A store has to start from the same `item`
 * as the pack that made the request, since a reply carries values without saying whose they are.
 */
#include "program/ProgramMonitor.h"

#include <QtEndian>

#include <algorithm>

#include "devtables/MonitorRowView.h"

namespace {

// Tells the open window which item got a value.
class ItemNotifier : public MonitorRowView {
public:
    explicit ItemNotifier(const std::function<void(int)>& hook) : hook_(hook) {}
    void UpdateRowValue(int row) override {
        if (hook_) hook_(row);
    }

private:
    // A reference, not a copy: a notifier lives on the stack of one Store call, while `hooks_`
    // outlives it.
    const std::function<void(int)>& hook_;
};

// The part of a request buffer that `maximum` addresses fill: an item of
// several addresses is packed only when all of them fit under the maximum,
// else the next request starts with it.
std::span<quint8> Room(std::span<quint8> buffer, int maximum) {
    // Addresses take 2 bytes, so a maximum of 3 leaves 6 bytes. A negative maximum is raised to 0
    // first; cast to size_t as it is, it would become huge and lift the limit.
    return buffer.first(std::min(buffer.size(), size_t(2 * std::max(maximum, 0))));
}

bool IsLocalOf(const MonitorItem& item, bool io) {
    return item.device.GetKind() == (io ? CMem::kLocalIoKind : CMem::kLocalTempKind);
}

}  // namespace

// An empty list gives the range -1 to -1, a list of three items 0 to 2.
void ProgramMonitor::ShowAll() const {
    list_.firstVisibleRow = list_.items.isEmpty() ? -1 : 0;
    list_.lastVisibleRow = int(list_.items.size()) - 1;
}

int ProgramMonitor::PackBits(std::span<quint8> buffer, int& item, int maximum) const {
    ShowAll();
    return list_.PackBitRequest(buffer, item, maximum);
}

int ProgramMonitor::PackBytes(std::span<quint8> buffer, int& item, int maximum) const {
    ShowAll();
    return list_.PackByteRequest(Room(buffer, maximum), item, maximum);
}

int ProgramMonitor::PackWords(std::span<quint8> buffer, int& item, int maximum) const {
    ShowAll();
    return list_.PackWordRequest(Room(buffer, maximum), item, maximum);
}

// Items of another kind are stepped over without using a byte, so `item` can advance further than
// the returned count. With the buffer or the maximum full, it rests just behind the last item
// packed, where the next request goes on.
int ProgramMonitor::PackLocals(std::span<quint8> buffer, int& item, int maximum, bool io) const {
    if (item < 0) return 0;
    int count = 0;
    const int end = ItemCount();
    for (; item < end && count < maximum && size_t(count) < buffer.size(); ++item) {
        const MonitorItem& entry = list_.items[item];
        if (IsLocalOf(entry, io)) buffer[count++] = quint8(entry.device.GetNumber());
    }
    return count;
}

int ProgramMonitor::StoreBits(std::span<const quint8> reply, int firstBit, int& item, int count) {
    ShowAll();
    ItemNotifier notifier(hooks_.itemValueStored);
    return list_.StoreBitReply(reply, firstBit, item, count, &notifier);
}

int ProgramMonitor::StoreBytes(std::span<const quint8> reply, int& item, int count) {
    ShowAll();
    ItemNotifier notifier(hooks_.itemValueStored);
    return list_.StoreByteReply(reply, item, count, &notifier);
}

int ProgramMonitor::StoreWords(std::span<const quint8> reply, int& item, int count) {
    ShowAll();
    ItemNotifier notifier(hooks_.itemValueStored);
    return list_.StoreWordReply(reply, item, count, &notifier);
}

// Walks the items by the same kind test as PackLocals, so the n-th match takes the n-th value of
// the reply.
int ProgramMonitor::StoreLocals(std::span<const quint8> reply, int& item, int count, bool io) {
    if (item < 0) return 0;
    int used = 0;
    const int end = ItemCount();
    for (; item < end && used < count; ++item) {
        MonitorItem& entry = list_.items[item];
        if (!IsLocalOf(entry, io)) continue;
        // A short reply ends the walk before a partial value is read: 10 bytes serve two items,
        // the third would need 12. `item` then stays on the unserved one.
        if (size_t(4 * (used + 1)) > reply.size()) break;
        entry.currentValue = qFromLittleEndian<quint32>(reply.data() + 4 * used);
        ++used;
        if (hooks_.itemValueStored) hooks_.itemValueStored(item);
    }
    return used;
}

quint16 ProgramMonitor::BuildBitWrite(std::span<quint8> buffer, int& length, int item) const {
    ShowAll();
    return list_.PackBitWrite(buffer, length, item);
}

quint16 ProgramMonitor::BuildWordWrite(std::span<quint8> buffer, int& length, int item) const {
    ShowAll();
    return list_.PackWordWrite(buffer, length, item);
}
