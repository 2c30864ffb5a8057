#pragma once

#include <QHash>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "common/GlobalObject.h"
#include "model/InsGroup.h"

struct DevTypeInfo;

class Archive;

// The instruction library of the project's controller model: named groups of
// instructions read from the model's library file. The last group is the
// function-block group: the program group fills it with one call record per
// function block and the project file stores it.
//
// Lookups by mnemonic and by code run for every line of every compile, so the
// library keeps an index over every group but the last: the first run of each
// mnemonic and the first record of each code, built on the first lookup after
// a change.
// The last group is left out because callers rewrite it through
// GetLastGroup(); it is searched directly and is small (one record per block).
class CInsLib {
public:
    static constexpr quint16 GroupVersion = 0x0020;

    CInsLib();
    virtual ~CInsLib() = default;

    // --- Records and file ---------------------------------------------------

    // Replaces the library with the model's library file (the model ini's
    // "InsLib") and takes its help texts from the file named by "InsCmts".
    // Otherwise as LoadFile.
    [[nodiscard]] bool Load(const DevTypeInfo& model, QString* error);

    // Replaces the library with the library file at `path`. Afterwards the
    // library always ends in a function-block group: when the file cannot be
    // opened, holds no group, or its reading stops at a group of an unknown
    // version or at a damaged record, the groups read so far stay and an
    // empty group stands last. Returns false with a message in those cases.
    [[nodiscard]] bool LoadFile(const QString& path, QString* error);
    // The outermost reader of a library file's contents: catches what the
    // group records throw, once, and turns it into the message.
    [[nodiscard]] bool Read(QIODevice& device, QString* error);

    // Writes the whole library file: i32 group count, then every group.
    [[nodiscard]] bool SaveFile(const QString& path, QString* error) const;
    [[nodiscard]] bool Write(QIODevice& device, QString* error) const;

    // Stores or loads one group record. Loading a record of another version
    // throws ArchiveError (BadRecord, "读取指令库数据出错."); a record that the
    // stream cuts short throws as the archive does. Either leaves the group
    // unchanged.
    static void SerializeGroup(InsGroup& group, Archive& ar);

    void Clear();
    void AppendGroup(InsGroup group);
    const QList<InsGroup>& Groups() const { return groups_; }

    // The function-block group. An empty library gets an empty one first, so
    // the caller always has a group to fill or store.
    InsGroup& GetLastGroup();

    int GetDisplayMode() const { return displayMode_; }
    // The project tree's image for an instruction item; the same for all.
    int GetInstructionImage(const QString& mnemonic) const;

    // --- Lookups ------------------------------------------------------------

    // Case-insensitive: the first record whose mnemonic matches and every
    // record right after it with the same mnemonic, across group boundaries.
    // The pointers stay valid until the library changes.
    QList<const InsRecord*> FindByName(const QString& mnemonic) const;

    // A function-block call code (high byte 0xF0-0xF8, low byte up to 59)
    // finds the block's record in the last group by the low byte alone; any
    // other code the first record with exactly that code.
    const InsRecord* FindByCode(quint16 code) const;

    static bool IsFbCallCode(quint16 code);

    // The n-th (from 0) operand of input or in-out direction; of output direction.
    static const OperandSpec* GetInputOperand(const InsRecord& record, int n);
    static const OperandSpec* GetOutputOperand(const InsRecord& record, int n);
    static bool AllowsDeviceType(const OperandSpec& operand, quint8 kindCode);

    // Contact families: load (LD), series (AND) and parallel (OR) forms.
    // Arguments are upper-cased first; one outside the source column comes
    // back upper-cased and otherwise unchanged.
    static QString LdToAnd(const QString& mnemonic);
    static QString LdToOr(const QString& mnemonic);
    static QString AndToLd(const QString& mnemonic);
    static QString OrToLd(const QString& mnemonic);
    static bool IsLdForm(const QString& mnemonic);  // also "INV"
    static bool IsAndForm(const QString& mnemonic);
    static bool IsOrForm(const QString& mnemonic);
    static bool IsEdgeContact(const QString& mnemonic);  // case-sensitive
    static bool IsNotRetOrEnd(const QString& mnemonic);  // case-sensitive

    // --- Help texts -----------------------------------------------------------

    // Names the model's help-text file (Chinese code page). It is read on the
    // first request; a file that cannot be read is reported once, through
    // the `error` of that request, and every request then gives an empty text.
    void SetHelpTextFile(const QString& path);
    QString GetInstructionComment(const QString& mnemonic, QString* error = nullptr) const;

private:
    struct Position {
        int group = 0;
        int record = 0;
    };
    // The first run of a mnemonic among the indexed groups, as a stretch of
    // `indexed_`; `open` when it reaches the end of them and may go on into
    // the last group.
    struct NameRun {
        qsizetype first = 0;
        qsizetype length = 0;
        bool open = false;
    };

    void InvalidateIndex() { indexValid_ = false; }
    void BuildIndex() const;
    void EnsureFunctionBlockGroup();
    const InsRecord* FindByCodeInLastGroup(quint16 code, bool lowByteOnly) const;
    const InsRecord& At(Position p) const { return groups_[p.group].records[p.record]; }

    int displayMode_ = 1;
    QList<InsGroup> groups_;

    mutable bool indexValid_ = false;
    mutable QList<Position> indexed_;            // records of every group but the last
    mutable QHash<QString, NameRun> nameIndex_;  // case-folded mnemonic
    mutable QHash<quint16, Position> codeIndex_;

    QString helpTextPath_;
    mutable bool helpTextRead_ = false;
    mutable QStringList helpTextLines_;  // leading blanks removed
};

inline CInsLib& TheInsLib() {
    return GlobalObject<CInsLib>::Get();
}
