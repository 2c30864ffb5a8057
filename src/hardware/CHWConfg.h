#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

#include "common/ProtectionRecord.h"
#include "hardware/CpuSettings.h"
#include "hardware/HwFileResult.h"
#include "hardware/HwModuleRow.h"
#include "hardware/HwProjectContext.h"
#include "hardware/HwUploadedBlock.h"
#include "hardware/IoSettings.h"
#include "hardware/ModuleRecord.h"
#include "hardware/PortSettings.h"
#include "model/DevTypeInfo.h"

class Archive;
class IniFile;
class OutputList;

// The hardware configuration of the project's controller: its serial ports,
// CPU parameters, retentive ranges, own I/O settings, protection level and
// PLC password, and the expansion modules on both sides of the CPU.
//
// The fields from rs232 to plcPasswordConfirm form the settings part, which
// is copied as one unit. The left modules, selectedTab and selectedRow are
// never stored or downloaded.
class CHWConfg {
public:
    CHWConfg() = default;
    CHWConfg(const CHWConfg&) = default;
    CHWConfg& operator=(const CHWConfg&) = default;
    virtual ~CHWConfg() = default;

    ProtectionRecord protection;
    PortSettings rs232;
    PortSettings com1;  // RS485 channel 1
    PortSettings com2;  // RS485 channel 2
    CpuSettings cpu;
    // Retentive ranges: first and last device number of each area.
    quint16 retainStartS = 0, retainEndS = 0;
    quint16 retainStartT = 0, retainEndT = 0;
    quint16 retainStartC = 0, retainEndC = 0;  // counters 0..199
    quint16 retainStartHC = 0, retainEndHC = 0;
    quint16 retainStartSM = 0, retainEndSM = 0;
    quint16 retainStartM = 0, retainEndM = 0;
    quint16 retainStartSD = 0, retainEndSD = 0;
    quint16 retainStartD = 0, retainEndD = 0;
    quint16 retainStartEF = 0, retainEndEF = 0;
    quint16 retainStartC1 = 0, retainEndC1 = 0;  // counters from 200
    IoSettings io;
    // 0 full rights, 1 password to download, 2 password to upload and
    // download, 3 upload forbidden; the PLC enforces it.
    quint8 limitLevel = 0;
    // The PLC password as typed on the protection page. It goes into the
    // stored record and the download block, which the controller needs, and
    // nowhere else.
    QString plcPassword;
    QString plcPasswordConfirm;
    QList<ModuleRecord> rightModules;  // bus order, index 0 next to the CPU
    QList<ModuleRecord> leftModules;   // index 0 next to the CPU
    quint32 selectedTab = 0;
    quint32 selectedRow = 0;

    static constexpr int kRetainBoundCount = 20;

    // --- Defaults from a model's or module's ini file, section "HwConfig" ---

    // Empties both module lists, then reads the port, CPU, retentive and I/O
    // keys and limitLevel. A missing file or key gives 0.
    void LoadDefaults(const QString& iniPath);
    void LoadPortDefaults(const QString& iniPath);
    void LoadCpuDefaults(const QString& iniPath);
    void LoadRetainDefaults(const QString& iniPath);
    // The I/O keys into `io`; entries without a key keep their values.
    static void LoadIoDefaults(const QString& iniPath, IoSettings& io);
    // A new module of a catalogue entry, its I/O settings read from the
    // entry's own ini file.
    static ModuleRecord MakeModule(const DevTypeInfo& device);

    // Integer key of the ini file of module n: n 0 the project's model,
    // n >= 1 right module n - 1; 0 when missing.
    int GetModuleDeviceInt(const DevTypeInfo& projectModel, qsizetype n, const QString& section,
                           const QString& key) const;

    // --- I/O numbering (module n: 0 the CPU, n right module n - 1) ---

    // First input (output) point of module n; the CPU and each module before
    // it take their point count rounded up to whole bytes.
    quint32 FirstInputByte(qsizetype n) const;
    quint32 FirstOutputByte(qsizetype n) const;
    // First analog input (output) channel of module n, without rounding.
    quint32 FirstAiChannel(qsizetype n) const;
    quint32 FirstAqChannel(qsizetype n) const;

    // --- Module-list rows ---

