/*
 * Narrows six full-width values to the bit fields of the CPU parameter word, so that callers such
 * as the record reader can pass stored numbers unchecked.
 */
#include "hardware/CpuSettings.h"

#include "hardware/BitField.h"

void CpuSettings::Assign(quint32 clrNonretainMem, quint32 softSwitchValid, quint32 fixScan,
                         quint32 stopWhenWarn, quint32 timeoutScan, quint32 fixScanMs) {
    isClrNonretainMem = static_cast<quint8>(CutToBits(clrNonretainMem, kFlagBits));
    isSoftSwitchValid = static_cast<quint8>(CutToBits(softSwitchValid, kFlagBits));
    isFixScanTime = static_cast<quint8>(CutToBits(fixScan, kFlagBits));
    isStopWhenWarn = static_cast<quint8>(CutToBits(stopWhenWarn, kFlagBits));
    timeoutScanTime = static_cast<quint16>(CutToBits(timeoutScan, kTimeoutScanTimeBits));
    // Eleven bits hold at most 2047, enough for the 1000 ms the page offers.
    fixScanTime = static_cast<quint16>(CutToBits(fixScanMs, kFixScanTimeBits));
}
