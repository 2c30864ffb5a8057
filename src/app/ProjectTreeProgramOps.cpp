#include "app/ProjectTreeProgramOps.h"

// INTEGRATION: each body below calls the compile work once it is on this
// branch: CData::CompileAll, CProGro::CompileAllAndReport,
// CProgram::CompileAndReport, CProgram::ConvertLDToIL and
// CProgram::ConvertILToLD. Until then the commands do nothing and a
// conversion reports failure without a text (nothing is shown, nothing
// changes).

void ProjectTreeProgramOps::CompileProject(CData& /*data*/, OutputList& /*output*/) {}

void ProjectTreeProgramOps::CompileProgramGroup(CData& /*data*/, OutputList& /*output*/) {}

void ProjectTreeProgramOps::CompileProgram(CData& /*data*/, CProgram& /*program*/,
                                           OutputList& /*output*/) {}

bool ProjectTreeProgramOps::ConvertToIL(CData& /*data*/, CProgram& /*program*/, QString* error) {
    if (error) error->clear();
    return false;
}

bool ProjectTreeProgramOps::ConvertToLD(CData& /*data*/, CProgram& /*program*/, QString* error) {
    if (error) error->clear();
    return false;
}
