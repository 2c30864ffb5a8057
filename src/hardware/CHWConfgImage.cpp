// The hardware download block: 128 bytes of CPU settings followed by the
// data of each right expansion module, chosen by its module code.

#include "hardware/CHWConfg.h"

namespace {

// The offsets noted in BuildImage add up to this size, so adding a field there means using up
// filler bytes or moving everything after it.
constexpr int kBlockSize = 128;
constexpr quint32 kModuleHeaderSize = 4;  // module code and data length, sent by the download
constexpr int kPasswordBytes = 12;
constexpr int kDigestBytes = 12;

// Module codes that carry settings to the PLC.
constexpr quint16 kDo8 = 0x101;
// A code added here needs a case both in AppendModuleData and in ModuleDataLength.
constexpr quint16 kDo16 = 0x102;
constexpr quint16 kDio = 0x111;
constexpr quint16 kDio2 = 0x211;
constexpr quint16 kDi = 0x120;
constexpr quint16 kAi4Aq4 = 0x344;
constexpr quint16 kTemp4 = 0x441;
constexpr quint16 kTemp4b = 0x541;

void PutU8(QByteArray& out, quint32 value) {
    out.append(static_cast<char>(value & 0xFF));
}

// Low byte first, then bits 8 to 15.
void PutU16(QByteArray& out, quint32 value) {
    // 5000 (0x1388) goes out as 0x88, 0x13. Bits above 15 are dropped, since PutU8 masks each
    // byte.
    PutU8(out, value);
    PutU8(out, value >> 8);
}

void PutPort(QByteArray& out, const PortSettings& port) {
    PutU8(out, port.mode);
    PutU8(out, port.baudrate);
    PutU8(out, port.id);
    PutU8(out, port.protocol);
    PutU16(out, port.timeout);
}

// The low byte of each of `count` characters, zero-filled to `size` bytes.
void PutLowBytes(QByteArray& out, const QString& text, qsizetype count, int size) {
    // `size` bytes are written whatever the text holds: "abc" with size 12 gives three characters
    // and nine zeros, and longer text is cut.
    for (int i = 0; i < size; ++i)
        PutU8(out, i < count && i < text.size() ? text[i].unicode() : 0u);
}

// Writes exactly as many bytes as ModuleDataLength gives for the same code, since the sizes
// reported elsewhere come from that table. Unlisted codes write nothing.
void AppendModuleData(QByteArray& out, const ModuleRecord& module) {
    const IoSettings& io = module.io;
    switch (module.ModuleCode()) {
        case kDo8:
        case kDo16:
            PutU8(out, io.stopOutKeepY[0]);
            PutU8(out, io.stopOutKeepY[1]);
            break;
        case kDio:
        case kDio2:
            PutU8(out, io.filterTime[0]);
            PutU8(out, io.stopOutKeepY[0]);
            break;
        case kDi:
            PutU8(out, io.filterTime[0]);
            // A zero fills the second byte, so this module has the same two-byte length as the
            // other digital ones.
            PutU8(out, 0);
            break;
        // The 32 bytes are 4 input modes, 8 for the input limits, 4 corrections, 4 sampling
        // counts, 4 output modes and 8 for the output limits. The last two loops cover whole
        // arrays, so the length depends on those having four entries.
        case kAi4Aq4:
            // The four inputs live in analog-input slots 2..5.
            for (int i = 2; i <= 5; ++i)
                PutU8(out, io.aiWorkMode[std::size_t(i)]);
            for (int i = 2; i <= 5; ++i)
                PutU16(out, io.aiTopLimit[std::size_t(i)]);
            for (int i = 2; i <= 5; ++i)
                PutU8(out, io.aiCorrection[std::size_t(i)]);
            for (int i = 2; i <= 5; ++i)
                PutU8(out, io.aiSampingTimes[std::size_t(i)]);
            for (quint8 mode : io.aqWorkMode)
                PutU8(out, mode);
            for (quint32 limit : io.aqTopLimit)
                PutU16(out, limit);
            break;
        case kTemp4:
        // Two single bytes and three groups of four make 14. Inputs are taken from slots 0 to 3
        // here, not 2 to 5.
        case kTemp4b:
            PutU8(out, io.aiWorkMode[0]);
            PutU8(out, io.stopOutKeepY[0]);
            for (int i = 0; i < 4; ++i)
                PutU8(out, io.aiRes[std::size_t(i)]);
            for (int i = 0; i < 4; ++i)
                PutU8(out, io.aiCorrection[std::size_t(i)]);
            for (int i = 0; i < 4; ++i)
                PutU8(out, io.aiSampingTimes[std::size_t(i)]);
            break;
        default:
            break;
    }
}

}  // namespace

