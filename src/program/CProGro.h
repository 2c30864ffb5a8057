#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "common/ProtectionRecord.h"
#include "program/CProgram.h"
#include "program/ProgramKind.h"

class Archive;
class CInsLib;
struct DevTypeInfo;
struct ModelLibraries;
struct MsgLocator;
class ProgramLocationTarget;
class ProgramPrintPainter;

// What a new program starts with; the new-program dialogs fill it.
struct NewProgramSettings {
    QString name;
    qint32 number = 0;
    qint32 language = PL_LADDER;
    QString password;
    QString comment;
    // Interrupt programs only.
    qint32 interruptEnabled = 1;
    qint32 timerPeriod = 5;
    quint8 edge = 0;
    quint8 priority = 0;
};

// The program group of the project: main programs, function blocks and
// interrupt programs, each list sorted by number. The global order runs
// through all main programs, then all function blocks, then all interrupt
// programs.
class CProGro {
public:
    static constexpr quint16 kRecordVersion = 0x21;
    using ProgramList = std::vector<std::unique_ptr<CProgram>>;

    CProGro() = default;
    virtual ~CProGro() = default;
    CProGro(const CProGro&) = delete;
    CProGro& operator=(const CProGro&) = delete;

    ProtectionRecord groupProtection;
    ProtectionRecord listProtection[kProgramKindCount];

    const ProgramList& GetList(ProgramKind kind) const { return lists_[ListIndex(kind)]; }

    // --- lookups ---
    // Index in the kind's list, or -1.
    int FindProgram(int number, ProgramKind kind) const;
    CProgram* GetProgram(int number, ProgramKind kind) const;
    int GetProgramCount() const;
    // None beyond the last program.
    CProgram* GetProgramAt(int globalIndex) const;
    // 0 among the main programs, 1 among the function blocks, 2 beyond.
    int GetKindOfIndex(int globalIndex) const;
    CProgram* GetProgramByCode(quint32 code) const;
    // The smallest number from 0 to 999 that no program of the kind uses; -1 when none is free.
    int FindFreeNumber(ProgramKind kind) const;
    void SortByNumber(ProgramKind kind);

    // --- creation and deletion ---
    // Main program 0 named "主程序", ladder diagram with its first network.
    CProgram* CreateDefaultMainProgram(const CInsLib& insLib);
    // The limit refusal of a kind; true when another program may be made.
    [[nodiscard]] bool CanCreate(ProgramKind kind, QString* refusal) const;
    // Makes and inserts a new program from the dialog's settings; none with
    // the limit refusal. A new main program takes a copy of the first main
    // program's variables, history included; the others start empty. A
    // ladder body gets its first network.
    CProgram* CreateProgram(ProgramKind kind, const NewProgramSettings& settings,
                            const CInsLib& insLib, QString* refusal);
    // Inserts a program (an imported one) into its kind's list; none with
    // the limit refusal, and the program is then destroyed.
    CProgram* InsertProgram(std::unique_ptr<CProgram> program, QString* refusal);
    // False when the program does not exist or is the only main program
    // (with the refusal text for the user).
    [[nodiscard]] bool CanDeleteProgram(int number, ProgramKind kind, QString* refusal) const;
    void DeleteProgram(int number, ProgramKind kind);
    void DeleteAll();
    // Takes a program's edited properties and re-sorts its list when its
    // name, number or lock state changed. Nothing for a missing program.
    ProgramProperties::Change ApplyProperties(int number, ProgramKind kind,
                                              const ProgramProperties& edited);

    // Copies the variable table (with its history) of main program `index`
    // of the list into every other main program.
    void SyncMainVarLists(int index);

    // Fills the instruction library's last group with one call record per
    // function block.
    void RegisterFBInstructions(CInsLib& insLib) const;

    // The project's modified flag, for every program now and later.
    void SetModifiedNotifier(std::function<void()> notifier);

    // --- compile (all programs in one pass) ---
    // The number of the last (highest) main program, -1 without one.
    int GetLastMainNumber() const;
    // Compiles every program in global order and checks the limits across
    // programs. Diagnostics are masked when the project (`projectLocked`)
    // or the group is locked; `commentAndMonitorBytes` gives the comment and
    // monitor-table download sizes together. The counters only grow.
    void CompileAll(int& errors, int& warnings, quint32& codeBytes,
                    const ProgramCompileContext& context, bool projectLocked,
                    const std::function<quint32()>& commentAndMonitorBytes);
    // The depth of the function-block calls below a list of called blocks:
    // 0 for none, each level of calls one more, a call of a missing block
    // one level, and more than 7 (8) for a chain of 8 or for any recursion.
    // Every block is visited once.
    void CheckFBNesting(const QList<quint32>& calledBlocks, int& depth) const;

