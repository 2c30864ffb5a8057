#pragma once

#include <QList>

#include "model/InsGroup.h"

// The built-in instruction catalogue: the controller family's instruction set
// compiled into the program, in the record layout of the instruction library.
// Each builder appends one group at the end of a library's group list; it
// never looks at the groups already there, so running one twice appends its
// group twice.
namespace InsCatalogue {

void AddBusGroup(QList<InsGroup>& groups);
void AddAppliedGroup(QList<InsGroup>& groups);
void AddBasicSystemGroup(QList<InsGroup>& groups);
void AddBitOutputGroup(QList<InsGroup>& groups);
void AddCounterInputGroup(QList<InsGroup>& groups);
void AddPulseOutputGroup(QList<InsGroup>& groups);
void AddFunctionBlockCallGroup(QList<InsGroup>& groups);
void AddContactGroup(QList<InsGroup>& groups);
void AddSerialCommGroup(QList<InsGroup>& groups);

// The nine groups in the order in which the builders stand.
QList<InsGroup> BuilderOrder();

// The nine groups as a model's instruction library holds them: in the order
// of the instruction-set tree's categories, the function-block call group at
// the end, where the program group fills in the project's function blocks.
QList<InsGroup> LibraryOrder();

}  // namespace InsCatalogue
