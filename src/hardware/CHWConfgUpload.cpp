// The upload's reading of the hardware download block and of the right
// modules' data: the inverse of the block the download sends, with the
// rules of what an upload takes and what keeps the model's defaults.

#include "hardware/CHWConfg.h"

namespace {

constexpr int kBlockSize = 128;

// The cast matters because QByteArray yields char, which may be signed: 0xFF would otherwise widen
// to -1 instead of 255.
quint8 U8(const QByteArray& block, int at) {
    return quint8(block[at]);
}

// Low byte first: the bytes 0x34, 0x12 give 0x1234.
quint16 U16(const QByteArray& block, int at) {
    return quint16(U8(block, at) | (U8(block, at + 1) << 8));
}

// A port takes six bytes in the order mode, baud rate, id, protocol and a two-byte timeout, which
// differs from the argument order of Assign. COM1 therefore lies at 0 and COM2 at 6.
void TakePort(const QByteArray& block, int at, PortSettings& port, int modeBits) {
    port.Assign(U8(block, at + 2), U8(block, at + 1), U8(block, at + 3), U8(block, at),
                U16(block, at + 4), modeBits);
}

// The non-zero bytes of a field as characters.
QString TextOfBytes(const QByteArray& block, int at, int size) {
    QString text;
    // Zero bytes are skipped, not taken as the end: 'a', 0, 'b' gives "ab".
    for (int i = 0; i < size; ++i)
        if (U8(block, at + i) != 0) text.append(QChar(U8(block, at + i)));
    return text;
}

}  // namespace

bool CHWConfg::ApplyUploadedBlock(const QByteArray& block, const DevTypeInfo& model,
                                  HwUploadedBlock& project) {
    // Both checks come before the first assignment, so a refused block leaves the configuration
    // and `project` untouched. The size check also covers the fixed offsets below, the last of
    // which are 126 and 127.
    if (block.size() != kBlockSize || U8(block, 94) > 3) return false;
    const bool com2Exists =
        model.GetIniInt(QStringLiteral("HwConfig"), QStringLiteral("isCom2Exist")) != 0;
    const bool qzcan =
        model.GetIniInt(QStringLiteral("NwConfig"), QStringLiteral("IsSptQZCAN")) != 0;

    // Must come before the ports are taken: on a model without COM2 the bytes at 6 are ignored and
    // com2 keeps the default loaded here.
    LoadPortDefaults(model.GetIniPath());
    TakePort(block, 0, com1, PortSettings::kComModeBits);
    if (com2Exists) TakePort(block, 6, com2, PortSettings::kComModeBits);
    for (int i = 0; i < 32; ++i)
        io.filterTime[std::size_t(i)] = U8(block, 12 + i);
    cpu.isClrNonretainMem = U8(block, 44) & 1;
    // Byte 45 counts as the number of slaves just for models with IsSptQZCAN set; others get 0 and
    // have the fixed scan flag cleared.
    project.slaveCount = qzcan ? U8(block, 45) : 0;
    if (!qzcan) cpu.isFixScanTime = 0;
    // Keeps eleven bits, the width of the field in CpuSettings, so the largest result is 2047.
    cpu.fixScanTime = U16(block, 46) & 0x07FF;
    cpu.timeoutScanTime = U16(block, 48);
    cpu.isSoftSwitchValid = U8(block, 50) & 1;
    io.plusDelayTime = U8(block, 51);
    // The order is that of the words in the block: fourteen of them from byte 52 to 79, a start
    // and an end for each range. For i = 3 the word at 58 goes to retainEndC.
    quint16* const bounds[] = {&retainStartT,  &retainEndT,  &retainStartC,  &retainEndC,
                               &retainStartC1, &retainEndC1, &retainStartHC, &retainEndHC,
                               &retainStartM,  &retainEndM,  &retainStartD,  &retainEndD,
                               &retainStartEF, &retainEndEF};
    for (int i = 0; i < 14; ++i)
        *bounds[i] = U16(block, 52 + 2 * i);
    for (int i = 0; i < IoSettings::kHsDICount; ++i)
        io.hsDI[std::size_t(i)] = U8(block, 80 + i);
    for (int i = 0; i < 5; ++i)
        io.doGroFuncType[std::size_t(i)] = U8(block, 84 + i);
    io.doGroFuncType[5] = U8(block, 89);
    for (int i = 0; i < IoSettings::kStopOutKeepYCount; ++i)
        io.stopOutKeepY[std::size_t(i)] = U8(block, 90 + i);
    limitLevel = U8(block, 94);
    plcPassword = TextOfBytes(block, 96, 12);
    // The block holds the password once; copying it keeps the two entries equal, as the password
    // rule demands.
    plcPasswordConfirm = plcPassword;

    project.compileWhileLocked = U8(block, 113);
    // Cleared first so that no digest from an earlier call remains when byte 112 is not 1. Unlike
    // the password, the twelve digest bytes are taken with their zeros.
    project.projectDigest.clear();
    if (U8(block, 112) == 1)
        for (int i = 0; i < 12; ++i)
            project.projectDigest.append(QChar(U8(block, 114 + i)));
    project.moduleCount = U16(block, 126);

    // Creates one default record per announced module, so that ApplyUploadedModule can later
    // replace them by index.
    rightModules.clear();
    for (int i = 0; i < project.moduleCount; ++i)
        rightModules.append(ModuleRecord());
    return true;
}

