/*
 * Keeps the project's content together: it empties it, sets it up for a model, and moves it to and
 * from the project file. Loading builds a separate CData, fills it section by section, and
 * transfers its content here only when the last section was read, so a failed load leaves this
 * project as it was. The model libraries are shared with the caller and are replaced during
 * reading, hence they are saved first and restored on failure. Store and LoadBody must keep the
 * same field order, as the file is read strictly in sequence.
 */
#include "project/CData.h"

#include "cnc/CamCurveStores.h"
#include "cnc/CncLineStores.h"
#include "common/FileErrorText.h"
#include "network/CNetQZCAN.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include "common/Archive.h"
#include "common/ArchiveError.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "network/CNetGro.h"
#include "network/NetReadContext.h"
#include "program/CProGro.h"
#include "project/ProjectElements.h"
#include "project/ProjectTexts.h"
#include "project/ProjectViews.h"

namespace {

QString OpenFailed(const QString& reason) {
    return ProjectTexts::kOpenFailed.toString() + reason;
}

// The three numbers of the required-version word, major first.
QString NeedNewerVersion(quint32 word) {
    return ProjectTexts::kNeedNewerVersion.toString()
        .arg(word >> 16)
        .arg((word >> 8) & 0xFF)
        .arg(word & 0xFF);
}

}  // namespace

// Both groups must exist before the body runs, since wiring and Reset dereference them.
CData::CData() : netGro_(std::make_unique<CNetGro>()), proGro_(std::make_unique<CProGro>()) {
    WireModifiedNotifier();
    Reset();
}

// Defined here, where CNetGro and CProGro are complete types; the header only declares them, and
// unique_ptr needs the full type to delete its object.
CData::~CData() = default;

void CData::WireModifiedNotifier() {
    // The lambda holds this object's address, so a program group that moves to another CData has
    // to be wired again by its new owner.
    proGro_->SetModifiedNotifier([this] { modified = 1; });
}

void CData::Reset() {
    modified = 0;
    open = 0;

    projectInfo = ProjectInfo();
    projectInfo.StampCreationTime();

    netGro_->RemoveAll();
    RemoveCncAndCams();
    hwConfig.rightModules.clear();
    hwConfig.leftModules.clear();
    memCom.RemoveAll();
    memUse.Clear();
    memMon.Clear();
    proGro_->DeleteAll();
}

// Expects `model` to be set and the libraries loaded, because each step takes its defaults from
// one or the other.
QStringList CData::InitNewProject(const CMemLib& memLib, const CInsLib& insLib) {
    const QString iniPath = model.GetIniPath(QString());
    hwConfig.LoadDefaults(iniPath);
    netGro_->CreateModelNetworks(model);
    QStringList messages = memCom.Reset(memLib, model);
    proGro_->CreateDefaultMainProgram(insLib);
    return messages;
}

// The order matters: the libraries are filled first, then the function blocks are published, and
// only then do the completion tree and the comment adaptation use them.
QStringList CData::LoadModelConfig(const ProjectLibraries& libraries,
                                   const ModelLibraryLoader& loadLibraries) {
    QStringList messages;
    libraries.Clear();
    loadLibraries(model, libraries, &messages);
    // Before anything reads the library: its last group holds the project's
    // function blocks, not the model file's.
    proGro_->RegisterFBInstructions(libraries.insLib);
    if (rebuildCompletionTree) rebuildCompletionTree();
    hwConfig.LoadDefaults(model.GetIniPath(QString()));
    netGro_->SyncQZCan(model);
    messages += memCom.AdaptToModel(libraries.memLib, model);
    messages += memMon.RemoveInvalid();
    return messages;
}

void CData::OpenAllElementViews(ProjectViews& views) const {
    for (ProjectItemCode code : StandardElementCodes(*this))
        views.OpenElementView(code);
}

void CData::RedrawAllViews(ProjectViews& views) const {
    views.RedrawAllViews();
}

void CData::RefreshAfterComm(ProjectViews& views, NetworkViewHooks& networkViews) {
    views.RefreshAfterComm();
    netGro_->RefreshQZCanViews(networkViews);
    proGro_->EndMonitorAll();
}

// --- project file ------------------------------------------------------------

bool CData::Serialize(Archive& ar, const ProjectFileContext& context, QString* error) {
    // Storing leaves `error` untouched and reports failure by exception; only loading uses the
    // message.
    if (ar.IsStoring()) {
        Store(ar, context);
        return true;
    }
    return LoadRoot(ar, context, error);
}

