#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "comm/TransferProject.h"
#include "project/ProjectLibraries.h"

class CData;
class CDevLib;
class OutputList;
struct DevTypeInfo;

// The project's side of a download and an upload: the transfer records taken
// from a compiled project, and a project rebuilt from the records the
// controller returned.

// The records of every area of a compiled project. `selectionFlags` are the
// TransferSelection bits the user chose (the configuration and the program
// always go).
TransferProject BuildTransferProject(const CData& data, quint8 selectionFlags,
                                     const CMemLib& memLib);

// The controller agreed to an upload: the project becomes an empty project
// of the controller's model `entry` with its libraries loaded, the hardware
// at the model's defaults, the comment table reset and no network. Returns
// the messages of files that could not be read.
QStringList AdoptUploadedModel(CData& data, const DevTypeInfo& entry,
                               const ProjectLibraries& libraries,
                               const ModelLibraryLoader& loadLibraries = LoadModelLibraries);

// Rebuilds the project (already adopted to the controller's model) from the
// uploaded records: hardware and modules, programs with their headers, code,
// texts and variables (disassembled, ladder programs converted back), the
// QZ-CAN network, device comments, project properties and the monitor table,
// each as far as the records' selection holds it. Everything in the records
// comes from the controller: what does not fit the model or its catalogue
// fails with `error` and leaves an empty project. Programs that do not
// decode or convert back are listed in `messages`; the project stays.
[[nodiscard]] bool ApplyUploadedProject(CData& data, const TransferProject& project,
                                        const ProjectLibraries& libraries, const CDevLib& devLib,
                                        OutputList& out, QStringList* messages, QString* error);
