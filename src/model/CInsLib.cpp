#include "model/CInsLib.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "common/Archive.h"
#include "common/FileErrorText.h"
#include "model/DevTypeInfo.h"
#include "model/InsLibTexts.h"

namespace {

// Smallest possible records, for checking counts against what remains: texts
// take at least one byte (an empty unmarked text).
constexpr qint64 MinGroupBytes = 2 + 1 + 2 + 3 * 1 + 4;
constexpr qint64 MinRecordBytes = 1 + 1 + 2 + 4 + 4;
constexpr qint64 MinOperandBytes = 1 + 1 + 4 + 6;
constexpr qint64 MinTextBytes = 1;

void WriteOperand(Archive& ar, const OperandSpec& op) {
    ar.WriteString(op.name);
    ar.WriteString(op.secondText);
    ar.WriteU32(static_cast<quint32>(op.deviceKinds.size()));
    for (quint8 kind : op.deviceKinds)
        ar.WriteU8(kind);
    const quint16 f = op.flags;
    ar.WriteU8(f & OperandSpec::DirectionMask);
    ar.WriteU8((f & OperandSpec::DataTypeMask) >> OperandSpec::DataTypeShift);
    ar.WriteU8((f & OperandSpec::ConstantAllowed) ? 1 : 0);
    ar.WriteU8((f & OperandSpec::IndexAllowed) ? 1 : 0);
    ar.WriteU8((f & OperandSpec::FbInOutVarAllowed) ? 1 : 0);
    ar.WriteU8((f & OperandSpec::LocalVarAllowed) ? 1 : 0);
}

OperandSpec ReadOperand(Archive& ar) {
    OperandSpec op;
    op.name = ar.ReadString();
    op.secondText = ar.ReadString();
    op.deviceKinds = ar.ReadList<quint8>(1, [](Archive& a) { return a.ReadU8(); });
    // Each byte holds one field; whatever lies above the field's width is dropped.
    quint16 f = ar.ReadU8() & OperandSpec::DirectionMask;
    f |= (ar.ReadU8() << OperandSpec::DataTypeShift) & OperandSpec::DataTypeMask;
    if (ar.ReadU8() & 1) f |= OperandSpec::ConstantAllowed;
    if (ar.ReadU8() & 1) f |= OperandSpec::IndexAllowed;
    if (ar.ReadU8() & 1) f |= OperandSpec::FbInOutVarAllowed;
    if (ar.ReadU8() & 1) f |= OperandSpec::LocalVarAllowed;
    op.flags = f;
    return op;
}

void WriteRecord(Archive& ar, const InsRecord& rec) {
    ar.WriteString(rec.mnemonic);
    ar.WriteString(rec.description);
    ar.WriteU16(rec.code);
    ar.WriteU32(static_cast<quint32>(rec.operands.size()));
    for (const OperandSpec& op : rec.operands)
        WriteOperand(ar, op);
    ar.WriteU32(static_cast<quint32>(rec.furtherTexts.size()));
    for (const QString& text : rec.furtherTexts)
        ar.WriteString(text);
}

InsRecord ReadRecord(Archive& ar) {
    InsRecord rec;
    rec.mnemonic = ar.ReadString();
    rec.description = ar.ReadString();
    rec.code = ar.ReadU16();
    rec.operands = ar.ReadList<OperandSpec>(MinOperandBytes, ReadOperand);
    rec.furtherTexts =
        ar.ReadList<QString>(MinTextBytes, [](Archive& a) { return a.ReadString(); });
    return rec;
}

void WriteGroup(Archive& ar, const InsGroup& group) {
    ar.WriteU16(CInsLib::GroupVersion);
    ar.WriteString(group.name);
    ar.WriteU16(group.word);
    ar.WriteString(group.text1);
    ar.WriteString(group.text2);
    ar.WriteString(group.text3);
    ar.WriteU32(static_cast<quint32>(group.records.size()));
    for (const InsRecord& rec : group.records)
        WriteRecord(ar, rec);
}

// Reads the body of a group record after its version word.
InsGroup ReadGroupBody(Archive& ar) {
    InsGroup group;
    group.name = ar.ReadString();
    group.word = ar.ReadU16();
    group.text1 = ar.ReadString();
    group.text2 = ar.ReadString();
    group.text3 = ar.ReadString();
    group.records = ar.ReadList<InsRecord>(MinRecordBytes, ReadRecord);
    return group;
}

// The message of a library file that could not be read: a record's own
// message, or the read error with what the archive found.
QString ReadFailureMessage(const ArchiveError& e) {
    if (e.GetKind() == ArchiveError::Kind::BadRecord) return e.Message();
    return InsLibTexts::kReadError.toString() + QLatin1Char(' ') + e.Message();
}

}  // namespace

