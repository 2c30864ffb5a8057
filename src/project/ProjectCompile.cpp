// Compile-all, the download sizes and the project checksum.

#include "common/Crc32Project.h"
#include "model/ModelLibraries.h"
#include "network/CNetGro.h"
#include "output/OutputList.h"
#include "output/OutputMessages.h"
#include "program/CProGro.h"
#include "project/CData.h"

namespace {

// Bytes of the project information record in the comment download besides
// its four texts.
constexpr quint32 kProjectInfoBytes = 15;

}  // namespace

bool CData::CompileAll(int& errors, int& warnings, quint32& codeSize, const ModelLibraries& libs,
                       OutputList& out) {
    out.Clear();
    errors = 0;
    warnings = 0;
    codeSize = 0;
    quint32 programBytes = 0;
    static_cast<void>(NetGro().Check());
    static_cast<void>(hwConfig.Check(errors, warnings, codeSize, HardwareContext(), out));
    memUse.Clear();
    ProGro().CompileAll(errors, warnings, programBytes, CompileContext(libs, out), IsLocked(), [&] {
        return GetCommentDownloadSize(libs.memLib) + GetMonitorTableDownloadSize();
    });
    codeSize += programBytes;
    ReportCompileSummary(errors, warnings, programBytes, libs.memLib, out);
    return errors == 0;
}

ProgramCompileContext CData::CompileContext(const ModelLibraries& libs, OutputList& out) {
    return {libs, &memUse, out, ProGro().GetLastMainNumber()};
}

void CData::CompileProgramAndReport(CProgram& program, const ModelLibraries& libs,
                                    OutputList& out) {
    memUse.Clear();
    ProgramCompileCounts counts;
    program.CompileAndReport(counts, CompileContext(libs, out));
    ReportCompileSummary(counts.errors, counts.warnings, counts.codeBytes, libs.memLib, out);
}

void CData::CompileProgramGroupAndReport(const ModelLibraries& libs, OutputList& out) {
    memUse.Clear();
    out.Clear();
    int errors = 0;
    int warnings = 0;
    quint32 programBytes = 0;
    ProGro().CompileAll(errors, warnings, programBytes, CompileContext(libs, out), IsLocked(), [&] {
        return GetCommentDownloadSize(libs.memLib) + GetMonitorTableDownloadSize();
    });
    ReportCompileSummary(errors, warnings, programBytes, libs.memLib, out);
}

void CData::ReportCompileSummary(int errors, int warnings, quint32 programBytes,
                                 const CMemLib& memLib, OutputList& out) const {
    ::ReportCompileSummary(out, errors, warnings, programBytes, GetCommentDownloadSize(memLib),
                           GetMonitorTableDownloadSize());
}

quint32 CData::GetCommentDownloadSize(const CMemLib& memLib) const {
    const ProjectInfo& info = projectInfo;
    const quint32 infoTexts = quint32(info.name.size() + info.company.size() +
                                      info.designer.size() + info.comment.size());
    return memCom.GetDownloadSize(memLib) + ProGro().GetProgramInfoSize() + 2 * infoTexts +
           kProjectInfoBytes;
}

quint32 CData::GetMonitorTableDownloadSize() const {
    return memMon.GetDownloadSize();
}

quint32 CData::GetDownloadSize(bool withComments, bool withMonitorTable,
                               const CMemLib& memLib) const {
    quint32 size =
        NetGro().GetDownloadSize() + 1 + hwConfig.GetImageSize() + ProGro().GetCodeSize();
    if (withComments) size += GetCommentDownloadSize(memLib);
    if (withMonitorTable) size += GetMonitorTableDownloadSize();
    return size;
}

quint32 CData::GetProjectChecksum() const {
    QByteArray bytes;
    hwConfig.BuildImage(bytes, HardwareContext());
    NetGro().BuildDownload(bytes);
    const quint32 crc = Crc32Project(bytes, 0xFFFFFFFF);
    return ProGro().AccumulateChecksum(crc);
}
