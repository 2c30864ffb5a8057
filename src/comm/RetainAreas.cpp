/*
 * Describes the retentive device ranges in one table and uses it to find, name, renumber and check
 * entries. A position is an index into that table, and for the first seven areas of a RetainData
 * it is also the area's own index. CheckData applies the table to a whole data set, while
 * ShiftArea applies one row to one area.
 */
#include "comm/RetainAreas.h"

#include <array>

#include "comm/RetainTexts.h"
#include "common/NumberText.h"
#include "model/CMem.h"

namespace RetainAreas {

namespace {

using namespace RetainTexts;

// Kind 8 takes two rows, split at 200, because its values grow from 2 to 4 bytes there. The widths
// must agree with ValueWidth.
const std::array<AreaInfo, kCount> kAreas{{
    {7, 242, 255, 2, kTabT, kPrefixT},
    {8, 0, 199, 2, kTabC16, kPrefixC},
    {8, 200, 255, 4, kTabC32, kPrefixC},
    {9, 0, 3, 4, kTabHC, kPrefixHC},
    {3, 0, 2047, 1, kTabM, kPrefixM},
    {5, 0, 9999, 2, kTabD, kPrefixD},
    {13, 0, 31, 2, kTabE, kPrefixE},
}};

quint32 ValueMask(int width) {
    // Shifting a 32-bit value by 32 is undefined, so width 4 gets its mask directly; width 2 gives
    // (1 << 16) - 1 = 0xFFFF.
    return width >= 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
}

}  // namespace

const AreaInfo& At(int position) {
    return kAreas.at(std::size_t(position));
}

int PositionOf(quint8 kind, quint32 number) {
    for (int i = 0; i < kCount; ++i)
        if (kAreas[std::size_t(i)].kind == kind && number >= kAreas[std::size_t(i)].low &&
            number <= kAreas[std::size_t(i)].high)
            return i;
    return -1;
}

int ValueWidth(quint8 kind, quint32 number) {
    if (kind == 3) return 1;
    if ((kind == 8 && number >= 200) || kind == 9) return 4;
    return 2;
}

int AreaWidth(const RetainData::Area& area) {
    return area.empty() ? 0 : ValueWidth(area.front().kind, area.front().number);
}

quint32 WriteBytes(const RetainData& data) {
    // The sum runs in 64 bits and is capped, so a huge total does not wrap to a small one.
    quint64 total = 0;
    for (const RetainData::Area& area : data.areas)
        total += quint64(area.size()) * quint64(AreaWidth(area));
    return quint32(std::min<quint64>(total, 0xFFFFFFFFu));
}

quint16 WordAddress(quint8 kind, quint32 number) {
    return CMem::GetWordAddressOf(kind, number);
}

QString ValueText(quint32 value, int width) {
    return QStringLiteral("%1")
        .arg(value & ValueMask(width), 2 * width, 16, QLatin1Char('0'))
        .toUpper();
}

QString DeviceText(quint8 kind, quint32 number) {
    for (const AreaInfo& area : kAreas)
        if (area.kind == kind) return area.prefix.toString() + QString::number(number);
    // A kind outside the table still gets a text, such as 4:17, so CheckData can name the bad
    // entry.
    return QStringLiteral("%1:%2").arg(kind).arg(number);
}

ShiftCheck ShiftArea(RetainData::Area& area, int position, QStringView text) {
    if (!IsDecimalText(text)) return ShiftCheck::NotDecimal;
    const AreaInfo& info = At(position);
    // Digits beyond what a device number can be never wrap into the range.
    bool ok = false;
    const quint64 first = text.size() <= 10 ? text.toULongLong(&ok) : 0;
    // Ten entries at position 0 may start at 246, ending at 246 + 10 - 1 = 255; a start at 247 is
    // refused before any entry changes.
    if (!ok || first < info.low || first > info.high ||
        first + area.size() - 1 > quint64(info.high))
        return ShiftCheck::OutOfRange;
    quint32 number = quint32(first);
    for (RetainEntry& entry : area)
        entry.number = number++;
    return ShiftCheck::Ok;
}

QStringList CheckData(const RetainData& data, int maxLines, quint64* badCount) {
    QStringList bad;
    quint64 count = 0;
    for (std::size_t a = 0; a < data.areas.size(); ++a) {
        const RetainData::Area& area = data.areas[a];
        if (area.empty()) continue;
        // The first seven areas are the controller's, by position; a later
        // one keeps to the range of the area its first device belongs to.
        const int position =
            a < std::size_t(kCount) ? int(a) : PositionOf(area.front().kind, area.front().number);
        for (std::size_t i = 0; i < area.size(); ++i) {
            const RetainEntry& entry = area[i];
            // Only the first reason that applies is kept, and the test for a negative position
            // must lead because At needs a valid one. With numbers 5, 6, 8, 9 just the 8 is
            // reported, since each is compared with its direct predecessor.
            QStringView reason;
            if (position < 0 || entry.kind != At(position).kind)
                reason = kBadKind;
            else if (entry.number < At(position).low || entry.number > At(position).high)
                reason = kBadNumber;
            else if (i > 0 && entry.number != area[i - 1].number + 1)
                reason = kNotConsecutive;
            else if ((entry.value & ~ValueMask(At(position).width)) != 0)
                reason = kBadValue;
            if (reason.isEmpty()) continue;
            // Entries past maxLines are still counted, just not listed.
            if (++count > quint64(maxLines)) continue;
            bad.append(kBadEntry.arg(QString::number(a + 1), QString::number(i + 1),
                                     DeviceText(entry.kind, entry.number), reason));
        }
    }
    if (badCount) *badCount = count;
    return bad;
}

}  // namespace RetainAreas