bool CHWConfg::ApplyUploadedModule(qsizetype index, const DevTypeInfo& entry,
                                   const QByteArray& data) {
    // Valid indexes exist once ApplyUploadedBlock has sized the list, so that call has to come
    // first.
    if (index < 0 || index >= rightModules.size()) return false;
    // The length must fit the module's code exactly, since the offsets in the cases below are
    // fixed per code and are not checked again.
    if (quint32(data.size()) != ModuleDataLength(entry.code1)) return false;
    // Starts from the catalogue entry's own record; whatever the data does not carry keeps the
    // value set there.
    ModuleRecord module = MakeModule(entry);
    IoSettings& moduleIo = module.io;
    const auto byte = [&data](int at) { return quint8(data[at]); };
    const auto word = [&data](int at) {
        return quint16(quint8(data[at]) | (quint8(data[at + 1]) << 8));
    };
    switch (entry.code1) {
        case 0x101:
        case 0x102:
            moduleIo.stopOutKeepY[0] = byte(0);
            // 0x101 has no second freeze byte, so the entry is set to 0 instead of being read.
            moduleIo.stopOutKeepY[1] = entry.code1 == 0x101 ? 0 : byte(1);
            break;
        case 0x111:
        case 0x211:
            moduleIo.filterTime[0] = byte(0);
            moduleIo.stopOutKeepY[0] = byte(1);
            break;
        case 0x120:
            moduleIo.filterTime[0] = byte(0);
            break;
        case 0x344:
            // Inputs go to entries 2 to 5, outputs to entries 0 to 3. For i = 1 the input's upper
            // limit is the word at 6, stored in aiTopLimit[3], and the output's is the word at 26,
            // stored in aqTopLimit[1].
            for (int i = 0; i < 4; ++i) {
                moduleIo.aiWorkMode[std::size_t(2 + i)] = byte(i);
                moduleIo.aiTopLimit[std::size_t(2 + i)] = word(4 + 2 * i);
                moduleIo.aiCorrection[std::size_t(2 + i)] = byte(12 + i);
                moduleIo.aiSampingTimes[std::size_t(2 + i)] = byte(16 + i);
                moduleIo.aqWorkMode[std::size_t(i)] = byte(20 + i);
                moduleIo.aqTopLimit[std::size_t(i)] = word(24 + 2 * i);
            }
            break;
        case 0x441:
        case 0x541:
            // One work mode serves the whole module here, and the channel values start at entry 0,
            // not at 2 as for 0x344.
            moduleIo.aiWorkMode[0] = byte(0);
            moduleIo.stopOutKeepY[0] = byte(1);
            for (int i = 0; i < 4; ++i) {
                moduleIo.aiRes[std::size_t(i)] = byte(2 + i);
                moduleIo.aiCorrection[std::size_t(i)] = byte(6 + i);
                moduleIo.aiSampingTimes[std::size_t(i)] = byte(10 + i);
            }
            break;
        default:
            break;
    }
    // Stored last, so a refused call leaves the placeholder or earlier record as it was.
    rightModules[index] = module;
    return true;
}
