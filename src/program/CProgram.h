#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "common/ProtectionRecord.h"
#include "ladder/CLadder.h"
#include "program/CILData.h"
#include "program/CVarList.h"
#include "program/ProgramKind.h"
#include "program/ProgramProperties.h"

class Archive;
class CInsLib;
struct DevTypeInfo;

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

    // --- record ---
    // Stores the record (version 0x23), or loads one of versions 0x20-0x23.
    // A version-0x22 record carries a model record whose codes must equal
    // those of `projectModel`. `insLib` turns older ladder networks back into
    // graphs. Loading throws ArchiveError with the user's message and leaves
    // the program unchanged on any failure.
    void Serialize(Archive& ar, const DevTypeInfo& projectModel, const CInsLib& insLib);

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
    void Load(Archive& ar, const DevTypeInfo& projectModel, const CInsLib& insLib);

    CILData il_;
    CVarList vars_;
    CLadder ladder_;
};
