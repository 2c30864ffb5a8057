#pragma once

#include <QString>

class CData;
class CProgram;
class OutputList;

// The compile and conversion work that the project tree's commands start:
// the project's compile-all, the program group's compile and a program's
// compile and conversions, over the global model libraries. A conversion
// leaves switching the language to the tree.
class ProjectTreeProgramOps {
public:
    virtual ~ProjectTreeProgramOps() = default;

    virtual void CompileProject(CData& data, OutputList& output);
    virtual void CompileProgramGroup(CData& data, OutputList& output);
    virtual void CompileProgram(CData& data, CProgram& program, OutputList& output);
    // False with the error text when the program cannot be converted; the
    // program keeps its language and bodies then.
    [[nodiscard]] virtual bool ConvertToIL(CData& data, CProgram& program, QString* error);
    [[nodiscard]] virtual bool ConvertToLD(CData& data, CProgram& program, QString* error);
};
