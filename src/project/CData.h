#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "cnc/CCamGro.h"
#include "cnc/CCncGro.h"
#include "common/GlobalObject.h"
#include "devtables/CMemCom.h"
#include "devtables/CMemMon.h"
#include "devtables/CMemUse.h"
#include "hardware/CHWConfg.h"
#include "hardware/HwProjectContext.h"
#include "model/DevTypeInfo.h"
#include "program/ProgramCompileContext.h"
#include "project/PageData.h"
#include "project/PrintLayout.h"
#include "project/ProjectFileContext.h"
#include "project/ProjectInfo.h"
#include "project/ProjectLibraries.h"

class Archive;
class CInsLib;
class CMemLib;
class CNetGro;
class CProGro;
class CProgram;
class OutputList;
struct ModelLibraries;
class NetworkViewHooks;
class ProjectViews;

// The project: one global object that holds every element of the project.
// The network group and the program group are held through pointers so that
// a project read from a file can take their place as a whole.
class CData {
public:
    // The project file as this program writes it.
    static constexpr quint16 kFormatVersion = 38;
    static constexpr quint16 kOldestFormatVersion = 32;
    static constexpr quint32 kRequiredVersion = 0x00020108;
    static constexpr quint32 kSourceRevision = 146;
    static constexpr quint32 kProgramVersion = 0x02000000;  // 2.0.0
    static constexpr QStringView kBuildDate = u"Apr  6 2023";
    static constexpr QStringView kSystemTag = u"Trantel";
    static constexpr QStringView kOldSystemTag = u"Velmora";

    CData();
    virtual ~CData();
    CData(const CData&) = delete;
    CData& operator=(const CData&) = delete;

    quint8 modified = 0;
    quint8 open = 0;
    ProjectInfo projectInfo;
    PageData pageData;
    PrintLayout printLayout;
    // The project's controller model: a copy of its catalogue entry. Empty
    // until a new project, an open or a change of model sets it; a reset
    // leaves it as it is.
    DevTypeInfo model;
    CHWConfg hwConfig;
    CNetGro& NetGro() { return *netGro_; }
    const CNetGro& NetGro() const { return *netGro_; }
    // CNC programs and cams live only while the program runs: the project
    // file holds neither group.
    CCncGro cncGro;
    CCamGro camGro;
    CMemCom memCom;
    CMemUse memUse;
    CMemMon memMon;
    CProGro& ProGro() { return *proGro_; }
    const CProGro& ProGro() const { return *proGro_; }
    qint32 selectedMonitorRow = -1;

    // The lists of the CNC programs' texts and the cams' curves, which live
    // beside the project; the application sets them, so that a reset removes
    // each store with its program or cam.
    CncLineStores* cncStores = nullptr;
    CamCurveStores* camStores = nullptr;

    // Rebuilds the completion popup's tree from the model libraries after a
    // change of model; the user interface sets it.
    std::function<void()> rebuildCompletionTree;

    // Returns the project to the empty state: flags cleared, the project
    // information at its defaults (the password text cleared too) and every
    // element group emptied. The model record, the page data and the print
    // layout are not touched.
    void Reset();

    // Sets up a new project for the model already in `model` whose libraries
    // are loaded: hardware defaults, the model's networks, one comment group
    // per device kind and main program 0. Returns the messages of files that
    // could not be read.
    QStringList InitNewProject(const CMemLib& memLib, const CInsLib& insLib);

    // After `model` was replaced: reloads the libraries, publishes the
    // project's function blocks as instructions again (the library read brings
    // the model's own group), rebuilds the completion tree, then adapts the
    // hardware, the networks, the device comments and the monitor rows to the
    // new model. Programs are not touched. Returns the messages of unreadable
    // files and of dropped comments and monitor rows.
    QStringList LoadModelConfig(const ProjectLibraries& libraries,
                                const ModelLibraryLoader& loadLibraries = LoadModelLibraries);

    // Opens (or brings forward) the window of every element that is not
    // locked, in the standard order, so that the last one ends up in front.
    void OpenAllElementViews(ProjectViews& views) const;
    void RedrawAllViews(ProjectViews& views) const;
    // After a communication operation: the windows drop the values they
    // showed, the QZ-CAN views are refreshed and every program ends its
    // monitoring.
    void RefreshAfterComm(ProjectViews& views, NetworkViewHooks& networkViews);

    bool IsLocked() const { return projectInfo.IsLocked(); }

    // What the hardware check and download block read of the project.
    HwProjectContext HardwareContext() const;

