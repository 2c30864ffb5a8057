#pragma once

#include <QHash>
#include <QSet>
#include <QtGlobal>
#include <vector>

#include "common/ProtectionRecord.h"
#include "devtables/UsedDevice.h"

class Archive;
class CMemLib;

// The used-device list: every device that the compiled operands name, with
// the number of operands that name it, in the order of the model's kind
// table, then number, byte-group size, index register and bit. The compilers
// fill it while they check operands; every compile clears it first. It is
// never saved.
//
// Adding is a hash lookup: entries are kept in the order they came and put
// in list order once, when the list is next read.
class CMemUse {
public:
    static constexpr quint8 kAllKinds = 31;

    CMemUse() = default;
    CMemUse(const CMemUse&) = default;
    CMemUse& operator=(const CMemUse&) = default;
    virtual ~CMemUse() = default;

    ProtectionRecord protection;
    quint8 kindFilter = kAllKinds;

    // Counts one more use of the device (inserting it with count 1).
    void Add(const CMem& device, const CMemLib& memLib);
    // Whether the device is listed; `position` receives its index in list
    // order, or the index at which it would be inserted.
    bool Find(const CMem& device, const CMemLib& memLib, int* position) const;

    // The operand objects already counted in the running compile. An operand
    // is only identified here, never read through the pointer.
    bool IsOperandRecorded(const CMem* operand) const { return recorded_.contains(operand); }
    void RecordOperand(const CMem* operand) { recorded_.insert(operand); }
    // What the compilers do for an operand parsed as a device: count it
    // unless this operand object was counted already in this compile.
    void AddOperand(const CMem& operand, const CMemLib& memLib);

    // Forgets the operands counted so far; a program's compile starts with it.
    void ClearRecordedOperands() { recorded_.clear(); }
    // Empties the list and the recorded operands; filter and protection stay.
    void Clear();

    int GetCount() const { return int(devices_.size()); }
    // The i-th device in list order.
    const UsedDevice& GetAt(int index) const;

    // The project file's slot: reads and writes nothing.
    void Serialize(Archive&) {}

    // The sort key: list order is ascending key order, and two devices are
    // the same entry exactly when their keys are equal.
    static quint64 OrderKey(const CMem& device, const CMemLib& memLib);

private:
    void EnsureSorted() const;

    struct Entry {
        quint64 key = 0;
        UsedDevice used;
    };
    mutable std::vector<Entry> devices_;
    // Key -> index into devices_.
    mutable QHash<quint64, qsizetype> positions_;
    mutable bool sorted_ = true;
    QSet<const CMem*> recorded_;
};
