/*
 * Drives a project from creation or opening through saving to closing, and keeps its file locked
 * in between. New and open first pass through CloseProject, which may save, then fill the shared
 * project data and end in ShowLoadedProject, as do a change of model and an upload. Both save
 * commands meet in Save, which moves the hold to the file just written. The held file, the
 * project's path and its open and modified marks have to change together, so the order of steps
 * matters throughout.
 */
#include "project/ProjectLifecycle.h"

#include <QFileInfo>

#include "cnc/GCodeDefinitions.h"
#include "comm/CComCom.h"
#include "common/UiPrompts.h"
#include "model/CDevLib.h"
#include "output/OutputList.h"
#include "project/CData.h"
#include "project/ProjectClose.h"
#include "project/ProjectFileContext.h"
#include "project/ProjectTexts.h"
#include "project/ProjectViews.h"

namespace {

// Two paths name the same file (both resolved when they exist).
bool SameFile(const QString& a, const QString& b) {
    // While nothing is held the hold's path is empty, and that must match no file.
    if (a.isEmpty() || b.isEmpty()) return false;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    const QString canonicalB = QFileInfo(b).canonicalFilePath();
    // A canonical path is empty for a file that does not exist, such as a new save target; the
    // absolute paths are compared then.
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty()) return canonicalA == canonicalB;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

bool SameModel(const DevTypeInfo& a, const DevTypeInfo& b) {
    return a.kind == b.kind && a.code1 == b.code1 && a.code2 == b.code2;
}

}  // namespace

bool ProjectLifecycle::CloseProject(const ProjectLifecycleParts& parts) {
    const ProjectCloseParts close{parts.data,
                                  parts.link,
                                  parts.libraries.insLib,
                                  parts.libraries.memLib,
                                  parts.libraries.keywordLib,
                                  parts.output,
                                  parts.views,
                                  parts.prompts};
    // The leading :: picks the free function, not this member. The hold is released only after it
    // succeeds, because the save it may run compares against the held path and takes a new hold.
    if (!::CloseProject(close, [this, &parts] { return SaveProject(parts); })) return false;
    hold_.Release();
    if (parts.gcodeDefinitions) parts.gcodeDefinitions->Clear();
    ui_.HideProject();
    ui_.RestartAutoSave();
    ui_.UpdateTitle();
    return true;
}

bool ProjectLifecycle::NewProject(const ProjectLifecycleParts& parts) {
    if (!CloseProject(parts)) return false;
    CData& data = parts.data;
    data.Reset();
    // The dialog edits copies taken after the reset, so cancelling it leaves the fresh data
    // untouched. The previous project is closed by then and does not come back.
    DevTypeInfo model = data.model;
    ProjectInfo info = data.projectInfo;
    if (!ui_.AskNewProject(model, info)) return false;

    data.model = model;
    data.projectInfo = info;
    // With an empty path the first save asks where to write.
    data.projectInfo.path.clear();
    data.projectInfo.StampCreationTime();
    QStringList messages;
    // Emptied first, as the loader expects; without a loader the libraries stay empty.
    parts.libraries.Clear();
    if (parts.loadLibraries) parts.loadLibraries(data.model, parts.libraries, &messages);
    if (data.rebuildCompletionTree) data.rebuildCompletionTree();
    messages += data.InitNewProject(parts.libraries.memLib, parts.libraries.insLib);
    // Set after the project has been filled, so a new project starts open and unmodified.
    data.open = 1;
    data.modified = 0;
    ShowLoadedProject(parts, messages);
    ui_.RestartAutoSave();
    return true;
}

bool ProjectLifecycle::OpenProject(const ProjectLifecycleParts& parts, const QString& requested,
                                   std::unique_ptr<ProjectPreload> preload) {
    // Closing also releases the current hold. Opening the same file again would otherwise be
    // refused as in use by this very process.
    if (!CloseProject(parts)) return false;
    QString path = requested;
    if (path.isEmpty()) {
        path = ui_.AskOpenPath();
        if (path.isEmpty()) return false;
    }

    // The file is held before it is read, so that no other Korvane loads it
    // at the same time. A file in use stays in the recent list: it is whole.
    ProjectFileHold hold;
    QString error;
    ProjectFileHold::Failure failure = ProjectFileHold::Failure::None;
    if (!hold.Take(path, &error, &failure)) {
        parts.prompts.Warn(error);
        if (failure != ProjectFileHold::Failure::InUse) ui_.RemoveFromRecentList(path);
        return false;
    }
    QStringList messages;
    ProjectFileContext context{parts.devLib, parts.libraries, parts.loadLibraries, &messages};
    // Without a preload, or when it does not fit the path, the file is read by LoadFile below. The
    // preload is freed before that.
    const bool preloaded =
        preload && preload->TakeInto(path, parts.data, parts.libraries, &messages);
    preload.reset();
    if (!preloaded && !parts.data.LoadFile(path, context, &error)) {
        parts.prompts.Inform(error);
        ui_.RemoveFromRecentList(path);
        return false;
    }
    // Until here the lock sits in a local object, so a failed load lets the file go on return and
    // the member hold stays empty.
    hold_ = std::move(hold);
    if (parts.data.rebuildCompletionTree) parts.data.rebuildCompletionTree();
    ShowLoadedProject(parts, messages);
    ui_.RestartAutoSave();
    ui_.AddToRecentList(path);
    return true;
}