void CData::Store(Archive& ar, const ProjectFileContext& context) {
    ar.WriteString(kSystemTag.toString());
    ar.WriteU16(kFormatVersion);
    ar.WriteU32(kRequiredVersion);
    ar.WriteU32(kSourceRevision);
    ar.WriteU32(kProgramVersion);
    ar.WriteString(kBuildDate.toString());

    ar.WriteString(projectInfo.name);
    ar.WriteU16(projectInfo.version);
    ar.WriteString(projectInfo.company);
    ar.WriteString(projectInfo.designer);
    ar.WriteString(projectInfo.comment);
    ar.WriteU8(projectInfo.autoSave);
    ar.WriteU8(projectInfo.autoSaveMinutes);
    ar.WriteString(projectInfo.creationText);
    ar.WriteString(projectInfo.passwordDigest);
    // The empty text keeps the field's place: LoadV35 has LoadBody read and discard a string here,
    // and leaving it out would shift all that follows.
    ar.WriteString(QString());  // the password text is never stored
    ar.WriteU32(projectInfo.compileWhileLocked);

    ar.WriteU8(pageData.landscape);
    ar.WriteU16(pageData.horizontalMargin);
    ar.WriteU16(pageData.verticalMargin);
    ar.WriteU16(pageData.paperWidth);
    ar.WriteU16(pageData.paperHeight);
    model.Serialize(ar);

    netGro_->WriteRecord(ar);
    // A copy is handed over, so that nothing the hardware record does to its argument can reach
    // `model`.
    DevTypeInfo hardwareModel = model;
    hwConfig.Serialize(ar, hardwareModel);
    memCom.Serialize(ar, context.libraries.memLib, model);
    memUse.Serialize(ar);
    memMon.Serialize(ar);
    // The last instruction group holds the project's function blocks. It goes before the programs
    // because LoadBody puts it back into the library before reading them.
    CInsLib::SerializeGroup(context.libraries.insLib.GetLastGroup(), ar);
    proGro_->Serialize(ar, model, context.libraries.insLib);
}

bool CData::LoadRoot(Archive& ar, const ProjectFileContext& context, QString* error) {
    QString message;
    // Content is read into this separate project, which is simply dropped if reading fails.
    auto fresh = std::make_unique<CData>();

    // The libraries are replaced by the model's while the file is read;
    // a failed load puts the project's own back.
    const ProjectLibraries& libraries = context.libraries;
    const CInsLib savedInsLib = libraries.insLib;
    const CMemLib savedMemLib = libraries.memLib;
    const CKeywordLib savedKeywordLib = libraries.keywordLib;

    bool loaded = false;
    try {
        fresh->loadStage_ = ProjectTexts::kPartHeader;
        QString tag = ar.ReadString();
        // Files with the older tag pass as current ones; from here on only the version number
        // decides how they are read.
        if (tag == kOldSystemTag) tag = kSystemTag.toString();
        if (tag != kSystemTag) {
            message = OpenFailed(ProjectTexts::kInvalidFormat.toString());
        } else {
            const quint16 version = ar.ReadU16();
            quint32 required = 0;
            // The header's length depends on the version, and each branch must consume exactly its
            // own fields. Versions 32 and 33 have one word; 34 and 35 give only the upper half, so
            // 2 becomes 0x00020000, or 2.0.0; 36 to 38 have three further fields to skip. For a
            // newer version only the required word is read, as the refusal message needs nothing
            // more.
            if (version < kOldestFormatVersion || version == 32 || version == 33) {
                required = ar.ReadU32();
            } else if (version == 34 || version == 35) {
                required = quint32(ar.ReadU16()) << 16;
                (void)ar.ReadU32();
                (void)ar.ReadU16();
                (void)ar.ReadString();
            } else if (version <= kFormatVersion) {
                required = ar.ReadU32();
                (void)ar.ReadU32();
                (void)ar.ReadU32();
                (void)ar.ReadString();
            } else {
                required = ar.ReadU32();
            }

            if (version < kOldestFormatVersion || version > kFormatVersion) {
                message = OpenFailed(NeedNewerVersion(required));
            } else {
                // Cleared only after the tag and version are accepted; earlier refusals never
                // disturb the libraries.
                libraries.Clear();
                // 32 goes to LoadV32, 33 and 34 to LoadV33, and 35 to 38 to LoadV35.
                if (version == 32)
                    loaded = fresh->LoadV32(ar, context, &message);
                else if (version <= 34)
                    loaded = fresh->LoadV33(ar, context, &message);
                else
                    loaded = fresh->LoadV35(ar, context, &message);
            }
        }
    } catch (const ArchiveError& e) {
        loaded = false;
        // A bad record brings a message that stands on its own. Other archive errors are reported
        // with the section being read, which is taken from `fresh`, where LoadBody recorded it.
        if (e.GetKind() == ArchiveError::Kind::BadRecord)
            message = OpenFailed(e.Message());
        else
            message = OpenFailed(
                ProjectTexts::kDamagedFile.arg(fresh->loadStage_.toString(), e.Message()));
    }

    if (!loaded) {
        libraries.insLib = savedInsLib;
        libraries.memLib = savedMemLib;
        libraries.keywordLib = savedKeywordLib;
        if (error) *error = message;
        return false;
    }
    TakeContent(*fresh);
    return true;
}

