#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <span>

#include "common/ProtectionRecord.h"
#include "ladder/CLadder.h"
#include "program/CILData.h"
#include "program/CVarList.h"
#include "program/ProgramCompileContext.h"
#include "program/ProgramKind.h"
#include "program/ProgramMonitor.h"
#include "program/ProgramProperties.h"

class Archive;
class CInsLib;
class OutputList;
struct DevTypeInfo;
struct ModelLibraries;

// One program of the controller: a main program, a function block or an
// interrupt program, in ladder diagram or instruction list, with its local
// variables. Both bodies exist; the language selects the one in use.
// Programs are owned by the program group and never copied or moved, so that
// their bodies may refer to their variable table.
class CProgram {
public:
    static constexpr quint16 kRecordVersion = 0x23;

    // Outcome of the single-program file commands.
    enum PgFileResult : int {
        kDone = 0,
        kUnreadable = 1,
        kImportOpenFailed = 2,
        kExportOpenFailed = 3
    };

    CProgram();
    virtual ~CProgram() = default;
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    // --- fields ---
    ProtectionRecord protection;
    QString name;
    qint32 number = 0;
    qint32 language = PL_LADDER;
    qint32 kind = PK_MAIN;
    QString comment;
    qint32 interruptEnabled = 0;
    quint8 priority = 0;
    qint32 timerPeriod = 5;
    quint8 edge = 0;  // 0 rising, 1 falling
    // Filled by the compilers at each compile.
    QList<quint32> calledBlocks;
    QList<quint32> labels;
    QByteArray code;
    bool powerFlowError = false;

    CILData& GetIL() { return il_; }
    const CILData& GetIL() const { return il_; }
    CVarList& GetVarList() { return vars_; }
    const CVarList& GetVarList() const { return vars_; }
    // The ladder body; it refers to this program's variable table.
    CLadder& GetLadder() { return ladder_; }
    const CLadder& GetLadder() const { return ladder_; }
    // Gives a new program in ladder diagram its first network.
    void InitLadder(const CInsLib& insLib) { ladder_.InitNew(insLib); }

    ProgramKind GetKind() const { return ProgramKind(kind); }
    bool IsLocked() const { return protection.IsLocked(); }
    // "MPG3", "FB7" or "INT2".
    QString GetShortName() const;
    // "MPG3: name".
    QString GetTitle() const;
    quint16 GetProgramId() const { return ProgramIdOf(GetKind(), number); }
    quint32 GetItemCode() const { return ProgramItemCode(GetKind(), number); }

    // Empties the variable table and the body of the current language.
    void ClearContents();
    // Derives the digest from a new password text (an empty text removes the
    // protection); the unlocked flag is left alone.
    void SetPassword(const QString& text);

    // The properties dialog's fields, and taking them back after OK: name
    // (trimmed) and number, the interrupt settings of an interrupt program,
    // the unlocked flag, a new password when the password text was changed
    // (an empty one removes the protection), and the comment.
    ProgramProperties GetProperties() const;
    ProgramProperties::Change ApplyProperties(const ProgramProperties& edited);

    // Variable texts for the download and upload; no undo step.
    int GetVarCount() const { return int(vars_.GetCurrentVars().size()); }
    QString GetVarName(int i) const;
    QString GetVarComment(int i) const;
    void SetVarName(int i, const QString& text);
    void SetVarComment(int i, const QString& text);
    int CountVarsOfClass(VarClass varClass) const { return vars_.CountVarsOfClass(varClass); }

    // Called when the instruction-list history moves (the project's modified flag).
    void SetModifiedNotifier(const std::function<void()>& notifier) {
        il_.SetModifiedNotifier(notifier);
    }

    // --- compile and conversion ---
    // Compiles the program in its language: diagnostics to the context's
    // output list (masked when `visible` is off or the program is locked),
    // the program limits, then the code with its terminator, only while
    // `counts.errors` is still 0; otherwise the code is emptied. The
    // counters accumulate; the code length is added to `counts.codeBytes`.
    void Compile(ProgramCompileCounts& counts, bool visible, const ProgramCompileContext& context);
    // The single-program Compile command: empties the output list, writes
    // the progress line, compiles. The caller adds the summary lines.
    void CompileAndReport(ProgramCompileCounts& counts, const ProgramCompileContext& context);
    // Compile, then convert the body into the other language's body; the
    // caller switches the language on success. Refused (with the message)
    // for a body with a power-flow error, or for an instruction-list body
    // with an unknown instruction.
    [[nodiscard]] bool ConvertLDToIL(const ProgramCompileContext& context, QString* error);
    [[nodiscard]] bool ConvertILToLD(const ProgramCompileContext& context, QString* error);
    // Turns the (terminator-free) uploaded code into the instruction-list
    // body. False with the message when the code does not decode; the lines
    // decoded before the fault still replace the body, and the code stays.
    [[nodiscard]] bool DisassembleUploadedCode(const ModelLibraries& libs, QString* error);