bool ProjectLifecycle::SaveProject(const ProjectLifecycleParts& parts) {
    // Must come before the save, or text still in an in-place editor would be missing from the
    // file.
    ui_.CommitEdits();
    return Save(parts, false);
}

bool ProjectLifecycle::SaveProjectAs(const ProjectLifecycleParts& parts) {
    return Save(parts, true);
}

// Picks the path, refuses a target held by another, writes, then takes the new file. The file held
// here is exempt from the in-use check, because probing it with a second open would find our own
// lock and block an ordinary save.
bool ProjectLifecycle::Save(const ProjectLifecycleParts& parts, bool askPath) {
    // The auto-save may fall due while a save dialog is still open.
    if (saving_) return false;
    saving_ = true;
    // Resets the flag on each way out below. A nested call has already returned above, so it
    // cannot clear the flag of the save still running.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{saving_};

    CData& data = parts.data;
    QString path = data.projectInfo.path;
    if (askPath || path.isEmpty()) {
        path = ui_.AskSavePath(data.projectInfo.name);
        if (path.isEmpty()) return false;
        path = WithProjectExtension(path);
    }
    // Never write over the file another Korvane holds.
    if (!SameFile(path, hold_.Path()) && ProjectFileHold::IsHeldElsewhere(path)) {
        parts.prompts.Warn(ProjectTexts::kSaveTargetInUse.arg(path));
        return false;
    }
    QString error;
    const ProjectFileContext context{parts.devLib, parts.libraries, parts.loadLibraries};
    if (!data.SaveFile(path, context, &error, beforeCommit)) {
        parts.prompts.Warn(error);
        return false;
    }
    // Recorded after the write succeeded, which also moves the project to the new file after Save
    // As. Failing to hold that file only warns; the save still counts as done.
    data.projectInfo.path = path;
    // The save replaced the file: the new one is held from now on.
    if (!hold_.Take(path, &error)) parts.prompts.Warn(error);
    ui_.AddToRecentList(path);
    return true;
}

bool ProjectLifecycle::ChangeModel(const ProjectLifecycleParts& parts, const DevTypeInfo& chosen) {
    CData& data = parts.data;
    if (SameModel(chosen, data.model)) return false;
    if (!parts.prompts.AskYesNo(ProjectTexts::kConfirmModelChange.toString())) return false;
    // The windows close before the model is replaced, so none stays open on elements of the old
    // one; ShowLoadedProject opens them again.
    parts.views.CloseAllElementViews();
    data.model = chosen;
    const QStringList messages = data.LoadModelConfig(parts.libraries, parts.loadLibraries);
    data.modified = 1;
    ShowLoadedProject(parts, messages);
    return true;
}

void ProjectLifecycle::ShowUploadedProject(const ProjectLifecycleParts& parts) {
    // The uploaded content does not belong to the file held so far. Letting it go and clearing the
    // path makes the next save ask for a target.
    hold_.Release();
    parts.data.projectInfo.path.clear();
    parts.data.open = 1;
    parts.data.modified = 1;
    if (parts.data.rebuildCompletionTree) parts.data.rebuildCompletionTree();
    ShowLoadedProject(parts, {});
}

void ProjectLifecycle::ShowLoadedProject(const ProjectLifecycleParts& parts,
                                         const QStringList& messages) {
    CData& data = parts.data;
    // Loaded before the element windows open, so that these find the new model's definitions in
    // place.
    if (parts.gcodeDefinitions) LoadGCodeDefinitions(data.model, *parts.gcodeDefinitions);
    ui_.ShowProject();
    // The title first: a maximised element window keeps the title it finds
    // and adds its own name to it.
    ui_.UpdateTitle();
    data.OpenAllElementViews(parts.views);
    ui_.UpdateTitle();
    // Files of the model that could not be read, and what the project lost
    // to its model, are listed in the output pane.
    for (const QString& message : messages)
        parts.output.Add({message, std::nullopt, kImageWarning, 1});
}

void ProjectLifecycle::LoadGCodeDefinitions(const DevTypeInfo& model,
                                            GCodeDefinitions& definitions) {
    // A model without CNC programs has no definitions file: the table stays empty.
    definitions.Clear();
    // Without a model name no path is built and the table stays empty. A failed load below is
    // ignored and not reported.
    if (model.name.isEmpty()) return;
    static_cast<void>(definitions.Load(GCodeDefinitions::PathForModel(model.GetIniPath())));
}

QString ProjectLifecycle::WithProjectExtension(const QString& path) {
    const QString extension = ProjectTexts::kProjectExtension.toString();
    // Another suffix is kept and the extension added behind it: with "qproj", "line.v2" becomes
    // "line.v2.qproj", while "line.QPROJ" stays as it is.
    if (QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0) return path;
    return path + QLatin1Char('.') + extension;
}