    qsizetype RowCount() const { return leftModules.size() + 1 + rightModules.size(); }
    qsizetype CpuRow() const { return leftModules.size(); }
    HwModuleRow LocateRow(qsizetype row) const;

    // Copies the settings part (rs232 .. plcPasswordConfirm).
    void CopySettings(const CHWConfg& source);

    // --- The stored record (project file and ".hw" file) ---

    // Stores the current record with `model` as its model record, or loads a
    // record of any form this program wrote: the model record goes into
    // `model`, the rest replaces the stored fields, the left modules are
    // emptied and the configuration is locked when it has a password.
    // Throws ArchiveError on a damaged or unknown record; then neither this
    // configuration nor `model` has changed.
    void Serialize(Archive& ar, DevTypeInfo& model);
    // The I/O block record. Loading leaves the fields that an older form
    // lacks as they were; throws ArchiveError like Serialize.
    static void SerializeIo(Archive& ar, IoSettings& io);
    // The module record: tag, catalogue entry, I/O block.
    static void SerializeModule(Archive& ar, ModuleRecord& module);

    // Writes the configuration into a ".hw" file (export) or imports one
    // (`exportFlag` false): an empty path means the user cancelled the file
    // dialog. An import reads into a scratch configuration and takes it only
    // when its model code equals the project's; otherwise nothing changes.
    [[nodiscard]] HwFileResult ExportImport(bool exportFlag, const QString& path,
                                            const DevTypeInfo& projectModel);

    // --- Check and download block ---

    // Checks the password rule and the retentive limit; writes the compiling
    // line and one error line per failed rule to `out`, adds the errors to
    // `errors` and the download size to `bytes`. True when `errors` is 0.
    [[nodiscard]] bool Check(int& errors, int& warnings, quint32& bytes,
                             const HwProjectContext& project, OutputList& out) const;
    // Clears `out`, checks, then writes the compile summary line.
    [[nodiscard]] bool CheckAndReport(int& errors, int& warnings, quint32& bytes,
                                      const HwProjectContext& project, OutputList& out) const;
    // Appends the 128-byte block and each right module's data.
    void BuildImage(QByteArray& out, const HwProjectContext& project) const;
    // 128 plus, per right module, a 4-byte header and its data.
    quint32 GetImageSize() const;
    // Data length of right module `index` (0 for an index out of range).
    quint32 GetModuleImageExtra(qsizetype index) const;
    // Data length of a module of that code: 2, 32, 14 or 0.
    static quint32 ModuleDataLength(quint16 moduleCode);

    // --- Upload: the block and module data read back ---

    // Takes the 128-byte block as the controller returns it, on a
    // configuration reset to the model's defaults: the ports are reset to
    // the model's again first, COM2 is taken only when the model has it, and
    // the right modules become `moduleCount` default records to be filled by
    // ApplyUploadedModule. False, with nothing changed, for a block that no
    // download sends (wrong size, a protection level above 3).
    [[nodiscard]] bool ApplyUploadedBlock(const QByteArray& block, const DevTypeInfo& model,
                                          HwUploadedBlock& project);
    // Right module `index` becomes a module of catalogue entry `entry` with
    // the I/O defaults of its ini file, then takes the uploaded data. False
    // when the index is out of range or the data length is not its code's.
    [[nodiscard]] bool ApplyUploadedModule(qsizetype index, const DevTypeInfo& entry,
                                           const QByteArray& data);

    // The retentive words the check counts, and the limit of a model.
    qint64 RetainWordCount() const;
    static quint32 RetainWordLimit(const DevTypeInfo& model);

private:
    void ReadPortDefaults(const IniFile& ini);
    void ReadCpuDefaults(const IniFile& ini);
    void ReadRetainDefaults(const IniFile& ini);
    static void ReadIoDefaults(const IniFile& ini, IoSettings& io);
    std::array<quint16*, kRetainBoundCount> RetainBounds();
    std::array<const quint16*, kRetainBoundCount> RetainBounds() const;
    void WriteRecord(Archive& ar, DevTypeInfo& model) const;
    void ReadRecord(Archive& ar, DevTypeInfo& model);
    void TakeLoaded(const CHWConfg& loaded);
    quint32 FirstPoint(qsizetype n, quint8 IoSettings::*count, bool roundToBytes) const;
    const DevTypeInfo* ModuleDevice(const DevTypeInfo& projectModel, qsizetype n) const;
};
