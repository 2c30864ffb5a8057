/*
 * Applies committed page values to the configuration, mostly by correcting them rather than
 * refusing them. For retentive ranges AreaInfo gives the fixed limits, RetainStart and RetainEnd
 * pick the stored field, and the two commit functions clamp against both. A start is thus held by
 * the current end and an end by the current start, so moving a range above its old end needs the
 * end committed first. The remaining functions keep linked settings in step and turn output bytes
 * into box states.
 */
#include "hardware/HwPageRules.h"

#include <algorithm>

namespace HwPageRules {

int ProtocolCount(quint8 mode) {
    return mode == 0 ? 3 : 6;
}

void ClampProtocol(PortSettings& port) {
    const int count = ProtocolCount(port.mode);
    // Indexes count from zero, so with mode 0 a protocol of 5 becomes 2, the last of three.
    if (port.protocol >= count) port.protocol = quint8(count - 1);
}

RetainAreaInfo AreaInfo(RetainArea area) {
    switch (area) {
        case RetainArea::S:
            return {0, 63, true};
        case RetainArea::T:
            return {242, 255, false};
        case RetainArea::C:
            return {0, 199, false};
        case RetainArea::C1:
            return {200, 255, false};
        case RetainArea::HC:
            return {0, 3, false};
        case RetainArea::M:
            return {0, 2047, true};
        case RetainArea::D:
            return {0, 9999, false};
        case RetainArea::E:
            return {0, 31, false};
    }
    return {0, 0, false};
}

quint16& RetainStart(CHWConfg& config, RetainArea area) {
    switch (area) {
        case RetainArea::S:
            return config.retainStartS;
        case RetainArea::T:
            return config.retainStartT;
        case RetainArea::C:
            return config.retainStartC;
        case RetainArea::C1:
            return config.retainStartC1;
        case RetainArea::HC:
            return config.retainStartHC;
        case RetainArea::M:
            return config.retainStartM;
        case RetainArea::D:
            return config.retainStartD;
        case RetainArea::E:
            break;
    }
    // Area E shares this return with values outside the enum, so every path yields a reference to
    // a real field.
    return config.retainStartEF;
}

quint16& RetainEnd(CHWConfg& config, RetainArea area) {
    switch (area) {
        case RetainArea::S:
            return config.retainEndS;
        case RetainArea::T:
            return config.retainEndT;
        case RetainArea::C:
            return config.retainEndC;
        case RetainArea::C1:
            return config.retainEndC1;
        case RetainArea::HC:
            return config.retainEndHC;
        case RetainArea::M:
            return config.retainEndM;
        case RetainArea::D:
            return config.retainEndD;
        case RetainArea::E:
            break;
    }
    return config.retainEndEF;
}

quint16 RetainStart(const CHWConfg& config, RetainArea area) {
    // The cast selects the non-const overload; without it this function would call itself
    // endlessly. Nothing is written through the reference, its value is copied out at once.
    return RetainStart(const_cast<CHWConfg&>(config), area);
}

quint16 RetainEnd(const CHWConfg& config, RetainArea area) {
    return RetainEnd(const_cast<CHWConfg&>(config), area);
}

quint16 CommitRetainStart(CHWConfg& config, RetainArea area, qint64 value) {
    const RetainAreaInfo info = AreaInfo(area);
    if (info.pairs) value &= ~qint64(1);
    value = std::max<qint64>(value, info.low);
    // The comparison runs in 64 bits before narrowing, so a typed 70000 becomes the current end
    // instead of wrapping to 4464.
    value = std::min<qint64>(value, RetainEnd(config, area));
    RetainStart(config, area) = quint16(value);
    return quint16(value);
}

quint16 CommitRetainEnd(CHWConfg& config, RetainArea area, qint64 value) {
    const RetainAreaInfo info = AreaInfo(area);
    // For M a typed 2048 first becomes 2049 and is then lowered to 2047, the area's odd upper
    // limit.
    if (info.pairs && value % 2 == 0) ++value;
    value = std::min<qint64>(value, info.high);
    value = std::max<qint64>(value, RetainStart(config, area));
    RetainEnd(config, area) = quint16(value);
    return quint16(value);
}

qint64 RetainWords(RetainArea area, quint16 start, quint16 end) {
    const qint64 span = qint64(end) - qint64(start);
    switch (area) {
        case RetainArea::S:
            return 0;
        case RetainArea::C1:
        case RetainArea::HC:
            // Two words for each device: C1 from 200 to 255 gives 55 * 2 + 2 = 112.
            return span * 2 + 2;
        case RetainArea::M:
            // Two devices of M count as one word, so 0 to 2047 gives 1024.
            return (span + 1) / 2;
        default:
            return span + 1;
    }
}

qint64 RetainWordsTotal(const CHWConfg& config) {
    qint64 total = 0;
    for (RetainArea area : kShownRetainAreas)
        total += RetainWords(area, RetainStart(config, area), RetainEnd(config, area));
    return total;
}

void SetHsDI(IoSettings& io, int column, quint8 value) {
    if (column < 0 || column >= IoSettings::kHsDICount) return;
    const auto isAb = [](quint32 v) { return v >= 3 && v <= 5; };
    // Columns 0 and 1 form a pair: choosing 4 for one sets both to 4, and choosing 1 for it
    // afterwards resets the other to 0. Columns 2 and 3 change alone.
    if (column <= 1) {
        const int other = 1 - column;
        if (isAb(value))
            io.hsDI[other] = value;
        else if (isAb(io.hsDI[other]))
            io.hsDI[other] = 0;
    }
    io.hsDI[column] = value;
}

quint8 CpuByteMask(int column, int doNum) {
    return (column == 1 && doNum == 12) || (column == 2 && doNum == 20) ? 0x0F : 0xFF;
}

ByteBoxState ByteState(quint8 byte, quint8 mask) {
    // Bits outside the mask do not count: with mask 0x0F, 0xF0 is unticked, 0x03 partial and 0xFF
    // ticked.
    const quint8 bits = byte & mask;
    if (bits == 0) return ByteBoxState::Unticked;
    if (bits == mask) return ByteBoxState::Ticked;
    return ByteBoxState::Partial;
}

quint8 ByteAfterClick(quint8 byte, quint8 mask) {
    return ByteState(byte, mask) == ByteBoxState::Unticked ? 0xFF : 0;
}

void SetLimitLevel(CHWConfg& config, quint8 level) {
    config.limitLevel = level;
    if (level == 0) {
        config.plcPassword.clear();
        config.plcPasswordConfirm.clear();
    }
}

}  // namespace HwPageRules
