/*
 * Holds one program's properties and variables and moves them between the properties dialog, the
 * project archive and a single-program file. Store and Load are two halves of one format and must
 * keep the same field order. Load reads into local values first and assigns them only after the
 * last read, so a failure leaves the program as it was. The file functions wrap both and turn an
 * ArchiveError into a result and a text. The ladder body points to this program's variable table,
 * so that link is set on construction and again after each load.
 */
#include "program/CProgram.h"

#include <QFile>
#include <QSaveFile>

#include "common/Archive.h"
#include "common/FileErrorText.h"
#include "common/Md5Digest.h"
#include "common/TextHelpers.h"
#include "model/DevTypeInfo.h"
#include "program/ProgramTexts.h"

namespace {

// Never returns, so the checks in Load can rely on the values after them being valid.
[[noreturn]] void FailRecord(const QString& message) {
    throw ArchiveError(ArchiveError::Kind::BadRecord, message);
}

QString FileError(const QString& path, const QString& reason) {
    return ProgramTexts::kFileError.arg(path, reason);
}

}  // namespace

CProgram::CProgram() {
    il_.InitEmpty();
    vars_.Reset();
    // The ladder keeps a pointer to the member, which stays valid because a program is never
    // copied or moved.
    ladder_.SetLocalVariables(&vars_);
}

// Any kind other than function block or interrupt gets the main program's form.
QString CProgram::GetShortName() const {
    const QStringView format = kind == PK_FUNCTION_BLOCK ? ProgramTexts::kFunctionBlockShortName
                               : kind == PK_INTERRUPT    ? ProgramTexts::kInterruptShortName
                                                         : ProgramTexts::kMainShortName;
    return format.toString().arg(number);
}

QString CProgram::GetTitle() const {
    return ProgramTexts::kTitle.arg(GetShortName(), name);
}

void CProgram::ClearContents() {
    vars_.Reset();
    // Only the body in use is emptied; the body of the other language keeps its contents.
    if (language == PL_IL) il_.FreeAll();
    if (language == PL_LADDER) CLadder::FreeNetworks(ladder_.Networks());
}

void CProgram::SetPassword(const QString& text) {
    // Cleared before the text is tested, so an empty text leaves no digest behind.
    protection.digest.clear();
    protection.passwordText = text;
    if (!text.isEmpty()) protection.digest = GetPasswordDigest(text);
}

// ApplyProperties does not take everything back: language and digest are ignored there, and the
// digest is derived again when the password text differs.
ProgramProperties CProgram::GetProperties() const {
    ProgramProperties properties;
    properties.language = language;
    properties.name = name;
    properties.number = number;
    properties.comment = comment;
    properties.digest = protection.digest;
    properties.passwordText = protection.passwordText;
    properties.unlocked = protection.unlocked;
    properties.interruptEnabled = interruptEnabled;
    properties.timerPeriod = timerPeriod;
    properties.edge = edge;
    properties.priority = priority;
    return properties;
}

// Each field is compared before it is overwritten, so the order inside each step matters. A new
// name or number sets both `changed` and `modified`; interrupt settings, password and comment set
// only `modified`; unlocking sets only `changed`.
ProgramProperties::Change CProgram::ApplyProperties(const ProgramProperties& edited) {
    ProgramProperties::Change change;
    // Trimmed before the comparison, so spaces added around the same name are no change.
    const QString newName = edited.name.trimmed();
    change.numberChanged = edited.number != number;
    if (newName != name || change.numberChanged) {
        change.changed = true;
        change.modified = true;
    }
    name = newName;
    number = edited.number;
    if (kind == PK_INTERRUPT) {
        // The interrupt settings go into the download and the checksum: a
        // change of any of them is a change of the project.
        if (edited.priority != priority || edited.edge != edge ||
            edited.timerPeriod != timerPeriod || edited.interruptEnabled != interruptEnabled)
            change.modified = true;
        priority = edited.priority;
        edge = edited.edge;
        timerPeriod = edited.timerPeriod;
        interruptEnabled = edited.interruptEnabled;
    }
    // Has to be read before the flag is overwritten, or the step from locked to unlocked could not
    // be seen.
    const bool wasLocked = protection.IsLocked();
    protection.unlocked = edited.unlocked;
    if (wasLocked && protection.unlocked) {
        change.unlockedNow = true;
        change.changed = true;
    }
    // An untouched password text keeps the existing digest. This matters after a load, when the
    // digest is known but the text was discarded.
    if (edited.passwordText != protection.passwordText) {
        change.modified = true;
        SetPassword(edited.passwordText);
    }
    if (edited.comment != comment) {
        change.modified = true;
        comment = edited.comment;
    }
    return change;
}

