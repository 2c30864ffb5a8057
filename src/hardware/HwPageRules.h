#pragma once

#include <QtGlobal>

#include "hardware/CHWConfg.h"
#include "hardware/IoSettings.h"
#include "hardware/PortSettings.h"

// The commit rules of the hardware property pages: the range each field
// accepts and what a committed value does to the configuration. The pages
// read their controls and call these; a value outside its range is not
// stored and the page shows the stored value again.
namespace HwPageRules {

struct IntRange {
    qint64 low;
    qint64 high;
    constexpr bool Contains(qint64 value) const { return value >= low && value <= high; }
};

inline constexpr IntRange kScanTimeoutRange{5, 6000};  // "超时时间(5ms-6000ms):"
inline constexpr IntRange kFixScanRange{1, 1000};
inline constexpr IntRange kStationRange{1, 247};
inline constexpr IntRange kPortTimeoutRange{1, 32767};
inline constexpr IntRange kCpuFilterRange{1, 50};
inline constexpr IntRange kModuleFilterRange{0, 50};
inline constexpr IntRange kPulseDelayRange{1, 20};
inline constexpr IntRange kAnalogLowerRange{-16000, 0};
inline constexpr IntRange kAnalogUpperRange{1, 16000};
inline constexpr IntRange kOffsetRange{-128, 127};
inline constexpr IntRange kSampleRange{1, 50};

// Stores `value` into `field` when it lies in `range`; true when stored.
template <typename Field>
[[nodiscard]] bool CommitInRange(Field& field, qint64 value, IntRange range) {
    if (!range.Contains(value)) return false;
    field = static_cast<Field>(value);
    return true;
}

// Signed fields kept in unsigned storage (offsets, lower analog limits).
constexpr qint32 SignedByte(quint8 value) {
    return static_cast<qint8>(value);
}
constexpr qint32 SignedWord(quint32 value) {
    return static_cast<qint32>(value);
}

// --- Serial ports ---

// Entries of the data-format list: three for MODBUS-RTU, six otherwise.
int ProtocolCount(quint8 mode);
// A protocol beyond the list of the port's mode becomes the list's last.
void ClampProtocol(PortSettings& port);

// --- Retentive ranges ---

enum class RetainArea { S, T, C, C1, HC, M, D, E };
inline constexpr RetainArea kShownRetainAreas[] = {RetainArea::T,  RetainArea::C, RetainArea::C1,
                                                   RetainArea::HC, RetainArea::M, RetainArea::D,
                                                   RetainArea::E};

struct RetainAreaInfo {
    quint16 low;   // lowest device number
    quint16 high;  // highest device number
    bool pairs;    // start even, end odd (S and M)
};
RetainAreaInfo AreaInfo(RetainArea area);
quint16& RetainStart(CHWConfg& config, RetainArea area);
quint16& RetainEnd(CHWConfg& config, RetainArea area);
quint16 RetainStart(const CHWConfg& config, RetainArea area);
quint16 RetainEnd(const CHWConfg& config, RetainArea area);
// Stores a typed start: made even for S and M, raised to the area's lowest
// number, then lowered to the current end. Returns the stored value.
quint16 CommitRetainStart(CHWConfg& config, RetainArea area, qint64 value);
// Stores a typed end: made odd for S and M, lowered to the area's highest
// number, then raised to the current start. Returns the stored value.
quint16 CommitRetainEnd(CHWConfg& config, RetainArea area, qint64 value);
// The words a range takes as the page counts them.
qint64 RetainWords(RetainArea area, quint16 start, quint16 end);
qint64 RetainWordsTotal(const CHWConfg& config);

// --- High-speed inputs and outputs ---

// Sets the function of input X0.column; X0.0 and X0.1 share the A/B
// counting functions (3, 4, 5).
void SetHsDI(IoSettings& io, int column, quint8 value);

// --- Outputs held on STOP ---

enum class ByteBoxState { Unticked, Ticked, Partial };
// The bits a byte box of the CPU page looks at: the low four for Y1 with 12
// outputs and Y2 with 20, all eight otherwise.
quint8 CpuByteMask(int column, int doNum);
ByteBoxState ByteState(quint8 byte, quint8 mask = 0xFF);
// The byte after a click on its box: an unticked box ticks all eight bits,
// a ticked or partial one clears them.
quint8 ByteAfterClick(quint8 byte, quint8 mask = 0xFF);

// --- Protection ---

// Level 0 also empties both password texts.
void SetLimitLevel(CHWConfg& config, quint8 level);

}  // namespace HwPageRules
