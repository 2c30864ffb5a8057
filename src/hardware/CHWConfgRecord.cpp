// The stored record of the hardware configuration, its I/O block and its
// module records, in every form this program has written.

#include "common/Archive.h"
#include "hardware/BitField.h"
#include "hardware/CHWConfg.h"
#include "hardware/HardwareTexts.h"

namespace {

// A tag opens the whole record, each module and each I/O block, and a reader picks its layout by
// it. Files with the older tags still have to load, so a changed layout needs a new number and a
// further case in the readers.
constexpr quint16 kTag32 = 32;
constexpr quint16 kTag33 = 33;
constexpr quint16 kTag34 = 34;
constexpr quint16 kTag35 = 35;
// The same tag heads the outer record and the I/O block inside it, while module records count
// separately and stand at 33.
constexpr quint16 kRecordTag = kTag35;
constexpr quint16 kModuleTag = kTag33;

// The smallest module record of any form: tag, old catalogue entry (an empty
// 8-bit text and eight bytes), the smallest I/O block (tag 32).
constexpr qint64 kMinOldDeviceBytes = 1 + 2 + 2 + 4;
// The terms follow the order in which ReadIo reads a tag 32 block: tag, four counts, one filter
// time, the dropped byte and flags, and so on. They add up to 194 bytes.
constexpr qint64 kMinIoBytes =
    2 + 4 + 4 + 1 + 16 + 6 + 4 + 16 + 36 + 36 + 11 + 9 + 16 + 1 + 16 + 16;
// That is 2 + 9 + 194 = 205 bytes, the least one list entry can take up. ReadRecord hands it to
// ReadList, so it must not exceed the size of a module that some older form really holds.
constexpr qint64 kMinModuleBytes = 2 + kMinOldDeviceBytes + kMinIoBytes;

// Does not return, so the code behind a tag check can rely on a known tag.
[[noreturn]] void ThrowRecord(QStringView message) {
    throw ArchiveError(ArchiveError::Kind::BadRecord, message.toString());
}

// Arrays of u8 or u32 items, read into entries [first, first + count).
template <typename T, std::size_t N>
void ReadU8s(Archive& ar, std::array<T, N>& out, std::size_t first = 0, std::size_t count = N) {
    // The default count is the full N, so a caller that passes a `first` above 0 must also pass a
    // count reduced by it, or the loop runs past the array.
    for (std::size_t i = first; i < first + count; ++i)
        out[i] = ar.ReadU8();
}

template <std::size_t N>
void ReadU32s(Archive& ar, std::array<quint32, N>& out, std::size_t first = 0,
              std::size_t count = N) {
    for (std::size_t i = first; i < first + count; ++i)
        out[i] = ar.ReadU32();
}

// Packed fields: each stored as a u32, kept to its width.
template <std::size_t N>
void ReadFields(Archive& ar, std::array<quint8, N>& out, int bits, std::size_t first = 0,
                std::size_t count = N) {
    // The full four bytes are consumed even where one or two bits are kept; otherwise the fields
    // that follow would be read from the wrong place.
    for (std::size_t i = first; i < first + count; ++i)
        out[i] = static_cast<quint8>(CutToBits(ar.ReadU32(), bits));
}

template <std::size_t N>
void WriteU8s(Archive& ar, const std::array<quint8, N>& values) {
    for (quint8 v : values)
        ar.WriteU8(v);
}

// T may be narrower than the stored form: the quint8 work modes are widened to four bytes here,
// which is what ReadFields expects.
template <typename T, std::size_t N>
void WriteU32s(Archive& ar, const std::array<T, N>& values) {
    for (T v : values)
        ar.WriteU32(v);
}

void WritePort(Archive& ar, const PortSettings& port) {
    ar.WriteU32(port.id);
    ar.WriteU32(port.baudrate);
    ar.WriteU32(port.protocol);
    ar.WriteU32(port.mode);
    ar.WriteU32(port.timeout);
}

// The values go through locals because C++ does not fix the order in which call arguments are
// evaluated. With the reads inside the Assign call, the fields could be swapped.
void ReadPort(Archive& ar, PortSettings& port, int modeBits) {
    const quint32 id = ar.ReadU32();
    const quint32 baudrate = ar.ReadU32();
    const quint32 protocol = ar.ReadU32();
    const quint32 mode = ar.ReadU32();
    const quint32 timeout = ar.ReadU32();
    port.Assign(id, baudrate, protocol, mode, timeout, modeBits);
}

// Writes the newest form whatever form was loaded. Order and widths must match the tag 35 path of
// ReadIo step by step.
void WriteIo(Archive& ar, const IoSettings& io) {
    ar.WriteU16(kRecordTag);
    ar.WriteU8(io.diNum);
    ar.WriteU8(io.doNum);
    ar.WriteU8(io.aiNum);
    ar.WriteU8(io.aoNum);
    WriteU32s(ar, io.filterTime);
    WriteU32s(ar, io.hsDI);
    WriteU8s(ar, io.doGroFuncType);
    ar.WriteU8(io.plusDelayTime);
    WriteU8s(ar, io.stopOutKeepY);
    WriteU32s(ar, io.aiWorkMode);
    WriteU32s(ar, io.aiBtmLimit);
    WriteU32s(ar, io.aiTopLimit);
    WriteU8s(ar, io.aiRes);
    WriteU8s(ar, io.aiSampingTimes);
    WriteU8s(ar, io.aiCorrection);
    WriteU32s(ar, io.aqWorkMode);
    ar.WriteU8(io.stopOutKeepAQ03);
    WriteU32s(ar, io.aqBtmLimit);
    WriteU32s(ar, io.aqTopLimit);
}

// Reads a block of the given form into `io`, leaving what the form lacks.
void ReadIo(Archive& ar, quint16 tag, IoSettings& io) {
    io.diNum = ar.ReadU8();
    io.doNum = ar.ReadU8();
    io.aiNum = ar.ReadU8();
    io.aoNum = ar.ReadU8();
    // Tag 32 has a single filter time and no high-speed input modes; the other filter times and
    // hsDI keep what the caller put into `io`.
    if (tag == kTag32) {
        io.filterTime[0] = ar.ReadU32();
        // A byte and four flags that the controllers no longer have.
        ar.ReadU8();
        for (int i = 0; i < 4; ++i)
            ar.ReadU32();
    } else {
        ReadU32s(ar, io.filterTime);
        ReadU32s(ar, io.hsDI);
    }
    ReadU8s(ar, io.doGroFuncType);
    if (tag == kTag35) io.plusDelayTime = ar.ReadU8();
    ReadU8s(ar, io.stopOutKeepY);
    // Tags 34 and 35 store the analog arrays from entry 0 and also aiRes.
    const bool full = tag >= kTag34;
    // The older forms hold analog inputs 2..10 (work modes 2..5) only.
    const std::size_t first = full ? 0 : 2;
    // Starting at 2 shortens the count by 2 as well: six work modes give four reads into entries 2
    // to 5, and the limits give nine reads each.
    ReadFields(ar, io.aiWorkMode, IoSettings::kAiWorkModeBits, first, io.aiWorkMode.size() - first);
    ReadU32s(ar, io.aiBtmLimit, first, io.aiBtmLimit.size() - first);
    ReadU32s(ar, io.aiTopLimit, first, io.aiTopLimit.size() - first);
    if (full) ReadU8s(ar, io.aiRes);
    // The sampling times are complete in the old forms too, so they take no `first`, unlike the
    // corrections after them.
    ReadU8s(ar, io.aiSampingTimes);
    ReadU8s(ar, io.aiCorrection, first, io.aiCorrection.size() - first);
    ReadFields(ar, io.aqWorkMode, IoSettings::kAqWorkModeBits);
    io.stopOutKeepAQ03 = ar.ReadU8();
    ReadU32s(ar, io.aqBtmLimit);
    ReadU32s(ar, io.aqTopLimit);
}

// Gives ReadList a function that returns one item by value. The archive must be loading, since
// SerializeModule would otherwise write the empty record.
ModuleRecord ReadModule(Archive& ar) {
    ModuleRecord module;
    CHWConfg::SerializeModule(ar, module);
    return module;
}

}  // namespace