    // --- body comments of the download ---
    int GetCommentCount() const;
    QString GetCommentText(int i) const;
    // The network or line index of comment i.
    int GetCommentIndex(int i) const;
    // After an upload: puts comment i back into the body.
    void SetCommentText(int i, const QString& text);

    // --- find in programs ---
    // One find hit per match in the variable table, then in the body;
    // masked when the program is locked. Returns the hits.
    int FindInProgram(const QString& text, bool matchCase, bool wholeWord, OutputList& out) const;

    // --- download data ---
    // 2 bits per input/output variable in table order: 1 BOOL, 2 INT16, 3 INT32.
    quint16 GetIoTypeMask() const;
    // The download header: 16 bytes for a main program, 24 for a function
    // block or INT0..INT4, 22 for INT5.
    int GetDownloadHeaderSize() const;
    void BuildDownloadHeader(QByteArray& buffer) const;
    // The program's input to the project checksum.
    void BuildInfoRecord(QByteArray& buffer) const;
    // Bytes of the name, comment, body comments and (when asked) variable
    // texts in the comment download.
    quint32 GetInfoSize(bool withVarTexts) const;

    // --- online monitoring ---
    // The body's monitor list and the open window's hooks.
    ProgramMonitor& GetMonitor() { return monitor_; }
    const ProgramMonitor& GetMonitor() const { return monitor_; }
    // The kinds of values a monitor request reads.
    enum class MonitorClass { Bits, Bytes, Words, Temps, Io };
    // Rows: the visible variable rows, then the body's items (ladder and
    // instruction list only).
    int GetMonitorRowCount() const;
    // Rows before a part: 0 for the variable table, the visible variable
    // rows for the body.
    int GetMonitorRowBase(int part) const;
    // A read request from row `cursor` (counted from the program's first
    // row) on; see CProGro::CollectBitAddresses. Variable rows give only
    // local-variable numbers.
    int CollectMonitorRequest(MonitorClass what, std::span<quint8> buffer, int& cursor,
                              int maximum) const;
    // A reply for the rows from `cursor` on; `firstBit` only for bits.
    int StoreMonitorReply(MonitorClass what, std::span<const quint8> reply, int firstBit,
                          int& cursor, int count);
    // Write payloads of the body item at program row `row`.
    quint16 BuildBitWriteRequest(std::span<quint8> buffer, int& length, int row) const;
    quint16 BuildWordWriteRequest(std::span<quint8> buffer, int& length, int row) const;
    // With an open window: the variable pane republishes its rows and the
    // body rebuilds its list. Returns the body's selected item as a row of
    // the program, -1 for none (also without a window).
    int RefreshMonitorList();
    void EndMonitor();
    // The variable table shows no rows and the body's list is emptied.
    void ClearMonitorList();

    // --- record ---
    // Stores the record (version 0x23), or loads one of versions 0x20-0x23.
    // A version-0x22 record carries a model record whose codes must equal
    // those of `projectModel`. `insLib` turns older ladder networks back into
    // graphs. Loading throws ArchiveError with the user's message and leaves
    // the program unchanged on any failure. A variable the table has no
    // place for is left out; `messages`, when given, receives a line naming it.
    void Serialize(Archive& ar, const DevTypeInfo& projectModel, const CInsLib& insLib,
                   QStringList* messages = nullptr);

    // --- single-program file (".pg": the record alone) ---
    [[nodiscard]] bool WriteFile(QIODevice& device, QString* error);
    // Reads a whole file into a new program; none, with the message, on failure.
    static std::unique_ptr<CProgram> ReadFile(QIODevice& device, const DevTypeInfo& projectModel,
                                              const CInsLib& insLib, QString* error);
    // The file commands once the user has chosen a path: kDone, or
    // kExportOpenFailed / kImportOpenFailed with the path and the system's
    // reason, or kUnreadable with the record's message.
    [[nodiscard]] PgFileResult ExportToPath(const QString& path, QString* error);
    static std::unique_ptr<CProgram> ImportFromPath(const QString& path,
                                                    const DevTypeInfo& projectModel,
                                                    const CInsLib& insLib, PgFileResult* result,
                                                    QString* error);
    // The file name offered on export: name and number, without characters
    // that a file name may not hold.
    QString DefaultFileName() const;

private:
    void Store(Archive& ar);
    void Load(Archive& ar, const DevTypeInfo& projectModel, const CInsLib& insLib,
              QStringList* messages);

    CILData il_;
    CVarList vars_;
    CLadder ladder_;
    ProgramMonitor monitor_;
};