quint32 CHWConfg::ModuleDataLength(quint16 moduleCode) {
    switch (moduleCode) {
        case kDo8:
        case kDo16:
        case kDio:
        case kDio2:
        case kDi:
            return 2;
        case kAi4Aq4:
            return 32;
        case kTemp4:
        case kTemp4b:
            return 14;
        default:
            return 0;
    }
}

quint32 CHWConfg::GetModuleImageExtra(qsizetype index) const {
    if (index < 0 || index >= rightModules.size()) return 0;
    return ModuleDataLength(rightModules[index].ModuleCode());
}

// Counts a header for each right module, even one without data. One module with 32 data bytes
// gives 128 + 4 + 32 = 164, while BuildImage appends 160 because it writes no headers.
quint32 CHWConfg::GetImageSize() const {
    quint32 size = kBlockSize;
    for (const ModuleRecord& module : rightModules)
        size += kModuleHeaderSize + ModuleDataLength(module.ModuleCode());
    return size;
}

void CHWConfg::BuildImage(QByteArray& out, const HwProjectContext& project) const {
    // `out` may already hold data, so the block's offsets count from here and not from the start
    // of the array.
    const qsizetype start = out.size();
    out.reserve(start + GetImageSize());
    const bool com2Exists =
        project.model.GetIniInt(QStringLiteral("HwConfig"), QStringLiteral("isCom2Exist")) != 0;
    const bool qzcan =
        project.model.GetIniInt(QStringLiteral("NwConfig"), QStringLiteral("IsSptQZCAN")) != 0;

    PutPort(out, com1);  // 0-5
    // Without COM2 its six bytes are still written as zeros, which keeps every later offset in
    // place.
    if (com2Exists)      // 6-11
        PutPort(out, com2);
    else
        out.append(6, '\0');
    for (int i = 0; i < 32; ++i)  // 12-43
        PutU8(out, io.filterTime[std::size_t(i)]);
    PutU8(out, cpu.isClrNonretainMem);                 // 44
    PutU8(out, qzcan ? project.qzcanSlaveCount : 0u);  // 45
    out.append(2, '\0');                               // 46-47
    PutU16(out, cpu.timeoutScanTime);                  // 48-49
    PutU8(out, cpu.isSoftSwitchValid);                 // 50
    PutU8(out, io.plusDelayTime);                      // 51
    // This order differs from RetainBounds: C1 comes before HC. The S, SM and SD ranges are not
    // sent. Fourteen words fill the 28 bytes.
    for (quint16 bound : {retainStartT, retainEndT, retainStartC, retainEndC, retainStartC1,
                          retainEndC1, retainStartHC, retainEndHC, retainStartM, retainEndM,
                          retainStartD, retainEndD, retainStartEF, retainEndEF})
        PutU16(out, bound);           // 52-79
    for (quint32 function : io.hsDI)  // 80-83
        PutU8(out, function);
    for (int i = 0; i < 5; ++i)  // 84-88
        PutU8(out, io.doGroFuncType[std::size_t(i)]);
    PutU8(out, 0);                       // 89
    for (quint8 mask : io.stopOutKeepY)  // 90-93
        PutU8(out, mask);
    PutU8(out, limitLevel);  // 94
    PutU8(out, 0);           // 95
    // At level 0 the count is 0, so twelve zeros go out even if a password is typed in. At other
    // levels Check demands 3 to 12 characters, which fit the field.
    PutLowBytes(out, plcPassword, limitLevel != 0 ? plcPassword.size() : 0,
                kPasswordBytes);  // 96-107
    out.append(4, '\0');          // 108-111: the checksum slot
    const bool hasPassword = !project.projectDigest.isEmpty();
    PutU8(out, hasPassword ? 1 : 0);                      // 112
    PutU8(out, project.compileWhileLocked != 0 ? 1 : 0);  // 113
    // Without a project digest the field is all zeros, matching the 0 in byte 112.
    PutLowBytes(out, project.projectDigest, hasPassword ? kDigestBytes : 0,
                kDigestBytes);                              // 114-125
    PutU8(out, static_cast<quint32>(rightModules.size()));  // 126
    PutU8(out, 0);                                          // 127
    // Guards the fixed layout in builds with assertions, and must run before module data makes
    // `out` longer.
    Q_ASSERT(out.size() - start == kBlockSize);
    // Module data follows in bus order with no separators, so the boundaries can be found only
    // from the module codes.
    for (const ModuleRecord& module : rightModules)
        AppendModuleData(out, module);
}
