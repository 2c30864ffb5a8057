/*
 * Forwards the project tree's compile and convert requests to the project data and the program.
 * Each call fetches the model libraries anew from the globals, so a request works with those in
 * force when it is made.
 */
#include "app/ProjectTreeProgramOps.h"

#include "model/ModelLibraries.h"
#include "output/OutputList.h"
#include "program/CProGro.h"
#include "program/CProgram.h"
#include "program/ProgramCompileContext.h"
#include "project/CData.h"

void ProjectTreeProgramOps::CompileProject(CData& data, OutputList& output) {
    // CompileAll requires these counters, but nothing here reads them; what the user sees goes
    // through output.
    int errors = 0;
    int warnings = 0;
    quint32 codeSize = 0;
    static_cast<void>(
        data.CompileAll(errors, warnings, codeSize, ModelLibraries::FromGlobals(), output));
}

void ProjectTreeProgramOps::CompileProgramGroup(CData& data, OutputList& output) {
    data.CompileProgramGroupAndReport(ModelLibraries::FromGlobals(), output);
}

void ProjectTreeProgramOps::CompileProgram(CData& data, CProgram& program, OutputList& output) {
    data.CompileProgramAndReport(program, ModelLibraries::FromGlobals(), output);
}

bool ProjectTreeProgramOps::ConvertToIL(CData& data, CProgram& program, QString* error) {
    const ModelLibraries libs = ModelLibraries::FromGlobals();
    // The context is built for this one conversion. Its messages go to the global output list, as
    // the caller passes none, while error carries the text handed back to the caller.
    const ProgramCompileContext context{libs, &data.memUse, TheOutputList(),
                                        data.ProGro().GetLastMainNumber()};
    return program.ConvertLDToIL(context, error);
}

bool ProjectTreeProgramOps::ConvertToLD(CData& data, CProgram& program, QString* error) {
    const ModelLibraries libs = ModelLibraries::FromGlobals();
    const ProgramCompileContext context{libs, &data.memUse, TheOutputList(),
                                        data.ProGro().GetLastMainNumber()};
    return program.ConvertILToLD(context, error);
}