QString CProgram::GetVarName(int i) const {
    const QList<VarRecord>& vars = vars_.GetCurrentVars();
    // An index outside the table gives an empty text; the setters ignore such an index.
    return i >= 0 && i < vars.size() ? vars[i].name : QString();
}

QString CProgram::GetVarComment(int i) const {
    const QList<VarRecord>& vars = vars_.GetCurrentVars();
    return i >= 0 && i < vars.size() ? vars[i].comment : QString();
}

void CProgram::SetVarName(int i, const QString& text) {
    QList<VarRecord>& vars = vars_.CurrentVarsForUpdate();
    if (i >= 0 && i < vars.size()) vars[i].name = text;
}

void CProgram::SetVarComment(int i, const QString& text) {
    QList<VarRecord>& vars = vars_.CurrentVarsForUpdate();
    if (i >= 0 && i < vars.size()) vars[i].comment = text;
}

// --- record ----------------------------------------------------------------------

void CProgram::Serialize(Archive& ar, const DevTypeInfo& projectModel, const CInsLib& insLib,
                         QStringList* messages) {
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar, projectModel, insLib, messages);
}

// Always writes the newest version. Language and kind come before the bodies because Load needs
// the language to know which body follows. The body of the other language is not stored.
void CProgram::Store(Archive& ar) {
    ar.WriteU16(kRecordVersion);
    ar.WriteString(protection.digest);
    // The empty string must stay, since Load reads a string at this place for every version but
    // 0x20.
    ar.WriteString(QString());  // the password text is never stored
    ar.WriteString(name);
    ar.WriteU32(quint32(number));
    ar.WriteU32(quint32(language));
    ar.WriteU32(quint32(kind));
    ar.WriteString(comment);
    ar.WriteU32(quint32(interruptEnabled));
    ar.WriteU32(quint32(timerPeriod));
    ar.WriteU8(edge);
    ar.WriteU8(priority);
    vars_.Serialize(ar);
    if (language == PL_IL) il_.Serialize(ar);
    if (language == PL_LADDER) ladder_.Store(ar);
}