void CHWConfg::SerializeIo(Archive& ar, IoSettings& io) {
    if (ar.IsStoring()) {
        WriteIo(ar, io);
        return;
    }
    const quint16 tag = ar.ReadU16();
    // The forms are consecutive, so a range check is enough; anything outside is refused before a
    // byte of the block is interpreted.
    if (tag < kTag32 || tag > kTag35) ThrowRecord(HardwareTexts::kModuleRecordError);
    // Read into a copy so that a damaged block leaves `io` as it was.
    IoSettings read = io;
    ReadIo(ar, tag, read);
    io = read;
}

void CHWConfg::SerializeModule(Archive& ar, ModuleRecord& module) {
    if (ar.IsStoring()) {
        ar.WriteU16(kModuleTag);
        module.device.Serialize(ar);
        WriteIo(ar, module.io);
        return;
    }
    const quint16 tag = ar.ReadU16();
    ModuleRecord read;
    // This tag chooses the form of the catalogue entry alone. The I/O block brings its own tag, so
    // a module tagged 33 may still hold an I/O block tagged 32.
    if (tag == kTag32)
        read.device.SerializeOld(ar);
    else if (tag == kTag33)
        read.device.Serialize(ar);
    else
        ThrowRecord(HardwareTexts::kModuleRecordError);
    // `read` is freshly built, so I/O fields that an old form lacks end up with the defaults of
    // ModuleRecord, not with values from the caller's module.
    SerializeIo(ar, read.io);
    module = read;
}

