#pragma once

#include <QString>

class CData;
struct ProjectFileContext;

// Builds the sample projects through the model's own operations. Each
// starts from a reset project of the named catalogue model, loads the
// model's libraries through the context and has fixed dates, so that the
// same program writes the same bytes.
namespace SampleProjects {

// Main programs in ladder diagram and instruction list, a function block,
// an interrupt program, local variables, device comments, monitor rows and
// expansion modules; on a model with the QZ-CAN bus also a servo drive and
// an I/O node on that network.
[[nodiscard]] bool Build(CData& data, const QString& modelName, const ProjectFileContext& context,
                         QString* error);

// The largest project the program group holds: 20 main programs, 60
// function blocks and 6 interrupt programs, among them an instruction-list
// program of 65,535 lines and a ladder program of 10,000 networks.
[[nodiscard]] bool BuildMaximal(CData& data, const QString& modelName,
                                const ProjectFileContext& context, QString* error);

}  // namespace SampleProjects
