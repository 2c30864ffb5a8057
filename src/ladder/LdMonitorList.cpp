/*
 * Lists the operands in a band of the document as monitor rows and routes arriving values back to
 * them. Build fills the caller's items and the private places in step, so a row number indexes
 * both. Operand finds a row's operand again by repeating the same element walk and counting, and
 * Store writes the live value through it.
 */
#include "ladder/LdMonitorList.h"

#include <algorithm>

#include "ladder/CLadder.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdWalk.h"
#include "model/OperandSpec.h"

namespace {

// Bit 0 is also NoOnlineValue, so this drops hidden operands along with constants.
bool IsImmediate(const LdOperand& operand) {
    return (operand.flags & LdOperand::Constant) != 0;
}

bool IsLocalForm(const LdOperand& operand) {
    return (operand.flags & (LdOperand::TempLocal | LdOperand::IoLocal)) != 0;
}

// The link reads and writes WORD as a 16-bit and DWORD as a 32-bit value
// of the same width as UINT16 and UINT32.
DataType LinkType(DataType type) {
    if (type == DT_WORD) return DT_UINT16;
    if (type == DT_DWORD) return DT_UINT32;
    return type;
}

// Whether a click on the body of `element` chooses its first operand.
bool BodyChoosesFirstOperand(const LdElement& element) {
    if (element.operands.isEmpty()) return false;
    const bool contact = element.kind == quint8(LdElementKind::Contact);
    const bool coil = element.kind == quint8(LdElementKind::Coil) && element.operands.size() == 1;
    return (contact || coil) && element.operands[0].GetClass() == DT_BOOL;
}

}  // namespace

qint32 LdMonitorList::Build(const CLadder& ladder, qint32 top, qint32 height, const LdHit& lastHit,
                            QList<MonitorItem>& items) {
    items.clear();
    places_.clear();
    qint32 selected = -1;
    const qint64 bandTop = top;
    // Summed in 64 bits, so top plus height cannot overflow; a negative height counts as zero.
    const qint64 bandBottom = bandTop + std::max(height, 0);
    const LdMetrics& m = ladder.Metrics();
    qint64 networkTop = ladder.HeaderHeight();
    const LdNetworkList& networks = ladder.Networks();
    for (std::size_t n = 0; n < networks.size() && networkTop < bandBottom; ++n) {
        const LdNetwork& network = *networks[n];
        const qint64 areaTop = networkTop + ladder.ElementAreaOffset(network);
        const qint64 areaBottom = areaTop + (qint64{std::max(network.rows, 0)} + 1) * m.cellHeight;
        // Advanced before the skips below, so networks that give no rows still push the following
        // ones down.
        networkTop += ladder.NetworkHeight(network);
        if ((network.flags & LdNetwork::Disabled) != 0) continue;
        if (areaBottom <= bandTop || areaTop >= bandBottom) continue;
        qint32 walkIndex = 0;
        WalkElements(network.root.get(), [&](const LdElement& element) {
            for (qint32 k = 0; k < element.operands.size(); ++k) {
                const LdOperand& operand = element.operands[k];
                if (IsImmediate(operand) || operand.GetDirection() == OperandSpec::NoDirection)
                    continue;
                MonitorItem item;
                item.device = operand.device;
                item.SetDataType(LinkType(DataType(operand.GetClass())));
                item.SetDisplayFormat((operand.flags & LdOperand::FormatMask) >>
                                      LdOperand::FormatShift);
                // The row number, taken before the item and its place are appended together.
                item.ownerLink = quint32(places_.size());
                // Local forms get a row but no set value, and a click never selects them.
                if (!IsLocalForm(operand)) {
                    item.setValue = operand.value2;
                    // The hit element is compared by address and not read. Kinds 10 to 13 take in
                    // box inputs and outputs too; a click on the element body counts for operand 0
                    // alone.
                    const bool chosen =
                        lastHit.element == &element &&
                        ((lastHit.kind >= LdHitKind::FirstOperand &&
                          lastHit.kind <= LdHitKind::SecondOperand && lastHit.operandIndex == k) ||
                         (lastHit.kind == LdHitKind::Element && k == 0 &&
                          BodyChoosesFirstOperand(element)));
                    if (chosen) selected = qint32(items.size());
                }
                items.append(item);
                places_.push_back({qint32(n), walkIndex, k});
            }
            // Counts elements without rows too, because Operand counts every element it walks.
            ++walkIndex;
            return false;
        });
    }
    return selected;
}

LdOperand* LdMonitorList::Operand(CLadder& ladder, qint32 row) const {
    if (row < 0 || std::size_t(row) >= places_.size()) return nullptr;
    const Place& place = places_[std::size_t(row)];
    LdNetworkList& networks = ladder.Networks();
    if (place.network < 0 || std::size_t(place.network) >= networks.size()) return nullptr;
    LdElement* found = nullptr;
    qint32 index = 0;
    WalkElements(networks[std::size_t(place.network)]->root.get(), [&](LdElement& element) {
        // Compares before counting on, so index 0 is the first element walked; returning true ends
        // the walk.
        if (index++ != place.element) return false;
        found = &element;
        return true;
    });
    if (found == nullptr || place.operand >= found->operands.size()) return nullptr;
    return &found->operands[place.operand];
}

bool LdMonitorList::Store(CLadder& ladder, qint32 row, const MonitorItem& item) const {
    LdOperand* operand = Operand(ladder, row);
    if (operand == nullptr) return false;
    // The live value goes to value1; value2, which Build copies into the item as its set value,
    // stays untouched.
    operand->value1 = item.currentValue;
    return true;
}
