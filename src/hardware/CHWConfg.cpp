/*
 * Fills a hardware configuration from the "HwConfig" section of an ini file and works out
 * positions: the first I/O point of a module and the module behind a list row. The single-part
 * loaders each open the file and pass it to a private reader, while LoadDefaults opens it once for
 * all of them. In the numbering, 0 is the CPU and n is rightModules[n - 1]; left modules take no
 * part. Loading and copying the retentive bounds both go through the ordered pointer list of
 * RetainBounds.
 */
#include "hardware/CHWConfg.h"

#include "common/IniFile.h"
#include "hardware/BitField.h"

namespace {

const QString kSection = QStringLiteral("HwConfig");

// A negative entry keeps its low 32 bits, so -1 becomes 0xFFFFFFFF; callers then cut the value to
// the width of their field.
quint32 Key(const IniFile& ini, const QString& key) {
    return static_cast<quint32>(ini.GetInt(kSection, key));
}

quint32 Key(const IniFile& ini, const char* key) {
    return Key(ini, QString::fromLatin1(key));
}

// Point counts round up to whole bytes of eight points.
quint32 RoundToByte(quint32 points) {
    // Adding 7 and clearing the low three bits takes 14 to 16 and leaves 16 as it is; 0 stays 0.
    return (points + 7u) & ~7u;
}

void ReadPort(const IniFile& ini, const QString& prefix, PortSettings& port, int modeBits) {
    // The suffixes are looked up literally, so changing a spelling here would read a different
    // key. modeBits differs between the RS232 port and the two COM ports.
    port.Assign(
        Key(ini, prefix + QStringLiteral("Id")), Key(ini, prefix + QStringLiteral("Buadrate")),
        Key(ini, prefix + QStringLiteral("Protocol")), Key(ini, prefix + QStringLiteral("Mode")),
        Key(ini, prefix + QStringLiteral("Timeout")), modeBits);
}

// Reads "<prefix><i><suffix>" for i in [first, last] into entries of `out`.
template <typename T, std::size_t N>
void ReadIndexed(const IniFile& ini, const char* prefix, const char* suffix, int first, int last,
                 std::array<T, N>& out, int bits = int(sizeof(T) * 8)) {
    // Both ends are included and nothing checks them against N, so `last` must stay below the size
    // of the array.
    for (int i = first; i <= last; ++i) {
        const QString key =
            QString::fromLatin1(prefix) + QString::number(i) + QLatin1String(suffix);
        // With prefix "ai", suffix "TopLimit" and i = 2 the key is "ai2TopLimit", stored in entry
        // 2. A `bits` of 4 would keep 3 from a value of 0x13; the default is the full width of T.
        out[std::size_t(i)] = static_cast<T>(CutToBits(Key(ini, key), bits));
    }
}

}  // namespace

void CHWConfg::LoadDefaults(const QString& iniPath) {
    // Only the modules and the fields read below are reset; the protection record, PLC password
    // and selected tab and row stay as they were.
    rightModules.clear();
    leftModules.clear();
    const IniFile ini(iniPath);
    ReadPortDefaults(ini);
    ReadCpuDefaults(ini);
    ReadRetainDefaults(ini);
    ReadIoDefaults(ini, io);
    limitLevel = static_cast<quint8>(Key(ini, "limitLevel"));
}

void CHWConfg::LoadPortDefaults(const QString& iniPath) {
    ReadPortDefaults(IniFile(iniPath));
}

void CHWConfg::LoadCpuDefaults(const QString& iniPath) {
    ReadCpuDefaults(IniFile(iniPath));
}

void CHWConfg::LoadRetainDefaults(const QString& iniPath) {
    ReadRetainDefaults(IniFile(iniPath));
}

void CHWConfg::LoadIoDefaults(const QString& iniPath, IoSettings& io) {
    ReadIoDefaults(IniFile(iniPath), io);
}

void CHWConfg::ReadPortDefaults(const IniFile& ini) {
    ReadPort(ini, QStringLiteral("rs232"), rs232, PortSettings::kRs232ModeBits);
    ReadPort(ini, QStringLiteral("com1"), com1, PortSettings::kComModeBits);
    ReadPort(ini, QStringLiteral("com2"), com2, PortSettings::kComModeBits);
}

