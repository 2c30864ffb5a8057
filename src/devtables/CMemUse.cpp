/*
 * Counts device uses under a packed 64-bit key that serves both as identity and as sort order.
 * Adding goes through a hash from key to vector index and may leave the vector unsorted; lookups
 * by key or position sort it first and rewrite the hash, so additions and lookups can be mixed.
 */
#include "devtables/CMemUse.h"

#include <algorithm>

#include "model/CMemLib.h"

quint64 CMemUse::OrderKey(const CMem& device, const CMemLib& memLib) {
    // Fields from the most significant: kind position + 1 (0 for a kind the
    // table lacks; 9 bits), number (16), byte-group size (3), index kind (5),
    // index number (16, only with an index register), bit + 1 (4).
    const quint64 kindPosition = quint64(memLib.FindCode(device.GetKind()) + 1) & 0x1FF;
    const quint64 groupSize = device.IsByteGroup() ? (device.GetByteCount() & 0x7) : 0;
    const quint64 indexKind = device.GetIndexKind() & 0x1F;
    const quint64 indexNumber = indexKind != 0 ? device.GetIndexNumber() : 0;
    const quint64 bit = device.HasBit() ? quint64(device.GetBit() & 0x7) + 1 : 0;
    // With kind position 0, number 5 and bit 2, and neither group nor index, the key is 1 << 44 |
    // 5 << 28 | 3. A missing part contributes 0 and so sorts first.
    return kindPosition << 44 | quint64(device.GetNumber()) << 28 | groupSize << 25 |
           indexKind << 20 | indexNumber << 4 | bit;
}

void CMemUse::Add(const CMem& device, const CMemLib& memLib) {
    const quint64 key = OrderKey(device, memLib);
    const auto it = positions_.constFind(key);
    if (it != positions_.constEnd()) {
        ++devices_[size_t(*it)].used.count;
        return;
    }
    // Comparing with the last entry is enough: while the flag holds, that entry has the largest
    // key. Adding keys 10, 30, 20 clears the flag at 20.
    if (!devices_.empty() && devices_.back().key > key) sorted_ = false;
    positions_.insert(key, qsizetype(devices_.size()));
    devices_.push_back(Entry{key, UsedDevice{device, 1}});
}

void CMemUse::AddOperand(const CMem& operand, const CMemLib& memLib) {
    if (IsOperandRecorded(&operand)) return;
    Add(operand, memLib);
    RecordOperand(&operand);
}

bool CMemUse::Find(const CMem& device, const CMemLib& memLib, int* position) const {
    EnsureSorted();
    const quint64 key = OrderKey(device, memLib);
    const auto it = std::lower_bound(devices_.begin(), devices_.end(), key,
                                     [](const Entry& entry, quint64 k) { return entry.key < k; });
    if (position) *position = int(it - devices_.begin());
    return it != devices_.end() && it->key == key;
}

void CMemUse::Clear() {
    devices_.clear();
    positions_.clear();
    sorted_ = true;
    recorded_.clear();
}

const UsedDevice& CMemUse::GetAt(int index) const {
    EnsureSorted();
    return devices_.at(size_t(index)).used;
}

void CMemUse::EnsureSorted() const {
    if (sorted_) return;
    std::sort(devices_.begin(), devices_.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    // Sorting moved the entries; without new indices the next Add of a known key would count
    // another device.
    for (size_t i = 0; i < devices_.size(); ++i)
        positions_[devices_[i].key] = qsizetype(i);
    sorted_ = true;
}