    // --- Compile-all, download sizes and the project checksum ---

    // Clears `out`, checks the networks and the hardware, compiles every
    // program and writes the two summary lines. `codeSize` receives the
    // hardware block and the program code bytes. True when there was no error.
    [[nodiscard]] bool CompileAll(int& errors, int& warnings, quint32& codeSize,
                                  const ModelLibraries& libs, OutputList& out);
    // The Compile command of one program (an editor's, or the project
    // tree's): empties the used-device list and `out`, compiles the program
    // with its progress line, then the summary lines.
    void CompileProgramAndReport(CProgram& program, const ModelLibraries& libs, OutputList& out);
    // The project tree's Compile on the program group: the used-device list
    // and `out` emptied, every program compiled, then the summary lines.
    void CompileProgramGroupAndReport(const ModelLibraries& libs, OutputList& out);
    // What a program's compile or conversion reads of the project: the
    // libraries, the used-device list, the output list and the group's last
    // main program.
    ProgramCompileContext CompileContext(const ModelLibraries& libs, OutputList& out);
    // The two summary lines (program steps, comment and monitor bytes; then
    // the error and warning counts).
    void ReportCompileSummary(int errors, int warnings, quint32 programBytes, const CMemLib& memLib,
                              OutputList& out) const;
    // Device comments, program names, comments and variable texts, and the
    // project information in the comment download.
    quint32 GetCommentDownloadSize(const CMemLib& memLib) const;
    quint32 GetMonitorTableDownloadSize() const;
    // The networks, the hardware block and the program part, with the
    // comment and monitor-table parts when asked.
    quint32 GetDownloadSize(bool withComments, bool withMonitorTable, const CMemLib& memLib) const;
    // The program checksum the PLC keeps: the hardware block and the
    // networks' download bytes, then the program group.
    quint32 GetProjectChecksum() const;

    // --- The project file ---

    // Stores the project (format 38) and returns true; a write the device
    // refuses throws ArchiveError. Loading reads formats 32 to 38 into a fresh
    // project and takes it only when all of it was read: otherwise false with
    // the message in `error`, and neither the project nor the libraries have
    // changed. A successful load leaves the model's libraries loaded.
    [[nodiscard]] bool Serialize(Archive& ar, const ProjectFileContext& context, QString* error);
    // The readers of the fields after the header, by format version.
    [[nodiscard]] bool LoadV32(Archive& ar, const ProjectFileContext& context, QString* error);
    [[nodiscard]] bool LoadV33(Archive& ar, const ProjectFileContext& context, QString* error);
    [[nodiscard]] bool LoadV35(Archive& ar, const ProjectFileContext& context, QString* error);

    // The whole file in memory, as Serialize stores it.
    [[nodiscard]] QByteArray SaveBytes(const ProjectFileContext& context);
    [[nodiscard]] bool LoadBytes(const QByteArray& bytes, const ProjectFileContext& context,
                                 QString* error);
    // Writes the file through a save file (the old file stays whole when
    // writing fails). Clears the modified flag on success. `beforeCommit`,
    // when given, runs once the new content is written in full and before it
    // replaces the file; false from it abandons the save.
    [[nodiscard]] bool SaveFile(const QString& path, const ProjectFileContext& context,
                                QString* error, const std::function<bool()>& beforeCommit = {});
    // Reads the whole file, then loads it; on success the project is open,
    // unmodified and keeps `path`.
    [[nodiscard]] bool LoadFile(const QString& path, const ProjectFileContext& context,
                                QString* error);
    // Takes the project `loaded` read with LoadFile, as if this one had
    // read its file.
    void TakeLoadedProject(CData& loaded);

private:
    void Store(Archive& ar, const ProjectFileContext& context);
    [[nodiscard]] bool LoadRoot(Archive& ar, const ProjectFileContext& context, QString* error);
    [[nodiscard]] bool LoadBody(Archive& ar, const ProjectFileContext& context, bool oldModelForm,
                                bool withPasswordText, QString* error);
    // Takes the stored content of `other` (everything a file holds).
    void TakeContent(CData& other);
    // Deletes the CNC programs and cams with their stores.
    void RemoveCncAndCams();
    void WireModifiedNotifier();

    std::unique_ptr<CNetGro> netGro_;
    std::unique_ptr<CProGro> proGro_;
    // The part of the file being read, for the message of a damaged file.
    QStringView loadStage_;
};

inline CData& TheData() {
    return GlobalObject<CData>::Get();
}