void CHWConfg::ReadCpuDefaults(const IniFile& ini) {
    cpu.Assign(Key(ini, "isClrNonretainMem"), Key(ini, "isSoftSwitchValid"),
               Key(ini, "isFixScanTime"), Key(ini, "isStopWhenWarn"), Key(ini, "timeoutScanTime"),
               Key(ini, "fixScanTime"));
}

void CHWConfg::ReadRetainDefaults(const IniFile& ini) {
    // The keys must stand in the same order as the pointers in RetainBounds, because they are
    // paired by index alone. A swap in one list would load a bound into the wrong area without any
    // error.
    static const char* const kKeys[kRetainBoundCount] = {
        "retainStartS", "retainEndS",    "retainStartT",  "retainEndT",    "retainStartC",
        "retainEndC",   "retainStartHC", "retainEndHC",   "retainStartSM", "retainEndSM",
        "retainStartM", "retainEndM",    "retainStartSD", "retainEndSD",   "retainStartD",
        "retainEndD",   "retainStartEF", "retainEndEF",   "retainStartC1", "retainEndC1"};
    const auto bounds = RetainBounds();
    for (int i = 0; i < kRetainBoundCount; ++i)
        *bounds[std::size_t(i)] = static_cast<quint16>(Key(ini, kKeys[i]));
}

void CHWConfg::ReadIoDefaults(const IniFile& ini, IoSettings& io) {
    io.diNum = static_cast<quint8>(Key(ini, "diNum"));
    io.doNum = static_cast<quint8>(Key(ini, "doNum"));
    io.aiNum = static_cast<quint8>(Key(ini, "aiNum"));
    io.aoNum = static_cast<quint8>(Key(ini, "aoNum"));
    // One key serves every input: all entries of the array get the same filter time.
    io.filterTime.fill(Key(ini, "filterTime"));
    // The digit follows the trailing 0 of the prefix, giving the keys "hsDI00" to "hsDI03". The
    // output group keys below count from 1 instead, so "doGro1FuncType" fills entry 0.
    ReadIndexed(ini, "hsDI0", "", 0, 3, io.hsDI);
    for (int i = 0; i < IoSettings::kDoGroupCount; ++i)
        io.doGroFuncType[std::size_t(i)] =
            static_cast<quint8>(Key(ini, QStringLiteral("doGro%1FuncType").arg(i + 1)));
    io.plusDelayTime = static_cast<quint8>(Key(ini, "plusDelayTime"));
    ReadIndexed(ini, "stopOutKeepY", "", 0, 3, io.stopOutKeepY);
    ReadIndexed(ini, "ai", "WorkMode", 0, 5, io.aiWorkMode, IoSettings::kAiWorkModeBits);
    // The limits start at slot 2, so slots 0 and 1 keep whatever `io` held before the call.
    ReadIndexed(ini, "ai", "BtmLimit", 2, 10, io.aiBtmLimit);
    ReadIndexed(ini, "ai", "TopLimit", 2, 10, io.aiTopLimit);
    ReadIndexed(ini, "ai", "Res", 0, 3, io.aiRes);
    ReadIndexed(ini, "ai", "SampingTimes", 0, 10, io.aiSampingTimes);
    ReadIndexed(ini, "ai", "Correction", 0, 10, io.aiCorrection);
    ReadIndexed(ini, "aq", "WorkMode", 0, 3, io.aqWorkMode, IoSettings::kAqWorkModeBits);
    io.stopOutKeepAQ03 = static_cast<quint8>(Key(ini, "stopOutKeepAQ03"));
    ReadIndexed(ini, "aq", "BtmLimit", 0, 3, io.aqBtmLimit);
    ReadIndexed(ini, "aq", "TopLimit", 0, 3, io.aqTopLimit);
}

ModuleRecord CHWConfg::MakeModule(const DevTypeInfo& device) {
    ModuleRecord module;
    module.device = device;
    // The module starts from a fresh record, so settings that the reader does not touch have their
    // initial IoSettings values.
    LoadIoDefaults(device.GetIniPath(), module.io);
    return module;
}