void CHWConfg::Serialize(Archive& ar, DevTypeInfo& model) {
    if (ar.IsStoring()) {
        WriteRecord(ar, model);
        return;
    }
    // Everything is read into temporaries first. If an ArchiveError is thrown halfway, neither
    // this object nor `model` has changed.
    CHWConfg loaded;
    DevTypeInfo loadedModel;
    loaded.ReadRecord(ar, loadedModel);
    TakeLoaded(loaded);
    // Runs after TakeLoaded, once the new digest is in place and nothing more can fail in reading.
    protection.ResetAfterLoad();
    model = loadedModel;
}

void CHWConfg::WriteRecord(Archive& ar, DevTypeInfo& model) const {
    ar.WriteU16(kRecordTag);
    ar.WriteString(protection.digest);
    // The empty text still has to be written, because ReadRecord expects a string at this place
    // under tag 35.
    ar.WriteString(QString());  // the element password itself is never stored
    model.Serialize(ar);
    WritePort(ar, rs232);
    WritePort(ar, com1);
    WritePort(ar, com2);
    ar.WriteU32(cpu.isClrNonretainMem);
    ar.WriteU32(cpu.isSoftSwitchValid);
    ar.WriteU32(cpu.isFixScanTime);
    ar.WriteU32(cpu.isStopWhenWarn);
    ar.WriteU32(cpu.timeoutScanTime);
    ar.WriteU32(cpu.fixScanTime);
    // The bounds carry no names in the record, so their order comes from RetainBounds alone, for
    // writing and reading alike. Reordering that list would change the meaning of existing files.
    for (const quint16* bound : RetainBounds())
        ar.WriteU16(*bound);
    WriteIo(ar, io);
    ar.WriteU8(limitLevel);
    ar.WriteString(plcPassword);
    ar.WriteString(plcPasswordConfirm);
    ar.WriteU32(static_cast<quint32>(rightModules.size()));
    for (const ModuleRecord& module : rightModules) {
        // SerializeModule serves both directions and takes a non-const reference, while the list
        // is const here; hence the copy.
        ModuleRecord copy = module;
        SerializeModule(ar, copy);
    }
}

// Fills the object it is called on field by field and may throw in between, so Serialize calls it
// on a temporary.
void CHWConfg::ReadRecord(Archive& ar, DevTypeInfo& model) {
    const quint16 tag = ar.ReadU16();
    if (tag < kTag32 || tag > kTag35) ThrowRecord(HardwareTexts::kRecordError);
    protection.digest = ar.ReadString();
    if (tag == kTag35) ar.ReadString();  // the element password text: dropped
    if (tag == kTag32)
        model.SerializeOld(ar);
    else
        model.Serialize(ar);
    // Records before tag 34 have no RS232 settings; the fixed values stand in and nothing is read
    // from the archive.
    if (tag >= kTag34)
        ReadPort(ar, rs232, PortSettings::kRs232ModeBits);
    else
        rs232.Assign(1, 7, 1, 0, 20, PortSettings::kRs232ModeBits);  // 115200, 8 E 1, RTU, 200 ms
    ReadPort(ar, com1, PortSettings::kComModeBits);
    ReadPort(ar, com2, PortSettings::kComModeBits);
    const quint32 clr = ar.ReadU32();
    const quint32 softSwitch = ar.ReadU32();
    const quint32 fixScan = ar.ReadU32();
    const quint32 stopWhenWarn = ar.ReadU32();
    const quint32 timeoutScan = ar.ReadU32();
    const quint32 fixScanMs = ar.ReadU32();
    cpu.Assign(clr, softSwitch, fixScan, stopWhenWarn, timeoutScan, fixScanMs);
    for (quint16* bound : RetainBounds())
        *bound = ar.ReadU16();
    SerializeIo(ar, io);
    limitLevel = ar.ReadU8();
    plcPassword = ar.ReadString();
    plcPasswordConfirm = ar.ReadString();
    // Left modules are not part of the record, so a loaded configuration has none.
    leftModules.clear();
    rightModules = ar.ReadList<ModuleRecord>(kMinModuleBytes, ReadModule);
}

// Takes over what ReadRecord filled, except the model, which Serialize assigns itself.
void CHWConfg::TakeLoaded(const CHWConfg& loaded) {
    protection.digest = loaded.protection.digest;
    CopySettings(loaded);
    rightModules = loaded.rightModules;
    leftModules.clear();
}