void CProgram::Load(Archive& ar, const DevTypeInfo& projectModel, const CInsLib& insLib,
                    QStringList* messages) {
    const quint16 version = ar.ReadU16();
    if (version < 0x20 || version > 0x23) FailRecord(ProgramTexts::kProgramReadError.toString());
    // Only this version has a model record between the version and the digest, so it must be read
    // here even if nothing were compared.
    if (version == 0x22) {
        DevTypeInfo model;
        model.Serialize(ar);
        if (model.code1 != projectModel.code1 || model.code2 != projectModel.code2)
            FailRecord(ProgramTexts::kModelMismatch.arg(model.name, projectModel.name));
    }
    ProtectionRecord loadedProtection;
    loadedProtection.digest = ar.ReadString();
    if (version != 0x20) (void)ar.ReadString();  // the password text is discarded
    loadedProtection.ResetAfterLoad();
    const QString loadedName = ar.ReadString();
    const qint32 loadedNumber = ar.ReadI32();
    const qint32 loadedLanguage = ar.ReadI32();
    // The kind is tested before it is used to look up the limit. Valid numbers run from 0 to one
    // below that limit.
    const qint32 loadedKind = ar.ReadI32();
    // A program outside its kind's numbers has no place in the group.
    if (!IsProgramKind(loadedKind) || loadedNumber < 0 ||
        loadedNumber >= ProgramKindLimit(ProgramKind(loadedKind)))
        FailRecord(ProgramTexts::kProgramReadError.toString());
    const QString loadedComment = ar.ReadString();
    const qint32 loadedEnabled = ar.ReadI32();
    const qint32 loadedPeriod = ar.ReadI32();
    const quint8 loadedEdge = ar.ReadU8();
    const quint8 loadedPriority = ar.ReadU8();
    CVarList loadedVars;
    // Collected now but reported at the end, because the message needs the title, which is made
    // from the loaded name and number.
    QList<CVarList::DroppedVar> dropped;
    loadedVars.Serialize(ar, &dropped);
    CILData loadedIl;
    // The record holds only the body of its own language, so reading the other would take bytes
    // that belong to what follows.
    if (loadedLanguage == PL_IL)
        loadedIl.Serialize(ar);
    else
        loadedIl.InitEmpty();
    CLadder loadedLadder;
    if (loadedLanguage == PL_LADDER) loadedLadder.Serialize(ar, insLib);

    // All reading is done at this point. An assignment moved above it would leave a half-loaded
    // program when a later read throws.
    protection = loadedProtection;
    name = loadedName;
    number = loadedNumber;
    language = loadedLanguage;
    kind = loadedKind;
    comment = loadedComment;
    interruptEnabled = loadedEnabled;
    timerPeriod = loadedPeriod;
    edge = loadedEdge;
    priority = loadedPriority;
    vars_ = std::move(loadedVars);
    // The body's link to the project survives the load.
    loadedIl.SetModifiedNotifier(il_.GetModifiedNotifier());
    // The notifier was copied to the new body just before, since this assignment replaces the old
    // body that held it.
    il_ = std::move(loadedIl);
    ladder_ = std::move(loadedLadder);
    // The ladder was built apart from this program, so it has to be pointed at `vars_` again.
    ladder_.SetLocalVariables(&vars_);
    if (messages) {
        const QString title = GetTitle();
        for (const CVarList::DroppedVar& var : dropped)
            messages->append(var.Describe(title));
    }
}

// --- single-program file ---------------------------------------------------------

bool CProgram::WriteFile(QIODevice& device, QString* error) {
    // Archive failures arrive as exceptions and end here; callers see only false and the message.
    // `error` may be null.
    try {
        Archive ar(device, Archive::Mode::Store);
        Store(ar);
        return true;
    } catch (const ArchiveError& e) {
        if (error) *error = e.Message();
        return false;
    }
}

std::unique_ptr<CProgram> CProgram::ReadFile(QIODevice& device, const DevTypeInfo& projectModel,
                                             const CInsLib& insLib, QString* error) {
    auto program = std::make_unique<CProgram>();
    try {
        Archive ar(device, Archive::Mode::Load);
        // No message list is passed, so variables left out for lack of space are not reported when
        // a single file is read.
        program->Load(ar, projectModel, insLib, nullptr);
        return program;
    } catch (const ArchiveError& e) {
        if (error) *error = e.Message();
        return nullptr;
    }
}

CProgram::PgFileResult CProgram::ExportToPath(const QString& path, QString* error) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = FileError(path, FileErrorText(file));
        return kExportOpenFailed;
    }
    // After a failed write the commit is not tried.
    if (!WriteFile(file, error) || !file.commit()) {
        // A text set by WriteFile is kept, and the system's reason is used only when there is
        // none, as after a failed commit. The caller must therefore pass an empty string.
        if (error && error->isEmpty()) *error = FileError(path, FileErrorText(file));
        return kExportOpenFailed;
    }
    return kDone;
}

std::unique_ptr<CProgram> CProgram::ImportFromPath(const QString& path,
                                                   const DevTypeInfo& projectModel,
                                                   const CInsLib& insLib, PgFileResult* result,
                                                   QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = FileError(path, FileErrorText(file));
        if (result) *result = kImportOpenFailed;
        return nullptr;
    }
    std::unique_ptr<CProgram> program = ReadFile(file, projectModel, insLib, error);
    // The file did open, so a missing program can only mean that the record was refused; `error`
    // already holds its message.
    if (result) *result = program ? kDone : kUnreadable;
    return program;
}

QString CProgram::DefaultFileName() const {
    // Invalid characters are replaced after joining: name Pump with number 3 gives Pump3.
    return ReplaceInvalidNameChars(name + QString::number(number));
}