    // --- download, upload and checksum data ---
    // The 6-byte group information record.
    void BuildGroupInfoRecord(QByteArray& buffer) const;
    // 16, 24 or 22 bytes; 0 beyond the last program.
    int GetProgramHeaderSize(int globalIndex) const;
    // The download header of the program at a global index; false beyond the last.
    [[nodiscard]] bool BuildProgramHeader(int globalIndex, QByteArray& buffer) const;
    // Bytes of the program part of the download.
    quint32 GetCodeSize() const;
    // Bytes of program names, comments and variable texts in the comment
    // download (the shared main-program table counted once).
    quint32 GetProgramInfoSize() const;
    // Continues the project checksum over the group record, every program's
    // checksum record and every program's code.
    quint32 AccumulateChecksum(quint32 crc) const;
    // After an upload: strips the terminators and disassembles every
    // program's code into its instruction-list body. Returns a message per
    // program whose code does not decode (its code stays).
    QStringList DisassembleAllUploaded(const ModelLibraries& libs);
    // After an upload: turns the programs the headers gave as ladder back
    // into ladder. A program whose conversion is refused stays instruction
    // list with its code; one message per such program.
    QStringList ConvertUploadedToLD(const ProgramCompileContext& context);

    // --- navigation ---
    // Opens program `number` of `kind` at the locator's place; false when
    // there is no such program or it is locked.
    [[nodiscard]] bool GotoLocation(int number, ProgramKind kind, const MsgLocator& locator,
                                    ProgramLocationTarget& target) const;

    // --- printing ---
    // The printed height of all programs.
    int GetPrintHeight(ProgramPrintPainter& painter) const;
    // Prints the programs that reach into the band [bandTop, bandBottom) of
    // the whole drawing, in global order, from `y` (the top of the first
    // program) on: one that ends above the band only advances `y`, and the
    // walk stops at the first one that starts below it.
    void PrintPage(ProgramPrintPainter& painter, int bandTop, int bandBottom, int& y) const;

    // --- online monitoring (rows of all programs in global order) ---
    // No rows in device-monitor mode.
    int GetMonitorRowCount(bool deviceMonitorMode) const;
    // Rows before the part (0 variable table, 1 body) of the program;
    // `found` false when the program is not in the group.
    int GetMonitorRowBase(const CProgram& program, int part, bool& found) const;
    // Read requests from the global program row `cursor` on: 2 bytes per
    // bit, byte-group or word address, 1 per local variable slot or row, at
    // most `maximum`. `cursor` ends on the first row not taken. Nothing in
    // device-monitor mode.
    int CollectBitAddresses(std::span<quint8> buffer, int& cursor, int maximum,
                            bool deviceMonitorMode) const;
    int CollectByteAddresses(std::span<quint8> buffer, int& cursor, int maximum,
                             bool deviceMonitorMode) const;
    int CollectWordAddresses(std::span<quint8> buffer, int& cursor, int maximum,
                             bool deviceMonitorMode) const;
    int CollectTempNumbers(std::span<quint8> buffer, int& cursor, int maximum,
                           bool deviceMonitorMode) const;
    int CollectIoNumbers(std::span<quint8> buffer, int& cursor, int maximum,
                         bool deviceMonitorMode) const;
    // Replies for the rows from `cursor` on; they return what they used.
    int StoreBitValues(std::span<const quint8> reply, int firstBit, int& cursor, int count);
    int StoreByteValues(std::span<const quint8> reply, int& cursor, int count);
    int StoreWordValues(std::span<const quint8> reply, int& cursor, int count);
    int StoreTempValues(std::span<const quint8> reply, int& cursor, int count);
    int StoreIoValues(std::span<const quint8> reply, int& cursor, int count);
    // The write payload for the body item at global program row `row`; the
    // PLC address, or 0 with `length` 0 (variable rows are never written).
    quint16 BuildBitWriteRequest(std::span<quint8> buffer, int& length, int row) const;
    quint16 BuildWordWriteRequest(std::span<quint8> buffer, int& length, int row) const;
    void EndMonitorAll();
    void ClearMonitorLists();

    // --- record ---
    // Stores the group (version 0x21), or loads versions 0x20 and 0x21.
    // Loading throws ArchiveError with the message of the group or of the
    // failing program and leaves the group unchanged. `messages`, when
    // given, receives what the programs' records held and the group left out.
    void Serialize(Archive& ar, const DevTypeInfo& projectModel, const CInsLib& insLib,
                   QStringList* messages = nullptr);

private:
    // Walks the programs in global order for one kind of monitor request.
    template <typename Step>
    void WalkMonitorRows(int& cursor, Step&& step) const;
    int CollectRequest(CProgram::MonitorClass what, std::span<quint8> buffer, int& cursor,
                       int maximum, bool deviceMonitorMode) const;
    int StoreReply(CProgram::MonitorClass what, std::span<const quint8> reply, int firstBit,
                   int& cursor, int count);
    // The program holding global program row `row`, with the row inside it.
    const CProgram* FindMonitorRow(int row, int& local) const;
    static int ListIndex(ProgramKind kind) { return IsProgramKind(kind) ? int(kind) : 0; }
    ProgramList& List(ProgramKind kind) { return lists_[ListIndex(kind)]; }
    CProgram* Insert(std::unique_ptr<CProgram> program);

    ProgramList lists_[kProgramKindCount];
    std::function<void()> modified_;
};
