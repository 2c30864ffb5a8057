#pragma once

#include <QString>

class CData;
class CProgram;
class OutputList;

// The compile and conversion work that the project tree's commands start.
// The project's compile-all, the program group's compile and a program's
// compile and conversions belong to the program and project folders; the
// tree reaches them only through this class.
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
