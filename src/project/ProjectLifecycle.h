#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "project/ProjectFileHold.h"
#include "project/ProjectLibraries.h"
#include "project/ProjectPreload.h"

class CComCom;
class CData;
class CDevLib;
class GCodeDefinitions;
class OutputList;
class ProjectViews;
class UiPrompts;
struct DevTypeInfo;
struct ProjectInfo;

// What the project's life asks of the main window: the file and new-project
// dialogs, committing an open in-place edit, showing and hiding the panes and
// trees of a loaded project, the title and the recent-project list.
class ProjectLifecycleUi {
public:
    virtual ~ProjectLifecycleUi() = default;

    // The open dialog; an empty text when it was cancelled.
    virtual QString AskOpenPath() = 0;
    // The save dialog, offering `initialName`; an empty text when cancelled.
    virtual QString AskSavePath(const QString& initialName) = 0;
    // The new-project dialog over copies of the model and the project
    // information; false when it was cancelled.
    virtual bool AskNewProject(DevTypeInfo& model, ProjectInfo& info) = 0;
    // Moves the focus away, so that an open in-place editor commits its edit.
    virtual void CommitEdits() = 0;
    // A project was created, opened or got another model: show both panes,
    // build the project tree and the instruction-set tree and expand them.
    virtual void ShowProject() = 0;
    // The project was closed: empty the project tree and hide both panes.
    virtual void HideProject() = 0;
    // The title follows the project's name and open flag.
    virtual void UpdateTitle() = 0;
    // The auto-save count starts again for the project now open.
    virtual void RestartAutoSave() = 0;
    virtual void AddToRecentList(const QString& path) = 0;
    virtual void RemoveFromRecentList(const QString& path) = 0;
};

// The objects the project's life works on, read from the globals by the caller.
struct ProjectLifecycleParts {
    CData& data;
    const CDevLib& devLib;
    const CComCom& link;
    ProjectLibraries libraries;
    OutputList& output;
    ProjectViews& views;
    UiPrompts& prompts;
    // The G-code definitions of the project's model; may be null.
    GCodeDefinitions* gcodeDefinitions = nullptr;
    ModelLibraryLoader loadLibraries = LoadModelLibraries;
};

// Creating, opening, saving and closing the project, and changing its model,
// with the project file held while its project is loaded.
//
// Saving writes a new file that replaces the old one only when complete
// (QSaveFile), then holds the new file: a save that fails or is interrupted
// leaves the previous file as it was, is reported, and keeps the project's
// path and modified mark. A second Korvane cannot open or overwrite a file
// held here.
class ProjectLifecycle {
public:
    explicit ProjectLifecycle(ProjectLifecycleUi& ui) : ui_(ui) {}

    // False when the close was refused (online mode), cancelled at the save
    // question, or the save the user asked for did not happen.
    [[nodiscard]] bool CloseProject(const ProjectLifecycleParts& parts);
    // File > New; true when a new project is open.
    bool NewProject(const ProjectLifecycleParts& parts);
    // File > Open, the start wizard, dropped files and the command line; an
    // empty path asks for one. True when the project is open. What `preload`
    // read is taken when it is the same file, unchanged.
    bool OpenProject(const ProjectLifecycleParts& parts, const QString& path,
                     std::unique_ptr<ProjectPreload> preload = nullptr);
    // File > Save and the auto-save: a project without a path asks for one.
    [[nodiscard]] bool SaveProject(const ProjectLifecycleParts& parts);
    // File > Save As: always asks for the path.
    [[nodiscard]] bool SaveProjectAs(const ProjectLifecycleParts& parts);
    // Gives the project the model `chosen` after asking; true when changed.
    // The same model (kind, code 1, code 2) asks nothing and changes nothing.
    bool ChangeModel(const ProjectLifecycleParts& parts, const DevTypeInfo& chosen);

    // After an upload rebuilt the project: it is open and modified, without
    // a path and without a held file; its windows are shown.
    void ShowUploadedProject(const ProjectLifecycleParts& parts);

    // Loads the G-code definitions that belong to the project's model.
    static void LoadGCodeDefinitions(const DevTypeInfo& model, GCodeDefinitions& definitions);
    // The path with ".qproj" added when its file name has no extension.
    static QString WithProjectExtension(const QString& path);

    const ProjectFileHold& Hold() const { return hold_; }

    // Runs after a save has written the new content and before it replaces
    // the old file; false abandons the save (tests interrupt saves with it).
    std::function<bool()> beforeCommit;

private:
    [[nodiscard]] bool Save(const ProjectLifecycleParts& parts, bool askPath);
    // After a new, open or change of model: the libraries' dependants and the
    // windows of the loaded project.
    void ShowLoadedProject(const ProjectLifecycleParts& parts, const QStringList& messages);

    ProjectLifecycleUi& ui_;
    ProjectFileHold hold_;
    bool saving_ = false;
};
