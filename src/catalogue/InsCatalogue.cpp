#include "catalogue/InsCatalogue.h"

#include "catalogue/CatalogueRows.h"

namespace InsCatalogue {

// The function-block calls depend on the project: the program group fills
// them in, so the catalogue holds the group empty.
void AddFunctionBlockCallGroup(QList<InsGroup>& groups) {
    groups.append(Catalogue::MakeGroup("调用功能块"));
}

QList<InsGroup> BuilderOrder() {
    QList<InsGroup> groups;
    AddBusGroup(groups);
    AddAppliedGroup(groups);
    AddBasicSystemGroup(groups);
    AddBitOutputGroup(groups);
    AddCounterInputGroup(groups);
    AddPulseOutputGroup(groups);
    AddFunctionBlockCallGroup(groups);
    AddContactGroup(groups);
    AddSerialCommGroup(groups);
    return groups;
}

QList<InsGroup> LibraryOrder() {
    QList<InsGroup> groups;
    AddBusGroup(groups);
    AddAppliedGroup(groups);
    AddBasicSystemGroup(groups);
    AddBitOutputGroup(groups);
    AddCounterInputGroup(groups);
    AddPulseOutputGroup(groups);
    AddContactGroup(groups);
    AddSerialCommGroup(groups);
    AddFunctionBlockCallGroup(groups);
    return groups;
}

}  // namespace InsCatalogue