bool CData::LoadV32(Archive& ar, const ProjectFileContext& context, QString* error) {
    return LoadBody(ar, context, true, false, error);
}

bool CData::LoadV33(Archive& ar, const ProjectFileContext& context, QString* error) {
    return LoadBody(ar, context, false, false, error);
}

bool CData::LoadV35(Archive& ar, const ProjectFileContext& context, QString* error) {
    return LoadBody(ar, context, false, true, error);
}

// The two flags carry the differences between formats: `oldModelForm` selects the older model
// record and its lookup, `withPasswordText` tells whether a password string follows the digest.
// Returns false only for an unknown model; damaged data leaves by exception, which LoadRoot
// catches.
bool CData::LoadBody(Archive& ar, const ProjectFileContext& context, bool oldModelForm,
                     bool withPasswordText, QString* error) {
    loadStage_ = ProjectTexts::kPartHeader;
    // Collected in a local copy and assigned only once the model is recognised.
    ProjectInfo info = projectInfo;
    info.name = ar.ReadString();
    info.version = ar.ReadU16();
    info.company = ar.ReadString();
    info.designer = ar.ReadString();
    info.comment = ar.ReadString();
    info.autoSave = ar.ReadU8();
    info.autoSaveMinutes = ar.ReadU8();
    info.TakeCreationText(ar.ReadString());
    info.passwordDigest = ar.ReadString();
    if (withPasswordText) (void)ar.ReadString();
    info.passwordText.clear();
    info.compileWhileLocked = ar.ReadU32();
    // A project without a password digest starts unlocked; one with a digest starts with the flag
    // at 0.
    info.unlocked = info.passwordDigest.isEmpty() ? 1 : 0;

    PageData page;
    page.landscape = ar.ReadU8();
    page.horizontalMargin = ar.ReadU16();
    page.verticalMargin = ar.ReadU16();
    page.paperWidth = ar.ReadU16();
    page.paperHeight = ar.ReadU16();

    DevTypeInfo read;
    if (oldModelForm)
        read.SerializeOld(ar);
    else
        read.Serialize(ar);
    // Only a model of the catalogue is taken: its name and folder lead to
    // the model's files, never the file's own texts. The old form names no
    // series, so its model codes find the controller.
    const DevTypeInfo* known =
        oldModelForm ? context.devLib.FindOldFormController(read) : context.devLib.Find(read);
    if (!known) {
        if (error) *error = OpenFailed(ProjectTexts::kUnknownModel.arg(read.name));
        return false;
    }
    projectInfo = info;
    pageData = page;
    model = *known;

    const ProjectLibraries& libraries = context.libraries;
    // Must come before the sections below, since comments, monitor rows and programs are read with
    // the libraries of this model.
    if (context.loadLibraries) context.loadLibraries(model, libraries, context.messages);

    loadStage_ = ProjectTexts::kPartNetworks;
    netGro_->ReadRecord(ar, NetReadContext{model, context.devLib, context.messages});
    loadStage_ = ProjectTexts::kPartHardware;
    // Receives whatever model the hardware record yields and is then discarded, so the catalogue
    // entry stays in `model`.
    DevTypeInfo scratchModel;
    hwConfig.Serialize(ar, scratchModel);
    loadStage_ = ProjectTexts::kPartComments;
    memCom.Serialize(ar, libraries.memLib, model, context.messages, context.messages);
    loadStage_ = ProjectTexts::kPartUsedDevices;
    memUse.Serialize(ar);
    loadStage_ = ProjectTexts::kPartMonitor;
    memMon.Serialize(ar, context.messages, libraries.memLib);
    loadStage_ = ProjectTexts::kPartFunctionBlocks;
    InsGroup functionBlocks;
    CInsLib::SerializeGroup(functionBlocks, ar);
    // Replaces the last group that came with the model's libraries, and does so before the
    // programs are read against the library.
    libraries.insLib.GetLastGroup() = std::move(functionBlocks);
    loadStage_ = ProjectTexts::kPartPrograms;
    proGro_->Serialize(ar, model, libraries.insLib, context.messages);
    return true;
}