CInsLib::CInsLib() = default;

void CInsLib::SerializeGroup(InsGroup& group, Archive& ar) {
    if (ar.IsStoring()) {
        WriteGroup(ar, group);
        return;
    }
    if (ar.ReadU16() != GroupVersion)
        throw ArchiveError(ArchiveError::Kind::BadRecord, InsLibTexts::kReadError.toString());
    // Read into a fresh group so that a record cut short leaves the caller's
    // group as it was.
    group = ReadGroupBody(ar);
}

bool CInsLib::Load(const DevTypeInfo& model, QString* error) {
    SetHelpTextFile(model.GetIniPath(QStringLiteral("InsCmts")));
    return LoadFile(model.GetIniPath(QStringLiteral("InsLib")), error);
}

bool CInsLib::LoadFile(const QString& path, QString* error) {
    Clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        EnsureFunctionBlockGroup();
        if (error)
            *error =
                InsLibTexts::kFileError.arg(QDir::toNativeSeparators(path), FileErrorText(file));
        return false;
    }
    return Read(file, error);
}

bool CInsLib::Read(QIODevice& device, QString* error) {
    Clear();
    Archive ar(device, Archive::Mode::Load);
    bool ok = true;
    try {
        // Groups are kept as they are read: a damaged file keeps the whole
        // groups before the damage.
        const quint32 count = ar.ReadCountI32(MinGroupBytes);
        for (quint32 i = 0; i < count; ++i) {
            InsGroup group;
            SerializeGroup(group, ar);
            groups_.append(std::move(group));
        }
    } catch (const ArchiveError& e) {
        if (error) *error = ReadFailureMessage(e);
        ok = false;
    }
    // A file that stopped early never got to its function-block group; the
    // empty group that takes its place keeps the groups read from being
    // overwritten with function-block calls.
    if (!ok) groups_.append(InsGroup());
    EnsureFunctionBlockGroup();
    InvalidateIndex();
    return ok;
}

bool CInsLib::Write(QIODevice& device, QString* error) const {
    Archive ar(device, Archive::Mode::Store);
    try {
        ar.WriteI32(static_cast<qint32>(groups_.size()));
        for (const InsGroup& group : groups_)
            WriteGroup(ar, group);
    } catch (const ArchiveError& e) {
        if (error) *error = e.Message();
        return false;
    }
    return true;
}

bool CInsLib::SaveFile(const QString& path, QString* error) const {
    QSaveFile file(path);
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = InsLibTexts::kFileError.arg(shownPath, FileErrorText(file));
        return false;
    }
    QString writeError;
    if (!Write(file, &writeError)) {
        const QString reason =
            file.error() == QFileDevice::NoError ? writeError : FileErrorText(file);
        file.cancelWriting();
        if (error) *error = InsLibTexts::kFileError.arg(shownPath, reason);
        return false;
    }
    if (!file.commit()) {
        if (error) *error = InsLibTexts::kFileError.arg(shownPath, FileErrorText(file));
        return false;
    }
    return true;
}

void CInsLib::Clear() {
    groups_.clear();
    InvalidateIndex();
}

void CInsLib::AppendGroup(InsGroup group) {
    groups_.append(std::move(group));
    InvalidateIndex();
}

InsGroup& CInsLib::GetLastGroup() {
    EnsureFunctionBlockGroup();
    return groups_.last();
}

void CInsLib::EnsureFunctionBlockGroup() {
    if (groups_.isEmpty()) {
        groups_.append(InsGroup());
        InvalidateIndex();
    }
}

int CInsLib::GetInstructionImage(const QString& /*mnemonic*/) const {
    return displayMode_ == 1 ? 24 : 0;
}