const DevTypeInfo* CHWConfg::ModuleDevice(const DevTypeInfo& projectModel, qsizetype n) const {
    if (n == 0) return &projectModel;
    // n equal to the list size is still valid, as it names the last right module. The returned
    // pointer refers into the list and must not be kept across a change to it.
    if (n < 0 || n > rightModules.size()) return nullptr;
    return &rightModules[n - 1].device;
}

int CHWConfg::GetModuleDeviceInt(const DevTypeInfo& projectModel, qsizetype n,
                                 const QString& section, const QString& key) const {
    const DevTypeInfo* device = ModuleDevice(projectModel, n);
    return device ? device->GetIniInt(section, key) : 0;
}

// Adds up the points of the CPU and of the right modules before module n. With 14 inputs on the
// CPU and 6 on the first module, module 2 starts at 16 + 8 = 24 when rounding, or at 20 without.
// Rounding applies to each count, not to the sum.
quint32 CHWConfg::FirstPoint(qsizetype n, quint8 IoSettings::*count, bool roundToBytes) const {
    if (n <= 0) return 0;
    const auto take = [roundToBytes](quint8 points) {
        return roundToBytes ? RoundToByte(points) : quint32(points);
    };
    quint32 first = take(io.*count);
    // For n beyond the list the count is capped, so the result is the first point after the last
    // module.
    const qsizetype before = qMin(n - 1, rightModules.size());
    for (qsizetype i = 0; i < before; ++i)
        first += take(rightModules[i].io.*count);
    return first;
}

quint32 CHWConfg::FirstInputByte(qsizetype n) const {
    return FirstPoint(n, &IoSettings::diNum, true);
}

quint32 CHWConfg::FirstOutputByte(qsizetype n) const {
    return FirstPoint(n, &IoSettings::doNum, true);
}

quint32 CHWConfg::FirstAiChannel(qsizetype n) const {
    return FirstPoint(n, &IoSettings::aiNum, false);
}

quint32 CHWConfg::FirstAqChannel(qsizetype n) const {
    return FirstPoint(n, &IoSettings::aoNum, false);
}

HwModuleRow CHWConfg::LocateRow(qsizetype row) const {
    const qsizetype left = leftModules.size();
    if (row < 0 || row >= RowCount()) return {};
    // Left modules are shown outermost first although index 0 is next to the CPU, hence the
    // reversal: with two of them, row 0 is index 1, row 1 is index 0 and row 2 is the CPU.
    if (row < left) return {HwModuleRow::Side::Left, left - row - 1};
    if (row == left) return {HwModuleRow::Side::Cpu, -1};
    return {HwModuleRow::Side::Right, row - left - 1};
}

void CHWConfg::CopySettings(const CHWConfg& source) {
    rs232 = source.rs232;
    com1 = source.com1;
    com2 = source.com2;
    cpu = source.cpu;
    // The arrays hold addresses, so the values are copied through them one by one; assigning the
    // arrays would leave the bounds unchanged. A new settings field must be added to this method
    // by hand.
    const auto to = RetainBounds();
    const auto from = source.RetainBounds();
    for (std::size_t i = 0; i < to.size(); ++i)
        *to[i] = *from[i];
    io = source.io;
    limitLevel = source.limitLevel;
    plcPassword = source.plcPassword;
    plcPasswordConfirm = source.plcPasswordConfirm;
}

std::array<quint16*, CHWConfg::kRetainBoundCount> CHWConfg::RetainBounds() {
    return {&retainStartS, &retainEndS,    &retainStartT,  &retainEndT,    &retainStartC,
            &retainEndC,   &retainStartHC, &retainEndHC,   &retainStartSM, &retainEndSM,
            &retainStartM, &retainEndM,    &retainStartSD, &retainEndSD,   &retainStartD,
            &retainEndD,   &retainStartEF, &retainEndEF,   &retainStartC1, &retainEndC1};
}

std::array<const quint16*, CHWConfg::kRetainBoundCount> CHWConfg::RetainBounds() const {
    // The cast lets both overloads share one list. Only addresses are taken, and they are handed
    // out as pointers to const.
    const auto bounds = const_cast<CHWConfg*>(this)->RetainBounds();
    std::array<const quint16*, kRetainBoundCount> result{};
    for (std::size_t i = 0; i < bounds.size(); ++i)
        result[i] = bounds[i];
    return result;
}