void CData::RemoveCncAndCams() {
    cncGro.RemoveAll();
    if (cncStores) cncStores->RemoveAll();
    // The cam group's RemoveAll needs a store to work on, so an empty local one stands in when the
    // application has set none.
    CamCurveStores none;
    camGro.RemoveAll(camStores ? *camStores : none);
}

void CData::TakeContent(CData& other) {
    modified = 0;
    RemoveCncAndCams();
    projectInfo = other.projectInfo;
    pageData = other.pageData;
    model = other.model;
    hwConfig = other.hwConfig;
    // Swapped, not copied: `other` ends up with the former groups and destroys them with itself.
    // References obtained earlier from NetGro() or ProGro() therefore no longer lead to this
    // project's groups.
    std::swap(netGro_, other.netGro_);
    memCom = other.memCom;
    memUse = other.memUse;
    memMon = other.memMon;
    std::swap(proGro_, other.proGro_);
    selectedMonitorRow = -1;
    // The program group just taken still notifies `other`, which may soon be gone; without this,
    // edits would not mark this project as modified.
    WireModifiedNotifier();
}

QByteArray CData::SaveBytes(const ProjectFileContext& context) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive ar(buffer, Archive::Mode::Store);
    Store(ar, context);
    return bytes;
}

bool CData::LoadBytes(const QByteArray& bytes, const ProjectFileContext& context, QString* error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Archive ar(buffer, Archive::Mode::Load);
    return LoadRoot(ar, context, error);
}

bool CData::SaveFile(const QString& path, const ProjectFileContext& context, QString* error,
                     const std::function<bool()>& beforeCommit) {
    // The whole file is made in memory and reaches the disk in one write:
    // thousands of small writes through the file cost more than making it.
    QByteArray bytes;
    bool written = true;
    try {
        bytes = SaveBytes(context);
    } catch (const ArchiveError&) {
        written = false;
    }
    QSaveFile file(path);
    QString reason;
    // A short write counts as a failure too, so the byte count is compared with the full size.
    if (written) written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    // Runs only after every byte was accepted, the last point at which the existing file can still
    // be kept.
    if (written && beforeCommit && !beforeCommit()) {
        written = false;
        reason = ProjectTexts::kSaveInterrupted.toString();
    }
    if (written) written = file.commit();
    if (!written) {
        // Taken before cancelWriting, which sets an error of its own on the file.
        if (reason.isEmpty()) reason = FileErrorText(file);
        file.cancelWriting();
        if (error) *error = ProjectTexts::kFileWriteError.arg(path, reason);
        return false;
    }
    modified = 0;
    return true;
}

bool CData::LoadFile(const QString& path, const ProjectFileContext& context, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = OpenFailed(FileErrorText(file));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got without signalling failure, so the file's error state is
    // checked before the bytes are parsed.
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = OpenFailed(FileErrorText(file));
        return false;
    }
    if (!LoadBytes(bytes, context, error)) return false;
    // Set after loading, because a successful load replaces the whole `projectInfo`, including any
    // path stored earlier.
    projectInfo.path = path;
    open = 1;
    modified = 0;
    return true;
}

void CData::TakeLoadedProject(CData& loaded) {
    TakeContent(loaded);
    // TakeContent does not carry this flag over, while the path arrives with `projectInfo`. The
    // groups are swapped out of `loaded`, so it no longer holds the project afterwards.
    open = loaded.open;
}

HwProjectContext CData::HardwareContext() const {
    HwProjectContext context;
    context.model = model;
    context.projectLocked = IsLocked();
    context.projectDigest = projectInfo.passwordDigest;
    context.compileWhileLocked = projectInfo.compileWhileLocked;
    // Without a QZ-CAN network the slave count keeps the context's initial value.
    if (const CNetQZCAN* qzcan = NetGro().FindQZCan())
        context.qzcanSlaveCount = quint32(qzcan->SlaveCount());
    return context;
}
