#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "common/ProtectionRecord.h"
#include "devtables/CommentGroup.h"
#include "devtables/ExchangeResult.h"
#include "devtables/TableDownloadRecord.h"

class Archive;
class CMemLib;
class OutputList;
struct DevTypeInfo;

// The project's device comments, one group per device kind. Besides the
// engineer's comments it holds, for every system kind of the model, the fixed
// comments of the model's text file; those are shown but never saved,
// exported, downloaded or imported.
//
// Devices are parsed and formatted against the current device-kind table
// (CMem); the kinds, system kinds and model files come in as parameters.
class CMemCom {
public:
    static constexpr quint8 kAllKinds = 31;
    // Download limits: characters of a device text and of a comment, and the
    // characters one comment part carries.
    static constexpr int kMaxDownloadDeviceChars = 20;
    static constexpr int kMaxDownloadCommentChars = 5000;
    static constexpr int kCommentPartChars = 30;

    CMemCom() = default;
    CMemCom(const CMemCom&) = default;
    CMemCom& operator=(const CMemCom&) = default;
    virtual ~CMemCom() = default;

    ProtectionRecord protection;
    // The row the comment view scrolls into view when it shows all kinds.
    quint32 savedAllRow = 0;
    // The kind the comment view shows; kAllKinds for all.
    quint8 kindFilter = kAllKinds;

    const QList<CommentGroup>& GetGroups() const { return groups_; }
    QList<CommentGroup>& GetGroups() { return groups_; }

    // A new table for the model: one empty group per device kind in the
    // table's order, the system kinds' groups filled with their fixed
    // comments. Returns the file errors of fixed-comment files that could not
    // be read (their groups stay empty).
    [[nodiscard]] QStringList Reset(const CMemLib& memLib, const DevTypeInfo& model);
    // After a change of model: drops the groups of kinds the model lacks and
    // the entries whose device no longer parses, appends groups for new
    // kinds, and reloads the fixed comments. Returns the file errors.
    [[nodiscard]] QStringList AdaptToModel(const CMemLib& memLib, const DevTypeInfo& model);
    void RemoveAll() { groups_.clear(); }

    // Index of the group of a kind, -1 when none.
    int FindGroup(quint8 kind) const;
    // Whether the device has an entry; `position` receives its index in its
    // group, or the index at which it would be inserted (-1 without a group).
    bool FindEntry(const CMem& device, int* position) const;
    QString GetComment(const CMem& device) const;
    // Sets a comment: inserts a new entry at its sorted place (also with an
    // empty text) or replaces the text of an existing one, unless the new
    // text is empty or equal. Returns the entry's position (0 when the kind
    // has no group); `modified` is set when the table changed.
    int SetComment(const CommentEntry& entry, bool* modified = nullptr);
    void RemoveComment(const CMem& device);

    // Entries of the groups of non-system kinds, counted group by group.
    int GetCount(const CMemLib& memLib) const;
    QString GetDeviceTextAt(const CMemLib& memLib, int index) const;
    QString GetCommentTextAt(const CMemLib& memLib, int index) const;

    // The comment part of the download: its size in bytes, and its frames.
    quint32 GetDownloadSize(const CMemLib& memLib) const;
    QList<TableDownloadRecord> BuildDownloadRecords(const CMemLib& memLib) const;

    // The project record. Storing writes the groups of system kinds without
    // entries. Loading reads the whole record first and changes the table
    // only when all of it was read: it throws ArchiveError (an unknown
    // version as BadRecord with "读取装置注释数据出错.") and leaves the table
    // unchanged. Devices that the current model does not parse are dropped
    // and listed in `dropped`; fixed-comment file errors go to `fileErrors`.
    void Serialize(Archive& ar, const CMemLib& memLib, const DevTypeInfo& model,
                   QStringList* dropped = nullptr, QStringList* fileErrors = nullptr);

    // The exchange files. A name whose extension is "txt" in any letter case
    // is the text form, any other a comment archive.
    static bool IsTextForm(const QString& path);
    // Writes every entry except those of kinds 4 and 6. CreateFailed with the
    // file error in `error`, else Done.
    ExchangeResult ExportFile(const QString& path, QString* error) const;
    // Reads the file and sets each line's comment, writing progress and
    // rejected lines to `output`. OpenFailed (with the file error in `error`,
    // nothing changed) when the file cannot be read or is damaged;
    // PartlyImported when a line was rejected.
    ExchangeResult ImportFile(const QString& path, const CMemLib& memLib, OutputList& output,
                              QString* error);

private:
    [[nodiscard]] QStringList LoadFixedComments(const CMemLib& memLib, const DevTypeInfo& model);
    // The entries of non-system kinds, in group and entry order.
    template <typename Visit>
    void ForEachDownloadEntry(const CMemLib& memLib, Visit&& visit) const;
    QStringList ExportLines() const;

    QList<CommentGroup> groups_;
};
