#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "common/ProtectionRecord.h"
#include "program/CProgram.h"
#include "program/ProgramKind.h"

class Archive;
class CInsLib;
struct DevTypeInfo;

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

    // --- record ---
    // Stores the group (version 0x21), or loads versions 0x20 and 0x21.
    // Loading throws ArchiveError with the message of the group or of the
    // failing program and leaves the group unchanged.
    void Serialize(Archive& ar, const DevTypeInfo& projectModel, const CInsLib& insLib);

private:
    static int ListIndex(ProgramKind kind) { return IsProgramKind(kind) ? int(kind) : 0; }
    ProgramList& List(ProgramKind kind) { return lists_[ListIndex(kind)]; }
    CProgram* Insert(std::unique_ptr<CProgram> program);

    ProgramList lists_[kProgramKindCount];
    std::function<void()> modified_;
};
