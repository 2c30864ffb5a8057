// Data types a device can be read as, from the classes of the ranges it lies
// in, and the force test.
#include "model/CMem.h"

bool CMem::NextNumberIsWord(const CMemLib& lib) const {
    if (number_ == 0xFFFF) return false;
    CMem next(*this);
    next.number_ = static_cast<quint16>(number_ + 1);
    if (!next.Recheck(nullptr, lib)) return false;
    const DeviceKind* kind = lib.FindKind(next.kind_);
    if (!kind) return false;
    for (quint32 index : next.ranges_)
        if (index < static_cast<quint32>(kind->ranges.size()) &&
            kind->ranges[index].rangeClass == 2)
            return true;
    return false;
}

CMem::WidthFacts CMem::CollectWidthFacts(const CMemLib& lib) const {
    WidthFacts facts;
    // The range list may come from a file or an older table: every index is
    // checked against the kind as it stands now.
    const DeviceKind* kind = lib.FindKind(kind_);
    if (!kind) return facts;
    bool word = false;
    for (quint32 index : ranges_) {
        if (index >= static_cast<quint32>(kind->ranges.size())) continue;
        switch (kind->ranges[index].rangeClass) {
            case 0:
                facts.bit = true;
                break;
            case 1:
                if (bitFlag_) facts.bit = true;
                if (byteGroup_) {
                    facts.bits8 |= byteCount_ == 1;
                    facts.bits16 |= byteCount_ == 2;
                    facts.bits24 |= byteCount_ == 3;
                    facts.bits32 |= byteCount_ == 4;
                }
                break;
            case 2:
                facts.bits16 = true;
                word = true;
                break;
            case 3:
                facts.bits32 = true;
                break;
            default:
                break;
        }
    }
    if (word && !facts.bits32 && NextNumberIsWord(lib)) facts.bits32 = true;
    return facts;
}

void CMem::GetAllowedTypes(QStringList& types, const CMemLib& lib) const {
    types.clear();
    const WidthFacts facts = CollectWidthFacts(lib);
    if (facts.bit) types << QStringLiteral("BOOL");
    if (facts.bits8)
        types << QStringLiteral("INT8") << QStringLiteral("UINT8") << QStringLiteral("BYTE");
    if (facts.bits16)
        types << QStringLiteral("INT16") << QStringLiteral("UINT16") << QStringLiteral("WORD");
    if (facts.bits32)
        types << QStringLiteral("INT32") << QStringLiteral("UINT32") << QStringLiteral("DWORD")
              << QStringLiteral("REAL32");
}

bool CMem::IsTypeAllowed(DataType type, const CMemLib& lib) const {
    const WidthFacts facts = CollectWidthFacts(lib);
    switch (type) {
        case DT_BOOL:
            return facts.bit;
        case DT_INT8:
        case DT_UINT8:
        case DT_BYTE:
            return facts.bits8;
        case DT_INT16:
        case DT_UINT16:
        case DT_WORD:
            return facts.bits16;
        case DT_INT32:
        case DT_UINT32:
        case DT_DWORD:
        case DT_REAL32:
            return facts.bits32;
        default:
            return false;
    }
}

DataType CMem::GetDefaultDataType(const CMemLib& lib) const {
    const WidthFacts facts = CollectWidthFacts(lib);
    if (facts.bit) return DT_BOOL;
    if (facts.bits8) return DT_INT8;
    if (facts.bits16) return DT_INT16;
    if (facts.bits32) return DT_INT32;
    return DT_BOOL;
}

bool CMem::SupportsClass(int widthClass, const CMemLib& lib) const {
    if (widthClass < 0 || widthClass > 4) return false;
    const WidthFacts facts = CollectWidthFacts(lib);
    const bool byClass[] = {facts.bit, facts.bits8, facts.bits16, facts.bits24, facts.bits32};
    return byClass[widthClass];
}

bool CMem::IsForceable() const {
    return kind_ == 1 && bitFlag_ && !byteGroup_ && indexKind_ == 0;
}

bool CMem::IsForced(const ForceMasks& masks) const {
    if (!IsForceable() || number_ > 31) return false;
    const int group = number_ / 8;
    const int position = (number_ - 8 * group) * 8 + bit_;
    return (masks[group] >> position) & 1;
}
